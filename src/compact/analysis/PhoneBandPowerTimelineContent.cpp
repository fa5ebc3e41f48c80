/*
 * Turns a band power timeline result into what a phone page shows: figures, a table, notices, file
 * rows and preset texts. TimelineState::of gathers the inputs from the page, and the functions
 * after it work from that state alone. The heat map, the trend and the table read the
 * channel-averaged columns from timelineColumns, while the bar chart goes back to each channel's
 * bins through bandMean. The state points at the analysis instead of copying it, so it must be
 * used while that result is alive. The finished figures capture their charts by value and no
 * longer need the state.
 */
#include "compact/analysis/PhoneBandPowerTimelineContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "analysispages/BandPowerTimelinePage.h"
#include "compact/charts/PhoneChartInk.h"
#include "compact/charts/PhoneCharts.h"
#include "electrodes/ScalpMapPicture.h"
#include "figures/FigureKit.h"
#include "figures/RecordingOverviewImages.h"
#include "kit/PhoneTimeTexts.h"
#include "model/analysis/AnalysisPresetRecords.h"

namespace nevo::compact::content {

namespace {

using Band = PowerSpectrumFrequencyBand;
using charts::PhoneFigure;
using TimelineFigureContract::Column;

// This order fixes the heat map rows, bar groups, trend lines, legend and table columns. The loops
// and the row positions that use a literal 5 rely on this list having five entries, so a change of
// length must reach them too.
constexpr Band kShownBands[] = {Band::delta, Band::theta, Band::alpha, Band::beta, Band::gamma};

bool relative(const TimelineState& s) {
    return s.displayMode == PowerSpectrumDisplayMode::relative;
}

std::string powerWords(const TimelineState& s) {
    return relative(s) ? "relative power" : "absolute power";
}

std::vector<charts::PhoneHeatMap::Tick> xTicksOf(double from, double to) {
    std::vector<charts::PhoneHeatMap::Tick> ticks;
    for (auto& t : timeTicks(from, to)) ticks.push_back({t.position, std::move(t.label)});
    return ticks;
}

// Builds one row per shown band and one cell per column, each value divided by the largest one.
// With a largest value of 40, a power of 10 becomes 0.25. If that 40 belongs to infraslow, no
// shown row reaches 1.
charts::PhoneHeatMap heatMap(const TimelineState& state, const std::vector<Column>& columns) {
    // Never below 1e-12, so the division further down cannot be by zero, even without columns.
    const double largest = heatMapScale(columns);
    std::vector<std::vector<std::optional<double>>> rows;
    for (const Band band : kShownBands) {
        std::vector<std::optional<double>> row;
        for (const auto& column : columns) {
            const auto found = column.values.find(band);
            // A band missing from a column becomes an empty cell, not a zero, and the row keeps
            // one cell per column so that times stay aligned.
            row.push_back(found == column.values.end() ? std::nullopt
                                                       : std::optional<double>(found->second / largest));
        }
        rows.push_back(std::move(row));
    }
    charts::PhoneHeatMap map;
    // Making the image can yield nothing; the map then keeps its margins and ticks without a
    // picture. The shared pointer lets copies of the map, such as those captured for drawing, use
    // one image.
    if (auto image = charts::heatMapImage(rows, [](double x) {
            const auto c = figures::overviewHeatmapColour(x);
            return std::array<double, 3>{c.red, c.green, c.blue};
        }))
        map.image = std::make_shared<const figures::Image>(std::move(*image));
    map.left = 46;
    map.top = 4;
    map.bottom = 18;
    map.strongY = true;
    // Puts each band's title at the middle of its row as a fraction of the height: delta at 0.5 /
    // 5 = 0.1, theta at 0.3, gamma at 0.9.
    for (std::size_t i = 0; i < 5; ++i)
        map.yTicks.push_back({(static_cast<double>(i) + 0.5) / 5, std::string(bandTitle(kShownBands[i]))});
    const auto [from, to] = timelineSpan(state, columns);
    map.xTicks = xTicksOf(from, to);
    return map;
}

}  // namespace

// Takes a snapshot of the page's controls and cycle, so later changes to the page's settings need
// a new state.
TimelineState TimelineState::of(const analysispages::BandPowerTimelinePage& page,
                                const std::optional<Recording>& current) {
    const auto& c = page.controls();
    const auto& cycle = page.cycle();
    TimelineState s;
    s.timeFrequency = page.isTimeFrequency();
    s.displayMode = c.displayMode;
    // Null means that there is no result yet; the functions below test for this before they read
    // it.
    s.analysis = cycle.analysis ? &*cycle.analysis : nullptr;
    s.isDirty = cycle.isAnalysisDirty;
    s.isComputing = cycle.isComputing;
    s.inlineWarnings = cycle.inlineWarnings;
    s.actionStatus = cycle.actionStatus;
    const auto range = page.analysisRange();
    s.rangeStart = range.start;
    s.rangeDuration = range.duration;
    s.rangeMessage = range.message;
    // The app's copy replaces the page's recording for the annotation marks alone. Channel labels
    // below still come from the page's recording, which the selected indexes refer to.
    const Recording& recording = current ? *current : page.recording();
    // Looks up labels in the order of the selected indexes. An index without a channel adds no
    // label, and the break takes the first channel if an index occurs twice.
    for (const auto index : c.selectedChannelIndexes)
        for (const auto& channel : page.recording().channels)
            if (channel.index == index) {
                s.selectedChannelLabels.push_back(channel.label);
                break;
            }
    // Infinite bounds ask for marks at any time; annotationPositions later drops those outside the
    // drawn span.
    for (const auto& mark : figures::recordingOverviewMarks(recording, -INFINITY, INFINITY))
        s.annotationOnsets.push_back(mark.onsetSeconds);
    if (const auto preset = page.selectedParameterPreset()) {
        s.presetName = preset->name;
        // Decided by comparing names, so the timestamp handed to the default preset is a mere
        // filler.
        s.presetIsBuiltIn = preset->name == AnalysisParameterPreset::defaultWelch50(Timestamp{}).name;
    }
    s.computingTitle = analysispages::timeline::recomputeTitle(page.module());
    return s;
}

// Without a result the list is empty, which the callers accept: the scale falls back to its floor
// and the span to the analysis range.
std::vector<Column> timelineColumns(const TimelineState& state) {
    if (!state.analysis) return {};
    return TimelineFigureContract::columns(*state.analysis, state.displayMode);
}

// Reads just the ends of the list, so the columns must be in time order. Columns running from 0 to
// 60 s give {0, 60}; with no columns, a range starting at 30 and lasting 60 gives {30, 90}.
std::pair<double, double> timelineSpan(const TimelineState& state, const std::vector<Column>& columns) {
    if (columns.empty()) return {state.rangeStart, state.rangeStart + state.rangeDuration};
    return {columns.front().startTime, columns.back().displayEndTime};
}

// One bin speaks for the whole figure: the captions quote the first channel's first bin and do not
// look at the others.
std::string binText(const TimelineState& state) {
    if (!state.analysis || state.analysis->channelResults.empty() ||
        state.analysis->channelResults.front().bins.empty())
        return figures::tickLabelText(0);
    return figures::tickLabelText(state.analysis->channelResults.front().bins.front().duration);
}

// Returns the stored number unscaled; bandMean turns relative values into percent.
std::optional<double> binValue(const BandPowerTimelineBin& bin, Band band, PowerSpectrumDisplayMode mode) {
    const bool rel = mode == PowerSpectrumDisplayMode::relative;
    for (const auto& power : bin.bandPowers) {
        // A missing validity counts as invalid. The search goes on after a rejected entry, so a
        // later valid one for the same band can still be used.
        if (power.band != band || !power.validity || !power.validity->isValid()) continue;
        if (rel && (!power.relativeValidity || !power.relativeValidity->isValid())) continue;
        return rel ? power.relativePower : power.absolutePower;
    }
    return std::nullopt;
}

// Missing and non-finite bins count neither in the sum nor in the divisor. Relative values 0.2,
// missing and 0.4 give 0.6 / 2 = 0.3, returned as 30.
std::optional<double> bandMean(const BandPowerTimelineChannelResult& channel, Band band,
                               PowerSpectrumDisplayMode mode) {
    double sum = 0;
    int count = 0;
    for (const auto& bin : channel.bins)
        if (const auto v = binValue(bin, band, mode); v && std::isfinite(*v)) {
            sum += *v;
            ++count;
        }
    // A band without a usable bin has no mean; returning nothing avoids 0 / 0 and leaves its bar
    // empty.
    if (count == 0) return std::nullopt;
    const double mean = sum / count;
    return mode == PowerSpectrumDisplayMode::relative ? mean * 100 : mean;
}

double heatMapScale(const std::vector<Column>& columns) {
    double largest = 1e-12;
    // The running maximum must stay the first argument of std::max: a NaN value then compares
    // false and leaves the scale as it was.
    for (const auto& column : columns)
        for (const auto& [band, value] : column.values) largest = std::max(largest, value);
    return largest;
}

// Expects relative values already in percent, so it adds the sign without multiplying.
std::string colourBarText(double value, PowerSpectrumDisplayMode mode) {
    if (mode == PowerSpectrumDisplayMode::relative) {
        char buffer[48];
        // std::round sends halves away from zero before printing, so 12.5 reads "13%"; the format
        // alone would commonly round it to the even 12.
        std::snprintf(buffer, sizeof buffer, "%.0f%%", std::round(value));
        return buffer;
    }
    return scalpScaleText(value);
}

// Maps onsets to fractions of the span: from 10 to 30, an onset at 15 gives 0.25, one at 30 gives
// 1 and one at 31 is dropped.
std::vector<double> annotationPositions(const std::vector<double>& onsets, double start, double end) {
    // Written as a negation so that NaN bounds are refused together with empty or reversed spans,
    // which would make the division below meaningless.
    if (!(start < end)) return {};
    std::vector<double> positions;
    for (const double onset : onsets)
        if (onset >= start && onset <= end) positions.push_back((onset - start) / (end - start));
    return positions;
}

// Draws the same map in two layouts: alone for the timeline module, or above a colour bar with
// three labels for time-frequency analysis.
PhoneFigure timelineHeatMapFigure(const TimelineState& state) {
    const auto columns = timelineColumns(state);
    const auto map = heatMap(state, columns);
    PhoneFigure figure;
    figure.heavy = true;
    if (!state.timeFrequency) {
        figure.title = "Band Timeline Heatmap";
        figure.height = 120;
        figure.caption = "Time | band | " + powerWords(state);
        figure.info = "The same bins as colours: each row a band, brighter for more power.";
        // The map is captured by value because drawing happens after this function has returned.
        figure.draw = [map](charts::PhoneChartSurface& surface, charts::Size size) {
            map.draw(surface, size);
        };
        figure.accessibleName = "Band Timeline Heatmap";
        return figure;
    }
    // The same scale that heatMap divided by, so the bar's high label names the power of a cell at
    // 1. In relative mode a largest value of 60 gives the labels "0%", "60%" and, for the middle,
    // "30%".
    const double largest = heatMapScale(columns);
    const std::string bin = binText(state);
    figure.title = "Time-Frequency Heatmap";
    figure.height = 179;
    figure.caption = bin + " s windows | " + powerWords(state);
    figure.info = "The range in windows of " + bin +
                  " s; each row is a band, coloured by its power, the mean of the channels.";
    charts::PhoneColourBar bar{heatmapGradient(),
                               colourBarText(0, state.displayMode),
                               colourBarText(largest, state.displayMode),
                               colourBarText(largest * 0.5, state.displayMode),
                               5,
                               8};
    figure.draw = [map, bar](charts::PhoneChartSurface& surface, charts::Size size) {
        // The map gets 150 of the figure's 179 units of height; the rest holds the bar and its
        // labels.
        map.draw(surface, {size.width, 150});
        // The bar starts 8 below the map and is 5 high, so the gradient runs from left to right
        // along its middle, 158 + 2.5 = 160.5. Moving the bar means changing these numbers
        // together with the figure's height.
        surface.fill(charts::roundedRectPath({0, 158, size.width, 5}, 3), bar.gradient, {0, 160.5},
                     {size.width, 160.5});
        const charts::PhoneChartFont font{10, figures::FontWeight::regular, true};
        surface.text(bar.low, font, charts::ink::tick(), charts::TextAnchor::leading, {0, 176});
        if (bar.middle)
            surface.text(*bar.middle, font, charts::ink::tick(), charts::TextAnchor::centre,
                         {size.width / 2, 176});
        surface.text(bar.high, font, charts::ink::tick(), charts::TextAnchor::trailing, {size.width, 176});
    };
    figure.accessibleName = "Time-Frequency Heatmap";
    return figure;
}

charts::PhoneHeatMap timelineHeatMap(const TimelineState& state) {
    return heatMap(state, timelineColumns(state));
}

// Makes one group per band and one series per channel. Without a result the groups remain but
// there are no series.
charts::PhoneBarChart bandSummaryChart(const TimelineState& state) {
    charts::PhoneBarChart chart;
    for (const Band band : kShownBands) chart.groups.emplace_back(bandTitle(band));
    chart.barWidth = 11;
    // Absolute power uses a logarithmic scale, while percentages stay linear. The value labels
    // below follow the same choice.
    chart.scale =
        relative(state) ? figures::FigureBars::Scale::linear : figures::FigureBars::Scale::logarithmic;
    if (relative(state))
        chart.valueLabel = [](double v) { return figures::signedFixedText(v, 0); };
    else
        chart.valueLabel = figures::figureValueText;
    if (state.analysis)
        for (std::size_t i = 0; i < state.analysis->channelResults.size(); ++i) {
            charts::PhoneBarSeries series{charts::ink::series(i), {}};
            // Values are added in the order of the groups, and an empty mean still takes its
            // place, so later bars stay under the right band.
            for (const Band band : kShownBands)
                series.values.push_back(bandMean(state.analysis->channelResults[i], band, state.displayMode));
            chart.series.push_back(std::move(series));
        }
    return chart;
}

PhoneFigure bandSummaryFigure(const TimelineState& state) {
    const auto chart = bandSummaryChart(state);
    PhoneFigure figure;
    // The legend uses the same channel index for its colour as the chart's series; both loops must
    // keep the same order.
    if (state.analysis)
        for (std::size_t i = 0; i < state.analysis->channelResults.size(); ++i)
            figure.legend.push_back(
                {state.analysis->channelResults[i].channelLabel, charts::ink::series(i), false});
    figure.title = "Band Summary Chart";
    figure.height = 160;
    figure.caption = relative(state) ? "Mean of the windows | relative power in %"
                                     : "Mean of the windows | absolute power in µV², log scale";
    figure.info = "Each band's power averaged over the windows, a bar for each channel.";
    figure.accessibleName = chart.accessibleName();
    figure.draw = [chart](charts::PhoneChartSurface& surface, charts::Size size) {
        chart.draw(surface, size);
    };
    return figure;
}

// Makes one line per shown band over the columns. Its vertical axis is fitted to these bands
// alone, unlike the heat map scale.
charts::PhoneLineChart bandTrendChart(const TimelineState& state) {
    const auto columns = timelineColumns(state);
    charts::PhoneLineChart chart;
    double largest = 0;
    // Tells "no finite value yet" apart from a real maximum of 0, so the axis falls back to 1 when
    // there is nothing to measure.
    bool any = false;
    for (std::size_t b = 0; b < 5; ++b) {
        charts::PhoneLineSeries series{charts::ink::band(b), 1.4, false, false, {}};
        for (const auto& column : columns) {
            const auto found = column.values.find(kShownBands[b]);
            // The empty entry keeps the line's values in step with the columns.
            if (found == column.values.end()) {
                series.values.push_back(std::nullopt);
                continue;
            }
            series.values.push_back(found->second);
            // A non-finite value is still handed to the line but must not set the axis, or the
            // ticks would be useless.
            if (std::isfinite(found->second)) {
                largest = any ? std::max(largest, found->second) : found->second;
                any = true;
            }
        }
        chart.series.push_back(std::move(series));
    }
    chart.yTicks = figures::niceTickValues(any ? largest : 1);
    // The axis ends on its last tick, so the top of the plot is a labelled value; 1 stands in if
    // there are no ticks.
    chart.maximum = chart.yTicks.empty() ? 1 : chart.yTicks.back();
    chart.minimum = 0;
    chart.format = figures::tickLabelText;
    const auto [from, to] = timelineSpan(state, columns);
    for (auto& t : timeTicks(from, to)) chart.xTicks.push_back({t.position, std::move(t.label)});
    chart.left = 30;
    const auto annotation = figures::dynamicColour(0x8A4FD6, 0xC9A2FF);
    // Uses the same span as the time ticks, so that a mark and a tick at the same second coincide.
    for (const double p : annotationPositions(state.annotationOnsets, from, to))
        chart.marks.push_back({p, annotation});
    return chart;
}

PhoneFigure bandTrendFigure(const TimelineState& state) {
    const auto chart = bandTrendChart(state);
    PhoneFigure figure;
    for (std::size_t b = 0; b < 5; ++b)
        figure.legend.push_back({std::string(bandTitle(kShownBands[b])), charts::ink::band(b), true});
    figure.title = "Band Trend";
    figure.height = 180;
    figure.caption =
        std::string(relative(state) ? "Time | relative power in %, " : "Time | absolute power in µV², ") +
        binText(state) + " s bins";
    figure.info =
        "Each band's power in every time bin, the mean of the channels; dashed lines are annotations.";
    figure.accessibleName = chart.accessibleName();
    figure.draw = [chart](charts::PhoneChartSurface& surface, charts::Size size) {
        chart.draw(surface, size);
    };
    return figure;
}

// Makes one row per time bin, labelled with its start. A missing band reads "Unavailable", so each
// row has as many cells as there are band columns.
charts::PhoneSheetTable timelineTable(const TimelineState& state) {
    charts::PhoneSheetTable table;
    table.title = "Band power by time";
    table.caption = powerUnitText(relative(state)) + " | mean of the channels";
    for (const Band band : kShownBands) table.columns.emplace_back(bandTitle(band));
    for (const auto& column : timelineColumns(state)) {
        charts::PhoneSheetTable::Row row{kit::phoneClockText(column.startTime), {}};
        for (const Band band : kShownBands) {
            const auto found = column.values.find(band);
            row.values.push_back(found == column.values.end() ? "Unavailable"
                                                              : decimalText(found->second, 1));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<FileRow> timelineFiles() {
    return {{"tablecells", "Tables as CSV", "Band power of each channel in each bin", "TimelineExport-csv",
             "csv", true},
            {"curlybraces", "Results as JSON", std::nullopt, "TimelineExport-json", "json", true},
            {"folder", "All Results", "Figures, tables and the history in one folder", "TimelineExport-all",
             "allResults", true}};
}

// Fills the page from the state. Without a result there are no figures, tables or files, but the
// range, notices and inline warnings still appear.
ModuleContent timelineContent(const TimelineState& state) {
    ModuleContent content;
    // A result names the channels it was computed from, which may differ from the present
    // selection.
    content.channelLabels =
        state.analysis ? state.analysis->parameters.selectedChannelLabels : state.selectedChannelLabels;
    content.rangeStart = state.rangeStart;
    content.rangeDuration = state.rangeDuration;
    content.rangeMessage = state.rangeMessage;
    content.computingTitle = state.computingTitle;
    content.computingPhase = std::string(kTimelineComputingPhase);
    // While a computation runs, the request to recompute is held back. Notices keep this order:
    // changed source, range, action status.
    if (state.isDirty && !state.isComputing) content.notices.emplace_back(kTimelineDataSourceChanged);
    if (state.rangeMessage) content.notices.push_back(*state.rangeMessage);
    if (state.actionStatus) content.notices.push_back(*state.actionStatus);
    if (state.analysis) {
        // The module's main figure comes first: the heat map for time-frequency analysis, the
        // trend for the timeline.
        if (state.timeFrequency) {
            content.figures.push_back(timelineHeatMapFigure(state));
            content.figures.push_back(bandSummaryFigure(state));
        } else {
            content.figures.push_back(bandTrendFigure(state));
            content.figures.push_back(timelineHeatMapFigure(state));
        }
        content.tables.push_back(timelineTable(state));
        content.files = timelineFiles();
        content.safetyNotices = state.analysis->warnings;
    }
    // Appended after the result's own warnings, because the assignment above replaces the whole
    // list.
    content.safetyNotices.insert(content.safetyNotices.end(), state.inlineWarnings.begin(),
                                 state.inlineWarnings.end());
    content.hasHistory = content.hasHandoff = state.analysis != nullptr;
    return content;
}

// Without a preset the source is empty and canApply is false; a chosen preset can be applied
// whether built in or saved.
PresetCardTexts presetCard(const TimelineState& state) {
    if (!state.presetName) return {"No preset", "", false};
    return {*state.presetName, state.presetIsBuiltIn ? "Built in" : "Saved by you", true};
}

}  // namespace nevo::compact::content
