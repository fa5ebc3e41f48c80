/*
 * Turns a power spectrum analysis into what the compact page shows: figures, tables, labels, save
 * and export rules, export rows and the scalp map's head drawing. figureList and tableList are the
 * entry points for a view. The band charts and the band power table both read through bandValue,
 * so a band without a valid result is an empty value in the chart and "Unavailable" in the table.
 * A channel's colour comes from its position in channelResults, which keeps curves, bars, marks
 * and legends in step. Figures are returned as closures that own their chart through a shared
 * pointer, because drawing happens after the builder has returned. The page state rules work on
 * PageFacts and compare result ids; no function here keeps state between calls.
 */
#include "compact/analysis/PhonePowerSpectrum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <numbers>

#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/charts/PhoneChartInk.h"
#include "compact/charts/PhoneCharts.h"
#include "figures/FigureRangeRows.h"

namespace nevo::compact::spectrum {

namespace {

using charts::PhoneFigure;
using charts::PhoneSheetTable;
namespace ink = charts::ink;

// The pattern must hold exactly one conversion for a double, since nothing checks it against the
// argument. snprintf cuts the text at 63 characters plus the terminator, so a huge value with
// "%.0f" is shortened and does not overrun the buffer.
std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// Gives a pointer into the result's own list, so it must not outlive the result. When a band is
// listed twice the first entry wins, and a missing band gives nullptr, which callers must test
// before use.
const PowerSpectrumBandPower* firstEntry(const PowerSpectrumChannelResult& result,
                                         PowerSpectrumFrequencyBand band) {
    for (const auto& entry : result.bandPowers)
        if (entry.band == band) return &entry;
    return nullptr;
}

// A missing validity counts as not valid: a value is shown only when its status says so
// explicitly.
bool valid(const std::optional<AnalysisResultValidity>& validity) {
    return validity && validity->status == kValidityStatusValid;
}

// The position must be the channel's index in channelResults, the same index the chart builders
// pass to ink::series. Numbering a filtered or sorted list instead would give the legend other
// colours than the curves.
charts::PhoneChartLegendItem channelLegendItem(const PowerSpectrumChannelResult& result,
                                               std::size_t position) {
    return {result.channelLabel, ink::series(position), false};
}
std::vector<charts::PhoneChartLegendItem> channelLegend(const PowerSpectrumAnalysis& analysis) {
    std::vector<charts::PhoneChartLegendItem> legend;
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i)
        legend.push_back(channelLegendItem(analysis.channelResults[i], i));
    return legend;
}

// Builds one series per channel with log10 of the density, so 100 becomes 2 and 0.01 becomes -2.
// Both frequency limits are inclusive. A channel whose points are all dropped still gets its empty
// series, so the series keep the same order and count as the legend.
std::vector<charts::PhoneSpectrumSeries> spectrumSeries(const PowerSpectrumAnalysis& analysis, double lower,
                                                        double upper) {
    std::vector<charts::PhoneSpectrumSeries> series;
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        const auto& r = analysis.channelResults[i];
        charts::PhoneSpectrumSeries s{r.id(), ink::series(i), {}};
        // The two lists may differ in length; only the pairs present in both are read.
        const std::size_t n = std::min(r.frequencies.size(), r.powerSpectralDensity.size());
        for (std::size_t k = 0; k < n; ++k) {
            const double f = r.frequencies[k];
            const double p = r.powerSpectralDensity[k];
            // log10 needs a positive argument, so zero and negative densities are left out instead
            // of becoming minus infinity or NaN. NaN already fails p > 0, but positive infinity
            // passes it and needs the isfinite test.
            if (f >= lower && f <= upper && p > 0 && std::isfinite(p)) s.points.push_back({f, std::log10(p)});
        }
        series.push_back(std::move(s));
    }
    return series;
}

// A spectrum chart drawn into the plot inset from the size (left 30, right 6, top 18 with band
// stripes else 8, bottom 18), read by touch on screen.
PhoneFigure spectrumFigure(charts::PhoneSpectrumChart chart) {
    // The chart is moved into shared const storage first, and everything after that reads it
    // through the pointer. The closures, and copies of them, then use one chart that nobody can
    // change.
    PhoneFigure figure;
    auto shared = std::make_shared<const charts::PhoneSpectrumChart>(std::move(chart));
    // Both draw paths take their rectangle from here, so the curve stays in place while a reading
    // is shown. With bands, a 300 by 220 figure gives a plot at (30, 18) of 264 by 184; the 36 is
    // the left 30 plus the right 6. The lower limit of 1 keeps width and height positive in a very
    // small figure.
    const auto plot = [shared](charts::Size size) {
        const double top = shared->showsBands ? 18 : 8;
        return charts::Rect{30, top, std::max(1.0, size.width - 36), std::max(1.0, size.height - top - 18)};
    };
    // The plain drawing passes no reading; drawReading below is the same call with the touched
    // frequency.
    figure.draw = [shared, plot](charts::PhoneChartSurface& surface, charts::Size size) {
        shared->draw(surface, plot(size), std::nullopt);
    };
    figure.drawReading = [shared, plot](charts::PhoneChartSurface& surface, charts::Size size,
                                        double reading) { shared->draw(surface, plot(size), reading); };
    figure.readingAt = [shared](double x, charts::Size size) { return shared->frequencyAt(x, size); };
    figure.readingText = [](double reading) { return format("%.1f Hz", reading); };
    figure.accessibleName = shared->accessibleName();
    figure.accessibleValue = shared->accessibleValue();
    return figure;
}

// The limits 0 and 45 appear twice, as the cut of the points and as the chart's axis, and must be
// changed together. Otherwise points would lie outside the axis or part of the axis would stay
// empty.
PhoneFigure psdCurveFigure(const PowerSpectrumAnalysis& analysis) {
    charts::PhoneSpectrumChart chart;
    chart.series = spectrumSeries(analysis, 0, 45);
    chart.lower = 0;
    chart.upper = 45;
    chart.showsBands = true;
    chart.xTicks = {0, 10, 20, 30, 40};
    PhoneFigure figure = spectrumFigure(std::move(chart));
    figure.title = "PSD Curve";
    figure.caption = "Frequency in Hz | log10 PSD in µV²/Hz";
    figure.info =
        "Each channel's power at each frequency, on a logarithmic scale; the coloured stripes mark the "
        "bands.";
    figure.height = 220;
    figure.legend = channelLegend(analysis);
    return figure;
}

// Uses the same log10 curves as psdCurveFigure, cut to 6 to 14 Hz, without band stripes, so
// spectrumFigure gives it the smaller top inset of 8.
PhoneFigure rhythmFigure(const PowerSpectrumAnalysis& analysis) {
    charts::PhoneSpectrumChart chart;
    chart.series = spectrumSeries(analysis, 6, 14);
    chart.lower = 6;
    chart.upper = 14;
    chart.xTicks = {6, 8, 10, 12, 14};
    // The peaks are passed on without a range test, so a channel with its peak at 20 Hz also adds
    // a mark here. A channel without a peak adds none, which is why the colour follows the channel
    // index i and not the number of marks.
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i)
        if (const auto& peak = analysis.channelResults[i].peakFrequency)
            chart.marks.push_back({*peak, ink::series(i)});
    PhoneFigure figure = spectrumFigure(std::move(chart));
    figure.title = "Peak Frequency Rhythm";
    figure.caption = "6 to 14 Hz | log10 PSD in µV²/Hz";
    figure.info = "The spectrum from 6 to 14 Hz; a channel's peak is marked when it falls here.";
    figure.height = 170;
    figure.legend = channelLegend(analysis);
    return figure;
}

// Wraps the parts the bar charts have in common; the caller adds title, caption, height and legend
// afterwards. The accessible name has to be read before the chart is moved into shared storage,
// since the moved-from chart no longer has dependable contents.
PhoneFigure barFigure(charts::PhoneBarChart chart) {
    PhoneFigure figure;
    figure.accessibleName = chart.accessibleName();
    auto shared = std::make_shared<const charts::PhoneBarChart>(std::move(chart));
    figure.draw = [shared](charts::PhoneChartSurface& surface, charts::Size size) {
        shared->draw(surface, size);
    };
    return figure;
}

// The groups are the five bands and each channel is one series, both filled in kFiveBands order. A
// band without a usable value still pushes an empty optional; skipping it would shift the later
// bars into the wrong band's group.
PhoneFigure bandPowerFigure(const PowerSpectrumAnalysis& analysis, DisplayMode mode, double height) {
    charts::PhoneBarChart chart;
    for (const auto band : kFiveBands) chart.groups.emplace_back(bandTitle(band));
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        charts::PhoneBarSeries series{ink::series(i), {}};
        for (const auto band : kFiveBands)
            series.values.push_back(bandValue(analysis.channelResults[i], band, mode));
        chart.series.push_back(std::move(series));
    }
    chart.barWidth = 11;
    // The mode decides scale, value label and caption together. Absolute powers are drawn on a
    // logarithmic scale, while percentages are linear and labelled without decimals.
    const bool absolute = mode == DisplayMode::absolute;
    chart.scale = absolute ? figures::FigureBars::Scale::logarithmic : figures::FigureBars::Scale::linear;
    if (absolute)
        chart.valueLabel = figures::figureValueText;
    else
        chart.valueLabel = [](double value) { return figures::signedFixedText(value, 0); };
    PhoneFigure figure = barFigure(std::move(chart));
    figure.title = "Band Power Chart";
    figure.caption = "Band | Power in " + std::string(powerUnitText(mode)) + (absolute ? ", log scale" : "");
    figure.info = "The power inside each band, a bar for each channel.";
    figure.height = height;
    figure.legend = channelLegend(analysis);
    return figure;
}

// Builds one row per channel in analysis order. Unlike the bar chart, a band without valid
// absolute and relative results is simply left out, because each share carries its own band colour
// and does not depend on its place in the list.
PhoneFigure shareFigure(const PowerSpectrumAnalysis& analysis) {
    charts::PhoneShareBars bars;
    for (const auto& r : analysis.channelResults) {
        charts::PhoneShareBars::Row row{r.channelLabel, {}, std::nullopt};
        for (std::size_t b = 0; b < kFiveBands.size(); ++b) {
            const auto* entry = firstEntry(r, kFiveBands[b]);
            // Both validities must hold, as in bandValue's relative mode. The share is passed on
            // as the stored fraction, without bandValue's factor of 100.
            if (entry && valid(entry->validity) && valid(entry->relativeValidity))
                row.shares.push_back({ink::band(b), entry->relativePower});
        }
        // The validity is part of the search condition, so this finds the first valid alpha entry
        // even when an invalid alpha entry stands before it, where firstEntry would have stopped.
        // Without a match the row keeps no alpha number.
        for (const auto& entry : r.bandPowers)
            if (entry.band == PowerSpectrumFrequencyBand::alpha && valid(entry.validity) &&
                valid(entry.relativeValidity)) {
                row.alpha = entry.relativePower;
                break;
            }
        bars.rows.push_back(std::move(row));
    }
    const auto n = static_cast<double>(analysis.channelResults.size());
    PhoneFigure figure;
    auto shared = std::make_shared<const charts::PhoneShareBars>(std::move(bars));
    figure.draw = [shared](charts::PhoneChartSurface& surface, charts::Size size) {
        shared->draw(surface, size.width);
    };
    figure.title = "Share of " + spectrumSpanText(analysis);
    figure.caption = "Relative power by channel | alpha at the right";
    figure.info =
        "Each band's part of a channel's power over the whole spectrum; the number at the right is "
        "alpha's part.";
    for (std::size_t b = 0; b < kFiveBands.size(); ++b)
        figure.legend.push_back({std::string(bandTitle(kFiveBands[b])), ink::band(b), false});
    // Each row takes 12 with a gap of 9 between rows, plus 2 and 4 around them: three channels
    // give 36 + 2 + 18 + 4 = 60. No channels needs its own case, because the formula would give
    // -3. Since n is a double, n - 1 cannot wrap around as an unsigned count would.
    figure.height = n == 0 ? 6 : 12 * n + 2 + 9 * (n - 1) + 4;
    return figure;
}

// One pass fills the columns and the spoken text, so both list the channels in the same order, for
// example "Fp1 10.2 Hz, Fp2 none". A channel without a peak keeps its column with an empty value.
PhoneFigure peakFigure(const PowerSpectrumAnalysis& analysis) {
    figures::FigurePeakColumns columns;
    columns.look = figures::FigureBarsLook::phone();
    std::string value;
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        const auto& r = analysis.channelResults[i];
        columns.channels.push_back({r.channelLabel, r.peakFrequency, ink::series(i)});
        if (i > 0) value += ", ";
        value += r.channelLabel + " " + (r.peakFrequency ? format("%.1f Hz", *r.peakFrequency) : "none");
    }
    PhoneFigure figure;
    auto shared = std::make_shared<const figures::FigurePeakColumns>(std::move(columns));
    // These columns draw on a figures::Surface, so drawFigureKit supplies one over the compact
    // surface. The dark setting is asked for at every drawing and not stored with the figure,
    // because one figure can be drawn on different surfaces.
    figure.draw = [shared](charts::PhoneChartSurface& surface, charts::Size size) {
        const bool dark = surface.dark();
        charts::drawFigureKit(
            surface, [&](figures::Surface& kit) { shared->draw(kit, size.width, size.height, dark); });
    };
    figure.title = "Peak Frequency";
    figure.caption = "Peak in " + spectrumSpanText(analysis) + " | Hz per channel";
    figure.info = "The frequency where each channel's spectrum is highest.";
    figure.height = 150;
    figure.legend = {{"Alpha, 8 to 13 Hz", figures::ink::alphaBand(), false}};
    figure.accessibleName = "Peak frequency";
    figure.accessibleValue = value;
    return figure;
}

// Groups and values both walk kAllPowerSpectrumBandRatios, which is what puts each bar in its own
// ratio's group. The value bandRatio returns is pushed as it is, so a ratio that cannot be given
// keeps its place as an empty value.
PhoneFigure ratioFigure(const PowerSpectrumAnalysis& analysis) {
    charts::PhoneBarChart chart;
    for (const auto ratio : kAllPowerSpectrumBandRatios) chart.groups.emplace_back(ratioChartGroup(ratio));
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i) {
        charts::PhoneBarSeries series{ink::series(i), {}};
        for (const auto ratio : kAllPowerSpectrumBandRatios)
            series.values.push_back(analysis.channelResults[i].bandRatio(ratio));
        chart.series.push_back(std::move(series));
    }
    chart.barWidth = 9;
    chart.scale = figures::FigureBars::Scale::logarithmic;
    chart.valueLabel = [](double value) { return figures::signedFixedText(value, 2); };
    PhoneFigure figure = barFigure(std::move(chart));
    figure.title = "Band Ratio Chart";
    figure.caption = "Ratio of band powers | per channel, log scale";
    figure.info = "One band's absolute power divided by another's, for each channel.";
    figure.height = 180;
    figure.legend = channelLegend(analysis);
    return figure;
}

// Whole numbers and values from 10 up get no decimals, others get one: 0.5 reads "0.5", 4 reads
// "4" and 44.8 reads "45". The test uses the unrounded value, so 9.96 reads "10.0".
std::string rangeNumberText(double value) {
    return (value == std::floor(value) || value >= 10) ? format("%.0f", value) : format("%.1f", value);
}

}  // namespace

// ---- views ----

std::string_view viewTitle(View view) {
    // The raw value of the view is also its visible title. Renaming it changes file stems and page
    // titles, and decides which saved run titles subtitle treats as plain.
    return toRaw(view);
}

// The inverse of viewAt for the views in kViews. A view that is not listed there falls back to
// index 0 and so cannot be told from the first one.
int viewIndex(View view) {
    for (std::size_t i = 0; i < kViews.size(); ++i)
        if (kViews[i] == view) return static_cast<int>(i);
    return 0;
}

// The negative test has to come before the cast, which would turn -1 into a huge unsigned index.
// Out of range gives none, not the nearest view.
std::optional<View> viewAt(int index) {
    if (index < 0 || index >= static_cast<int>(kViews.size())) return std::nullopt;
    return kViews[static_cast<std::size_t>(index)];
}

// ---- shown run, state, subtitle ----

std::string_view resultStateText(ResultState state) {
    switch (state) {
        case ResultState::none:
            return "none";
        case ResultState::upToDate:
            return "upToDate";
        case ResultState::changed:
            return "changed";
        case ResultState::computing:
            return "computing";
    }
    return "none";
}

// The run saved from this page takes precedence over the one the page was opened with. When the
// saved one is no longer in runs, the search goes on with the opened run, so deleting the new run
// brings the old one back.
std::optional<AnalysisRunRecord> shownRun(const std::optional<Uuid>& savedHere,
                                          const std::optional<AnalysisRunRecord>& opened,
                                          const std::vector<AnalysisRunRecord>& runs) {
    if (savedHere)
        for (const auto& run : runs)
            if (run.id == *savedHere) return run;
    // The copy from runs is preferred because it carries later edits such as a new title. The
    // opened value itself is the last resort when its id is no longer listed.
    if (opened) {
        for (const auto& run : runs)
            if (run.id == opened->id) return run;
        return opened;
    }
    return std::nullopt;
}

// Returns nullptr for no run, for a run without a completed snapshot and for a run whose result is
// of another analysis type. The pointer is borrowed from the run and must not be kept beyond it.
const PowerSpectrumAnalysis* runSpectrum(const AnalysisRunRecord* run) {
    if (!run || !run->completedSnapshot) return nullptr;
    return std::get_if<PowerSpectrumAnalysis>(&run->completedSnapshot->result());
}

// A shown run without a stored spectrum has nothing to compare and counts as not different.
// Otherwise the page differs when it has no result, when the result's id is not the stored one, or
// when a calculation or a changed setting is pending. Ids are compared, not values, so
// recalculating with equal settings still differs if the new result has a new id.
bool differsFromShownRun(const PageFacts& facts) {
    const PowerSpectrumAnalysis* stored = runSpectrum(facts.shown);
    if (!stored) return false;
    if (!facts.result || facts.result->id != stored->id) return true;
    return facts.isComputing || facts.isDirty;
}

// The order matters: computing hides the other states. With a shown run the comparison decides,
// and isDirty counts only through differsFromShownRun. Without one, a fresh unsaved result with
// unchanged settings gives none, not upToDate.
ResultState resultState(const PageFacts& facts) {
    if (facts.isComputing) return ResultState::computing;
    if (facts.shown) return differsFromShownRun(facts) ? ResultState::changed : ResultState::upToDate;
    return facts.isDirty ? ResultState::changed : ResultState::none;
}

bool isSavedRun(const PageFacts& facts) {
    return facts.shown && !differsFromShownRun(facts);
}

// Saving needs a finished result that the shown run does not already hold. With stored result A on
// the page this is false; after a recalculation to B it is true. Changed settings alone do not
// block saving, since the result on the page still exists.
bool canSave(const PageFacts& facts) {
    if (!facts.result || facts.isComputing) return false;
    const PowerSpectrumAnalysis* stored = runSpectrum(facts.shown);
    return !stored || stored->id != facts.result->id;
}

// Unlike canSave, this also allows a result that is already stored. A running export blocks the
// next one.
bool canExport(const PageFacts& facts) {
    return facts.result && !facts.isComputing && !facts.isExporting;
}

std::string_view saveTitle(const PageFacts& facts) {
    return facts.shown ? "Save as New Run" : "Save Run";
}

// Without a shown run there is no subtitle at all, which is different from an empty text. The day
// test and the time text use the same calendar, so "today" and the clock time refer to the same
// time zone.
std::optional<std::string> subtitle(const AnalysisRunRecord* shown, Timestamp now,
                                    const kit::PhoneCalendar& calendar) {
    if (!shown) return std::nullopt;
    const std::string time = kit::phoneTimeOfDayText(shown->savedAt, calendar);
    const std::string when = kit::phoneSameDay(shown->savedAt, now, calendar)
                                 ? "today, " + time
                                 : phoneShortDateText(shown->savedAt, now, calendar) + ", " + time;
    // A title equal to the module's or to a view's title says nothing new beside the header, so it
    // is left out: "Saved today, 09:41". Any other title leads the text: "Night run, saved today,
    // 09:41". The comparison is exact, including upper and lower case.
    bool plain = shown->title == kModuleTitle;
    for (const View view : kViews) plain = plain || shown->title == viewTitle(view);
    return (plain ? std::string("Saved ") : shown->title + ", saved ") + when;
}

// ---- scope line, notices ----

std::string channelsText(const std::vector<std::string>& labels) {
    // One to three labels are written out; an empty list and four or more become a count, so no
    // labels reads "0 channels" and not an empty text.
    if (labels.empty() || labels.size() > 3) return std::to_string(labels.size()) + " channels";
    std::string out;
    for (std::size_t i = 0; i < labels.size(); ++i) out += (i > 0 ? ", " : "") + labels[i];
    return out;
}

// The set is walked in ascending order, so the labels follow the channel index and not the order
// of selection. The index is matched against the channel's own index field, not its place in the
// list. An index the recording does not hold is dropped, so fewer labels than selected indexes can
// come back.
std::vector<std::string> selectionLabels(const Recording& recording,
                                         const std::set<std::int64_t>& selection) {
    std::vector<std::string> labels;
    for (const std::int64_t index : selection) {
        const auto found = std::find_if(recording.channels.begin(), recording.channels.end(),
                                        [&](const EDFChannel& c) { return c.index == index; });
        if (found != recording.channels.end()) labels.push_back(found->label);
    }
    return labels;
}

// Each choice is given the id it would be selected by: "raw" for anything not processed, the
// preprocessing run's id text, or "processed" when there is no run id. The comparison with
// selectedID is case-sensitive, and an id that matches no choice reads "Original".
std::string sourceText(const std::vector<AnalysisDataSourceSnapshot>& choices, std::string_view selectedID) {
    for (const auto& choice : choices) {
        const bool processed = choice.kind == AnalysisDataSourceKind::processed;
        const std::string id = !processed                  ? std::string("raw")
                               : choice.preprocessingRunId ? choice.preprocessingRunId->text()
                                                           : std::string("processed");
        if (id == selectedID) return processed ? choice.label : std::string("Original");
    }
    return "Original";
}

std::string scopeLine(std::string_view recordingName, const std::vector<std::string>& labels,
                      std::string_view source) {
    return std::string(recordingName) + " | " + channelsText(labels) + " | " + std::string(source);
}

// Only the beginning of the text is compared. The trailing spaces belong to the match: "Saved run"
// is a success, "Saved" alone is not. A new success message must start with one of these leads or
// notices will list it.
bool isSuccessStatus(std::string_view status) {
    for (const std::string_view lead :
         {"Saved ", "Generated ", "Applied preset ", "Imported channel-to-group mapping."})
        if (status.starts_with(lead)) return true;
    return false;
}

std::vector<std::string> notices(bool isDirty, bool isComputing,
                                 const std::optional<std::string>& rangeMessage,
                                 const std::optional<std::string>& actionStatus) {
    std::vector<std::string> out;
    // While a calculation runs, the hint about changed data is held back, since that calculation
    // is already replacing the result.
    if (isDirty && !isComputing) out.emplace_back(kDataSourceChangedNotice);
    if (rangeMessage) out.push_back(*rangeMessage);
    if (actionStatus && !isSuccessStatus(*actionStatus)) out.push_back(*actionStatus);
    return out;
}

// Result warnings come first, then inline ones, each text at its first place. The set only
// remembers what was seen; returning it directly would sort the warnings alphabetically.
std::vector<std::string> distinctSafetyNotices(const std::vector<std::string>& resultWarnings,
                                               const std::vector<std::string>& inlineWarnings) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto* list : {&resultWarnings, &inlineWarnings})
        for (const auto& text : *list)
            if (seen.insert(text).second) out.push_back(text);
    return out;
}

// ---- figures and tables ----

std::optional<double> bandValue(const PowerSpectrumChannelResult& result, PowerSpectrumFrequencyBand band,
                                DisplayMode mode) {
    // Every mode needs a valid entry, and relative mode also needs a valid relative result, so one
    // band can have an absolute value and no percentage. The stored fraction becomes a percentage
    // here: 0.25 gives 25. None means unavailable and is not the same as a power of 0.
    const auto* entry = firstEntry(result, band);
    if (!entry || !valid(entry->validity)) return std::nullopt;
    if (mode == DisplayMode::absolute) return entry->absolutePower;
    if (!valid(entry->relativeValidity)) return std::nullopt;
    return entry->relativePower * 100;
}

std::string_view powerUnitText(DisplayMode mode) {
    return mode == DisplayMode::absolute ? "µV²" : "% of the total";
}

// Gives the widest span over all channels, from the lowest positive frequency to the highest last
// one. It relies on each frequency list being in ascending order, because it takes the first
// positive entry and the last entry. Lists running 0, 0.5 and on to 45 give "0.5 to 45 Hz". When
// no channel has a positive frequency the text is "the spectrum", which still fits after "Share
// of" and "Peak in".
std::string spectrumSpanText(const PowerSpectrumAnalysis& analysis) {
    std::optional<double> low, high;
    for (const auto& r : analysis.channelResults) {
        // The bin at 0 Hz is skipped; otherwise nearly every spectrum that starts there would read
        // "0 to".
        for (const double f : r.frequencies)
            if (f > 0) {
                low = low ? std::min(*low, f) : f;
                break;
            }
        if (!r.frequencies.empty())
            high = high ? std::max(*high, r.frequencies.back()) : r.frequencies.back();
    }
    if (!low || !high) return "the spectrum";
    return rangeNumberText(*low) + " to " + rangeNumberText(*high) + " Hz";
}

// Bands include their lower edge and not their upper one, so a peak on a shared edge belongs to
// the upper band. Gamma has no band above it and includes its upper edge too. A frequency outside
// the bands, or one that is not finite, gives an empty text.
std::string peakLabel(double f) {
    if (!std::isfinite(f)) return {};
    for (const auto& info : kPowerSpectrumFrequencyBands) {
        const bool gamma = info.band == PowerSpectrumFrequencyBand::gamma;
        if (f >= info.lowerHz && (f < info.upperHz || (gamma && f == info.upperHz)))
            return std::string(info.title);
    }
    return {};
}

std::string_view ratioChartGroup(PowerSpectrumBandRatio ratio) {
    switch (ratio) {
        case PowerSpectrumBandRatio::thetaBeta:
            return "θ / β";
        case PowerSpectrumBandRatio::alphaTheta:
            return "α / θ";
        case PowerSpectrumBandRatio::deltaAlpha:
            return "δ / α";
        case PowerSpectrumBandRatio::betaAlpha:
            return "β / α";
        case PowerSpectrumBandRatio::slowFast:
            return "(δ+θ)/(α+β)";
    }
    return "";
}

// Only the widest ratio is written differently here, with spaces around its slash; the chart's
// group label is kept tighter. The other headings are shared with the chart.
std::string_view ratioTableHeading(PowerSpectrumBandRatio ratio) {
    return ratio == PowerSpectrumBandRatio::slowFast ? "(δ+θ) / (α+β)" : ratioChartGroup(ratio);
}

// No analysis gives no figures. The mode reaches only the band power chart, which is 150 high
// beside the full spectrum and 190 in its own view. The topography view has no entry here; its
// head is drawn by TopographyHead.
std::vector<PhoneFigure> figureList(const PowerSpectrumAnalysis* analysis, View view, DisplayMode mode) {
    if (!analysis) return {};
    switch (view) {
        case View::fullSpectrum:
            return {psdCurveFigure(*analysis), bandPowerFigure(*analysis, mode, 150)};
        case View::bandPowerBreakdown:
            return {bandPowerFigure(*analysis, mode, 190), shareFigure(*analysis)};
        case View::peakFrequency:
            return {peakFigure(*analysis), rhythmFigure(*analysis)};
        case View::bandRatio:
            return {ratioFigure(*analysis)};
        case View::scalpTopography:
            return {};
    }
    return {};
}

std::vector<PhoneSheetTable> tableList(const PowerSpectrumAnalysis* analysis, View view, DisplayMode mode) {
    if (!analysis) return {};
    switch (view) {
        case View::fullSpectrum:
            return {bandPowerTable(*analysis, mode), peakTable(*analysis), ratioTable(*analysis)};
        case View::bandPowerBreakdown:
        case View::scalpTopography:
            return {bandPowerTable(*analysis, mode)};
        case View::peakFrequency:
            return {peakTable(*analysis)};
        case View::bandRatio:
            return {ratioTable(*analysis)};
    }
    return {};
}

// Sorts pointers instead of copying the channel results, so the pointers are valid only while the
// analysis is. The order depends on the mode: the same channels can sort differently by µV² and by
// percent.
PhoneSheetTable bandPowerTable(const PowerSpectrumAnalysis& analysis, DisplayMode mode) {
    PhoneSheetTable table;
    table.title = "Band power by channel";
    table.caption = std::string(powerUnitText(mode)) + " | sorted by alpha";
    for (const auto band : kFiveBands) table.columns.emplace_back(bandTitle(band));
    std::vector<const PowerSpectrumChannelResult*> order;
    for (const auto& r : analysis.channelResults) order.push_back(&r);
    // A missing alpha value counts as -1 and so goes below a real 0: alphas of 12, none and 30
    // come out as 30, 12, none. The stable sort keeps channels with equal values in analysis
    // order.
    std::stable_sort(order.begin(), order.end(), [&](const auto* a, const auto* b) {
        return bandValue(*a, PowerSpectrumFrequencyBand::alpha, mode).value_or(-1) >
               bandValue(*b, PowerSpectrumFrequencyBand::alpha, mode).value_or(-1);
    });
    for (const auto* r : order) {
        PhoneSheetTable::Row row{r->channelLabel, {}};
        for (const auto band : kFiveBands) {
            const auto value = bandValue(*r, band, mode);
            row.values.push_back(value ? format("%.1f", *value) : "Unavailable");
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The row starts with its fallback texts and is filled step by step, so each early return leaves a
// complete row of three cells. A peak without a frequency list still shows its frequency and band,
// with only the power "Unavailable".
PhoneSheetTable::Row peakRow(const PowerSpectrumChannelResult& result) {
    PhoneSheetTable::Row row{result.channelLabel, {"Unavailable", "", "Unavailable"}};
    const auto& peak = result.peakFrequency;
    if (!peak) return row;
    row.values[0] = format("%.1f Hz", *peak);
    row.values[1] = peakLabel(*peak);
    if (result.frequencies.empty()) return row;
    // The peak need not lie exactly on a bin, so the power is read at the closest one: with bins
    // at 10.0 and 10.5 a peak of 10.2 uses 10.0. The strict comparison keeps the earlier bin on a
    // tie.
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < result.frequencies.size(); ++k)
        if (std::fabs(result.frequencies[k] - *peak) < std::fabs(result.frequencies[nearest] - *peak))
            nearest = k;
    // The density list can be shorter than the frequency list, so the index is checked against it
    // before it is read.
    if (nearest < result.powerSpectralDensity.size() && std::isfinite(result.powerSpectralDensity[nearest]))
        row.values[2] = format("%.1f", result.powerSpectralDensity[nearest]);
    return row;
}

PhoneSheetTable peakTable(const PowerSpectrumAnalysis& analysis) {
    PhoneSheetTable table{"Peak frequency", "per channel", {"Peak", "Band", "Power"}, {}};
    for (const auto& r : analysis.channelResults) table.rows.push_back(peakRow(r));
    return table;
}

// Columns and cells walk the same ratio list and must stay in the same order. Ratios are given
// with two decimals, where the band powers have one.
PhoneSheetTable ratioTable(const PowerSpectrumAnalysis& analysis) {
    PhoneSheetTable table{"Band ratios", "per channel", {}, {}};
    for (const auto ratio : kAllPowerSpectrumBandRatios) table.columns.emplace_back(ratioTableHeading(ratio));
    for (const auto& r : analysis.channelResults) {
        PhoneSheetTable::Row row{r.channelLabel, {}};
        for (const auto ratio : kAllPowerSpectrumBandRatios) {
            const auto value = r.bandRatio(ratio);
            row.values.push_back(value ? format("%.2f", *value) : "Unavailable");
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The look is chosen by the exact table title, so the titles here must match those set in
// ratioTable, bandPowerTable and topographyTable. A table renamed only there would quietly get the
// default look.
TableLook tableLook(std::string_view title) {
    if (title == "Band ratios") return {std::nullopt, {1, 1, 1, 1, 1.5}, false};
    if (title == "Band power by channel") return {2, {}, true};
    return {std::nullopt, {}, true};
}

// ---- settings ----

std::string_view algorithmTitle(PowerSpectrumAlgorithm algorithm) {
    return algorithm == PowerSpectrumAlgorithm::welch ? "Welch PSD" : "FFT";
}

// Values within 0.001 of a whole number are written as whole, which hides small floating point
// remainders: 2.0004 reads "2", 0.5 reads "0.5".
std::string settingNumberText(double value) {
    const double whole = std::round(value);
    if (std::fabs(value - whole) < 0.001) return format("%.0f", whole);
    return format("%.1f", value);
}

// The first channel speaks for the whole analysis. Without an analysis or channels only the
// default "Hann" is given.
std::string windowText(const PowerSpectrumAnalysis* analysis) {
    if (!analysis || analysis->channelResults.empty()) return "Hann";
    const auto& first = analysis->channelResults.front();
    std::string taper;
    bool start = true;
    // Puts a capital at the start of each word and lower case elsewhere: "HANN" becomes "Hann".
    // Only white space starts a new word, so the letter after a hyphen stays small. The casts to
    // unsigned char are needed because the character functions are undefined for negative char
    // values.
    for (const char c : first.windowTaper) {
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        taper += letter ? static_cast<char>(start ? std::toupper(static_cast<unsigned char>(c))
                                                  : std::tolower(static_cast<unsigned char>(c)))
                        : c;
        start = std::isspace(static_cast<unsigned char>(c)) != 0;
    }
    if (taper.empty()) taper = "Hann";
    // Segment length over sample rate gives seconds: 512 samples at 256 Hz read "2 s", 384 read
    // "1.5 s". The rate is tested first to keep the division meaningful. Lengths within 0.05 s of
    // a whole number are written whole, so 2.04 s reads "2 s".
    if (first.welchSegmentLengthSamples && first.sampleRate > 0) {
        const double s = static_cast<double>(*first.welchSegmentLengthSamples) / first.sampleRate;
        const double whole = std::round(s);
        return taper + ", " +
               (std::fabs(s - whole) <= 0.05 ? format("%.0f", whole) + " s" : format("%.1f s", s));
    }
    return taper + ", the whole range";
}

std::string_view presetSource(const AnalysisParameterPreset* preset) {
    if (!preset) return "";
    return isBuiltInPreset(*preset) ? "Built in" : "Saved by you";
}

// ---- presets panel ----

std::string presetBandSpanText(PowerSpectrumFrequencyBand first, PowerSpectrumFrequencyBand last) {
    // Joins the lower edge of the first band to the upper edge of the last, so the caller must
    // pass them in ascending order.
    return nevo::trimmedNumberText(bandLowerHz(first)) + " to " + nevo::trimmedNumberText(bandUpperHz(last)) +
           " Hz";
}

// The window length appears only when the preset has a segment length and a positive sample rate
// is known, because samples alone give no seconds: 512 at 256 Hz is 2 s. An empty taper reads
// "Hann".
std::string presetDetailLine(const AnalysisParameterPreset& preset, std::optional<double> sampleRate) {
    std::string window = preset.windowTaper.empty() ? std::string("Hann") : preset.windowTaper;
    if (preset.welchSegmentLengthSamples && sampleRate && *sampleRate > 0)
        window +=
            " " +
            figures::tickLabelText(static_cast<double>(*preset.welchSegmentLengthSamples) / *sampleRate) +
            " s";
    std::string line = window + " | " + std::string(toRaw(preset.overlap));
    std::optional<PowerSpectrumFrequencyBand> first, last;
    // Walks the bands in kFiveBands order, so the order of the preset's names does not matter.
    // Only the outer ends are kept: a preset with delta and beta shows the span from delta's lower
    // to beta's upper edge, without a sign of the gap. When no name matches, the span is left out.
    for (const auto band : kFiveBands)
        if (std::find(preset.selectedBandNames.begin(), preset.selectedBandNames.end(), bandTitle(band)) !=
            preset.selectedBandNames.end()) {
            if (!first) first = band;
            last = band;
        }
    if (first) line += " | " + presetBandSpanText(*first, *last);
    return line;
}

bool isBuiltInPreset(const AnalysisParameterPreset& preset) {
    // The name alone decides, so renaming a preset changes how presetSource describes it.
    return preset.name == kBuiltInPresetName;
}

// Works on its own copy and returns it, leaving the caller's list as it was. An unknown id removes
// nothing. The result is never empty: removing the last preset puts the default one in its place,
// stamped with now.
std::vector<AnalysisParameterPreset> withoutPreset(std::vector<AnalysisParameterPreset> presets,
                                                   const Uuid& id, Timestamp now) {
    std::erase_if(presets, [&](const AnalysisParameterPreset& p) { return p.id == id; });
    if (presets.empty()) presets.push_back(AnalysisParameterPreset::defaultWelch50(now));
    return presets;
}

std::string presetDeleteTitle(std::string_view name) {
    return "Delete \"" + std::string(name) + "\"?";
}

// ---- exports ----

std::vector<ExportSection> exportSections(View view) {
    // The topography view replaces the figure rows with its map rows, which include a CSV of its
    // own; the data and print sections follow in every view. The first text of a row is its key,
    // and the topography keys have their own prefix so that they differ from the figure and data
    // keys.
    std::vector<ExportSection> sections;
    if (view != View::scalpTopography) {
        ExportSection figures{"Figures", 4, {}};
        figures.rows = {{"figure-png", "photo", "PNG", "", 52, "PowerSpectrumExport-figure-png"},
                        {"figure-pdf", "doc.text", "PDF", "", 52, "PowerSpectrumExport-figure-pdf"},
                        {"figure-svg", "doc", "SVG", "", 52, "PowerSpectrumExport-figure-svg"}};
        sections.push_back(std::move(figures));
    } else {
        ExportSection maps{"Scalp Topography", 4, {}};
        maps.rows = {
            {"topography-png", "photo", "PNG", "The five maps", 50, "TopographyExport-png"},
            {"topography-pdf", "doc.text", "PDF", "The five maps", 50, "TopographyExport-pdf"},
            {"topography-svg", "doc", "SVG", "The five maps", 50, "TopographyExport-svg"},
            {"topography-csv", "tablecells", "CSV", "Each channel's band power", 50, "TopographyExport-csv"}};
        sections.push_back(std::move(maps));
    }
    ExportSection data{"Data", 22, {}};
    data.rows = {
        {"csv", "tablecells", "Tables as CSV", "Band power, peaks, ratios", 52, "PowerSpectrumExport-csv"},
        {"json", "curlybraces", "Results as JSON", "", 52, "PowerSpectrumExport-json"},
        {"all", "folder", "All Results", "Figures, tables and the history in one folder", 52,
         "PowerSpectrumExport-all"}};
    sections.push_back(std::move(data));
    sections.push_back({"", 12, {{"print", "printer", "Print", "", 52, "PowerSpectrumExport-print"}}});
    return sections;
}

// The id is used as passed in, so the caller decides what identifies the recording in the file
// name. The view's title keeps the files of different views apart.
std::string figureStem(std::string_view anonymizedId, View view) {
    return figure_files::fileStem(std::string(anonymizedId) + " PSD " + std::string(viewTitle(view)));
}

std::string allResultsStem(std::string_view anonymizedId) {
    return figure_files::fileStem(std::string(anonymizedId) + " PSD results");
}

std::string figurePageTitle(View view) {
    return std::string(kModuleTitle) + " | " + std::string(viewTitle(view));
}

// ---- topography ----

std::string toRangeText(PowerSpectrumFrequencyBand band) {
    return nevo::trimmedNumberText(bandLowerHz(band)) + " to " + nevo::trimmedNumberText(bandUpperHz(band)) +
           " Hz";
}

std::string scalpBarEndText(double value, std::string_view unit, bool withUnit) {
    // The percent sign follows the number directly, while other units get a space before them.
    if (unit == "%") {
        // Rounding first matters because "%.0f" usually rounds halves to the even number: 2.5
        // would read "2" but reads "3" here. A value such as -0.4 rounds to negative zero, which
        // would print as "-0", so zero is replaced by a plain 0.0.
        const double rounded = std::round(value);  // halves away from zero
        return format("%.0f", rounded == 0 ? 0.0 : rounded) + (withUnit ? "%" : "");
    }
    return scalpScaleText(value) + (withUnit ? " " + std::string(unit) : std::string());
}

std::string sharedScaleNote(const PowerSpectrumAnalysis& analysis, DisplayMode mode) {
    if (mode == DisplayMode::absolute) return "µV², one scale for all five";
    return "Share of " + spectrumSpanText(analysis) + ", one scale for all five";
}

std::string topographyCaption(std::size_t placed) {
    return "Band power on the head | " + std::to_string(placed) + " channels | spherical spline";
}

// Gives no table with fewer than three placed channels. Otherwise it lists only channels that are
// placed on the head and have a value in at least one band; a band missing for a listed channel
// reads "Unavailable".
std::optional<PhoneSheetTable> topographyTable(const PowerSpectrumAnalysis& analysis,
                                               const PowerSpectrumTopography& topography, DisplayMode mode) {
    if (topography.placed.size() < 3) return std::nullopt;
    const bool relative = mode == DisplayMode::relative;
    std::vector<std::map<std::string, double>> values;
    for (const auto band : kFiveBands)
        values.push_back(PowerSpectrumTopography::bandValues(analysis, band, relative));
    const std::set<std::string> placed(topography.placed.begin(), topography.placed.end());
    // Labels are gathered from all the bands, not just alpha, so a channel with only a beta value
    // is still listed. The listed set keeps a channel found in several bands from getting several
    // rows.
    std::vector<std::string> labels;
    std::set<std::string> listed;
    for (const auto& map : values)
        for (const auto& [label, value] : map)
            if (placed.count(label) && listed.insert(label).second) labels.push_back(label);
    // Index 2 has to be alpha's place in kFiveBands, as the caption says the table is sorted by
    // alpha. Reordering the bands means changing this index too.
    sortLabelsByValueDescending(labels, values[2]);
    PhoneSheetTable table;
    table.title = "Band power by channel";
    table.caption = relative ? "% | by alpha" : "µV² | by alpha";
    for (const auto band : kFiveBands) table.columns.emplace_back(bandTitle(band));
    for (const auto& label : labels) {
        PhoneSheetTable::Row row{label, {}};
        for (const auto& map : values) {
            const auto found = map.find(label);
            row.values.push_back(found == map.end() ? "Unavailable" : format("%.1f", found->second));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Flattens a point on the unit sphere by its angle from the top: z = 1 lands in the centre, z = 0
// on the rim, and points below the equator fall outside, at 120/90 = 1.33 radii for z = -0.5. The
// point (0, 1, 0) gives angle 90 and lands at (cx, cy - radius), under the nose. The vertical part
// is subtracted because y grows downwards on the surface.
charts::Point TopographyHead::position(const ScalpSphericalLayout::Point& p, double cx, double cy,
                                       double radius) {
    constexpr double degrees = 180 / std::numbers::pi;
    // Rounding can leave z slightly above 1 or below -1, where acos gives NaN; the clamp prevents
    // that.
    const double r = std::acos(std::clamp(p.z, -1.0, 1.0)) * degrees / 90;
    double a = 0;
    // Straight above the centre the direction has no meaning, so it stays 0; the radius is 0 at
    // the top anyway.
    if (std::fabs(p.x) > 1e-12 || std::fabs(p.y) > 1e-12) {
        a = std::atan2(p.y, p.x) * degrees;
        if (a < 0) a += 360;
    }
    const double radians = a / degrees;
    return {cx + radius * r * std::cos(radians), cy - radius * r * std::sin(radians)};
}

// The painting order matters: background, picture, outline, nose and ears, then electrodes, each
// over the one before. Without a valid picture the head and its electrodes are still drawn on the
// plain disc.
void TopographyHead::draw(charts::PhoneChartSurface& surface, charts::Size size) const {
    const double cx = 0.5 * size.width;
    // The centre sits 3 percent of the height below the middle, which leaves room for the nose.
    // The radius follows the width only: at 100 by 100 the centre is (50, 53), the radius 40 and
    // the tip of the nose at 53 - 44.8 = 8.2.
    const double cy = 0.5 * size.height + 0.03 * size.height;
    const double radius = 0.4 * size.width;
    const charts::Rect square{cx - radius, cy - radius, 2 * radius, 2 * radius};
    const charts::Path disc = charts::ellipsePath(square);
    surface.fill(disc, ink::card());
    if (picture.image && picture.image->valid()) {
        const figures::Image& image = *picture.image;
        // The image fills the whole square around the head, so without the clip its corners would
        // show outside the disc.
        surface.clip(disc, [&](charts::PhoneChartSurface& inside) { inside.image(image, square, true); });
    }
    const charts::StrokeStyle outline{1.3, charts::LineCap::butt, charts::LineJoin::round, {}, 0};
    surface.stroke(disc, ink::axis(), outline);
    charts::Path nose;
    // The nose starts at 0.99 of the radius, where the circle at 0.13 to the side lies at about
    // 0.9915, so its feet meet the outline without a visible gap.
    nose.moveTo({cx - 0.13 * radius, cy - 0.99 * radius})
        .lineTo({cx, cy - 1.12 * radius})
        .lineTo({cx + 0.13 * radius, cy - 0.99 * radius});
    surface.stroke(nose, ink::axis(), outline);
    // Each ear reaches from 0.98 to 1.09 of the radius, so its inner edge just overlaps the head's
    // outline. The side factor mirrors the same shape to the left and right.
    for (const double side : {-1.0, 1.0}) {
        const double ex = cx + side * 1.035 * radius;
        surface.stroke(
            charts::ellipsePath({ex - 0.055 * radius, cy - 0.17 * radius, 0.11 * radius, 0.34 * radius}),
            ink::axis(), outline);
    }
    const auto dot = [&](const ScalpMapElectrode& e, double diameter, const charts::DynamicColour& colour) {
        const charts::Point at = position(e.point, cx, cy, radius);
        surface.fill(charts::ellipsePath({at.x - diameter / 2, at.y - diameter / 2, diameter, diameter}),
                     colour);
    };
    // Excluded electrodes come last and are twice as wide, so an ordinary dot cannot cover them.
    for (const auto& e : picture.electrodes) dot(e, 2.5, ink::primaryText());
    for (const auto& e : picture.excluded) dot(e, 5, ink::danger());
}

std::vector<charts::PhoneGradientStop> scaleGradient() {
    std::vector<charts::PhoneGradientStop> stops;
    // The limit is inclusive, giving nine stops from 0 to 1 in steps of 0.125. Dividing the
    // integer keeps the last stop at exactly 1.
    for (int i = 0; i <= 8; ++i) {
        const double at = i / 8.0;
        stops.push_back({charts::DynamicColour::same(scalpMapColour(ScalpMapColourScale::power, at)), at});
    }
    return stops;
}

}  // namespace nevo::compact::spectrum
