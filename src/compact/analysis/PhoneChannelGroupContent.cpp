/*
 * Turns a comparison of channel groups between time windows into a phone page's bar plot, ratio
 * matrix, table, texts and file rows, and adjusts typed or handed-over window times.
 * ChannelGroupState::of gathers the page's settings and a pointer to the result, which must stay
 * alive while the state is used. Windows, groups and bands come from the result's parameters when
 * there is one and from the draft settings otherwise, so figures match what was computed. Values
 * are looked up by window label, group name and band, through summaryOf.
 */
#include "compact/analysis/PhoneChannelGroupContent.h"

#include <algorithm>
#include <cmath>

#include "analysispages/RegionalBandPowerComparisonPage.h"
#include <unicode/unistr.h>

#include "base/Text.h"
#include "compact/charts/PhoneChartInk.h"
#include "compact/charts/PhoneCharts.h"
#include "figures/FigureKit.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact::content {

namespace {

using charts::PhoneFigure;
using charts::PhoneSheetTable;
using Band = PowerSpectrumFrequencyBand;

constexpr Band kShownBands[] = {Band::delta, Band::theta, Band::alpha, Band::beta, Band::gamma};

// Searches in order and returns the first match, or null. Windows and groups are told apart by
// their text, so labels and names must be distinct. The pointer leads into the analysis and is
// valid as long as its summaries are unchanged.
const RegionalBandPowerSummary* summaryOf(const RegionalBandPowerAnalysis& analysis,
                                          const std::string& window, const std::string& group, Band band) {
    for (const auto& s : analysis.regionSummaries)
        if (s.windowLabel == window && s.regionName == group && s.band == band) return &s;
    return nullptr;
}

// The first window has its own muted colour and later ones take the series colours from 0.
// Handling 0 first also keeps the unsigned index - 1 from wrapping round.
figures::DynamicColour windowColour(std::size_t index) {
    if (index == 0) return figures::dynamicColour(0xA9B6CF, 0x5E6B85);
    return charts::ink::series(index - 1);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

ChannelGroupState ChannelGroupState::of(const analysispages::RegionalBandPowerComparisonPage& page) {
    const auto& c = page.controls();
    const auto& cycle = page.cycle();
    ChannelGroupState s;
    s.recordingDuration = page.recording().durationSeconds;
    s.selectedBands = c.selectedBands;
    s.dataSourceID = c.selectedDataSourceID;
    s.windows = c.windows;
    s.preset = c.regionPreset;
    s.displayMode = c.displayMode;
    s.band = c.phoneBand;
    // Points at the result without copying it; null stands for no result.
    s.analysis = cycle.analysis ? &*cycle.analysis : nullptr;
    s.isDirty = cycle.isAnalysisDirty;
    s.isComputing = cycle.isComputing;
    s.inlineWarnings = cycle.inlineWarnings;
    s.actionStatus = cycle.actionStatus;
    s.computingTitle = std::string(analysispages::channelgroup::kComputingTitle);
    s.computingPhase = std::string(analysispages::channelgroup::kComputingPhase);
    s.draftChangedText = std::string(analysispages::channelgroup::kDraftChanged);
    return s;
}

// Counts up from code point 65: 0 gives "A", 1 gives "B" and 25 gives "Z". Letters end there, so
// the index is expected to be below 26.
std::string windowLetter(std::size_t index) {
    char32_t scalar = static_cast<char32_t>(65 + index);
    return text::utf8(icu::UnicodeString(static_cast<UChar32>(scalar)));
}

// If a draft has three windows but the result was computed from two, the two are shown until a new
// result arrives.
std::vector<RegionalAnalysisWindow> shownWindows(const ChannelGroupState& state) {
    return state.analysis ? state.analysis->parameters.windows : state.windows;
}

std::vector<std::string> groupNames(const ChannelGroupState& state) {
    if (state.analysis) return state.analysis->parameters.regionNames;
    std::vector<std::string> names;
    for (const auto& g : state.preset.regions) names.push_back(g.name);
    return names;
}

// The order is that of kShownBands, not the order of selection, and a selected band outside that
// list is left out.
std::vector<Band> offeredBands(const ChannelGroupState& state) {
    std::vector<Band> bands;
    for (const Band band : kShownBands) {
        const bool selected = state.analysis
                                  ? std::find(state.analysis->parameters.selectedBands.begin(),
                                              state.analysis->parameters.selectedBands.end(),
                                              band) != state.analysis->parameters.selectedBands.end()
                                  : state.selectedBands.contains(band);
        if (selected) bands.push_back(band);
    }
    return bands;
}

// Gives the group's mean in the current display mode. Relative means are stored as fractions, so
// 0.25 is returned as 25.
std::optional<double> groupValue(const ChannelGroupState& state, const std::string& windowLabel,
                                 const std::string& group, Band band) {
    if (!state.analysis) return std::nullopt;
    const auto* s = summaryOf(*state.analysis, windowLabel, group, band);
    // A summary with no valid channels has no meaningful mean and is treated like a missing one,
    // not as zero.
    if (!s || s->validChannelCount <= 0) return std::nullopt;
    return state.displayMode == PowerSpectrumDisplayMode::relative ? s->meanRelativePower * 100
                                                                   : s->meanAbsolutePower;
}

// A label that says no more than the letter is replaced by the clock time: "Window A", "A" or an
// empty label at index 0 gives "A" and the time, even when includesTime is false. "Rest" gives "A
// Rest", with the time added on request.
std::string windowTitle(const RegionalAnalysisWindow& window, std::size_t index, bool includesTime) {
    const std::string letter = windowLetter(index);
    // Trimmed before the comparison, so that a label of spaces counts as empty.
    const std::string label = text::utf8(text::trimmedSpacesOnLine(text::unicode(window.label)));
    const std::string clock = kit::phoneClockText(window.startTime);
    if (label.empty() || label == "Window " + letter || label == letter) return letter + " " + clock;
    return letter + " " + label + (includesTime ? " " + clock : "");
}

// Divides B by A in absolute power: 20 in A and 30 in B give 1.5. Both windows need at least one
// valid channel.
std::optional<double> absoluteRatio(const RegionalBandPowerAnalysis& analysis, Band band,
                                    const std::string& group, const std::string& windowA,
                                    const std::string& windowB) {
    const auto* a = summaryOf(analysis, windowA, group, band);
    const auto* b = summaryOf(analysis, windowB, group, band);
    if (!a || !b || a->validChannelCount < 1 || b->validChannelCount < 1) return std::nullopt;
    // The negated test refuses zero, negative and NaN divisors alike.
    if (!(a->meanAbsolutePower > 0)) return std::nullopt;
    return b->meanAbsolutePower / a->meanAbsolutePower;
}

// Makes one series per window and one value per group. Without a result the values are empty, but
// the groups and series are still laid out.
charts::PhoneBarChart groupedBarChart(const ChannelGroupState& state) {
    const auto windows = shownWindows(state);
    charts::PhoneBarChart chart;
    chart.groups = groupNames(state);
    chart.barWidth = 14;
    chart.scale = figures::FigureBars::Scale::linear;
    chart.valueLabel = [](double v) { return figures::signedFixedText(v, 1); };
    for (std::size_t i = 0; i < windows.size(); ++i) {
        charts::PhoneBarSeries series{windowColour(i), {}};
        // Goes through the chart's own group list, so the values match the groups by position,
        // including empty ones.
        for (const auto& group : chart.groups)
            series.values.push_back(groupValue(state, windows[i].label, group, state.band));
        chart.series.push_back(std::move(series));
    }
    return chart;
}

PhoneFigure groupedBarFigure(const ChannelGroupState& state) {
    const auto windows = shownWindows(state);
    const auto chart = groupedBarChart(state);
    PhoneFigure figure;
    figure.title = "Grouped Bar Plot";
    figure.caption = "Channel group | " + lowered(bandTitle(state.band)) + " power in " +
                     powerUnitText(state.displayMode == PowerSpectrumDisplayMode::relative);
    figure.info = "Each channel group's mean power in the band, window A beside window B.";
    figure.height = 170;
    // Index and colour function are the same as in groupedBarChart, which ties each legend entry
    // to its bars.
    for (std::size_t i = 0; i < windows.size(); ++i)
        figure.legend.push_back({windowTitle(windows[i], i, false), windowColour(i), false});
    figure.accessibleName = chart.accessibleName();
    figure.draw = [chart](charts::PhoneChartSurface& surface, charts::Size size) {
        chart.draw(surface, size);
    };
    return figure;
}

// Compares the first two windows for each group and offered band; further windows do not enter.
// The ratios use absolute power whatever the display mode is.
charts::PhoneMatrixChart matrixChart(const ChannelGroupState& state) {
    const auto windows = shownWindows(state);
    charts::PhoneMatrixChart chart;
    chart.rows = groupNames(state);
    const auto bands = offeredBands(state);
    for (const Band band : bands) chart.columns.emplace_back(bandTitle(band));
    for (const auto& group : chart.rows) {
        std::vector<std::optional<double>> row;
        for (const Band band : bands)
            row.push_back(
                state.analysis && windows.size() >= 2
                    ? absoluteRatio(*state.analysis, band, group, windows[0].label, windows[1].label)
                    : std::nullopt);
        chart.values.push_back(std::move(row));
    }
    return chart;
}

std::optional<PhoneFigure> matrixFigure(const ChannelGroupState& state) {
    // A ratio needs a result and two windows; otherwise the page leaves this figure out.
    if (!state.analysis || shownWindows(state).size() < 2) return std::nullopt;
    const auto chart = matrixChart(state);
    PhoneFigure figure;
    figure.title = "Channel Group x Band Matrix";
    figure.caption = "B divided by A | red larger, blue smaller";
    figure.info =
        "Window B's power divided by window A's, for each group and band: red where it rose, blue where it "
        "fell.";
    // Allows 33 for each group and for one more row, less 3 at the end: four groups give 33 * 5 -
    // 3 = 162. The chart is given just a width when drawn, so the height must follow the row count
    // here.
    figure.height = 33.0 * (static_cast<double>(chart.rows.size()) + 1) - 3;
    figure.accessibleName = chart.accessibleName();
    figure.draw = [chart](charts::PhoneChartSurface& surface, charts::Size size) {
        chart.draw(surface, size.width);
    };
    return figure;
}

// Lists the chosen band by group, with a column per window. The ratio column divides the values in
// the current display mode, so in relative mode it can differ from the matrix.
PhoneSheetTable bandTable(const ChannelGroupState& state) {
    const auto windows = shownWindows(state);
    PhoneSheetTable table;
    table.title = std::string(bandTitle(state.band)) + " power by group";
    table.caption = powerUnitText(state.displayMode == PowerSpectrumDisplayMode::relative);
    for (std::size_t i = 0; i < windows.size(); ++i) table.columns.push_back(windowLetter(i));
    // The same condition adds the ratio cell to each row below; the two must agree or rows and
    // headings would differ in length. Three windows give A, B, C and "B / A".
    if (windows.size() >= 2) table.columns.emplace_back("B / A");
    for (const auto& group : groupNames(state)) {
        PhoneSheetTable::Row row{group, {}};
        std::vector<std::optional<double>> values;
        for (const auto& window : windows) {
            values.push_back(groupValue(state, window.label, group, state.band));
            row.values.push_back(values.back() ? decimalText(*values.back(), 1) : "Unavailable");
        }
        if (windows.size() >= 2) {
            const auto& first = values[0];
            const auto& second = values[1];
            // Both values must exist and the first must be above zero. With 20 and 30 the cell
            // shows the ratio 1.5 to two decimals.
            row.values.push_back(first && second && *first > 0 ? decimalText(*second / *first, 2)
                                                               : "Unavailable");
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string lineText(const ChannelGroupState& state) {
    const auto windows = shownWindows(state);
    std::string line;
    // Names at most the first four windows to limit the line's length. Each title brings its own
    // separator, so the group count can follow directly, and with no windows the line is just the
    // count.
    for (std::size_t i = 0; i < windows.size() && i < 4; ++i)
        line += windowTitle(windows[i], i, true) + " | ";
    const auto count = groupNames(state).size();
    return line + std::to_string(count) + (count == 1 ? " group" : " groups");
}

std::vector<FileRow> channelGroupFiles() {
    return {{"tablecells", "Tables as CSV", "Each group, window and band", "GroupExport-csv", "csv", true},
            {"curlybraces", "Results as JSON", std::nullopt, "GroupExport-json", "json", true},
            {"folder", "All Results", "Figures, tables and the history in one folder", "GroupExport-all",
             "allResults", true}};
}

// Assembles the page from the state. Windows and the summary line appear before there is a result;
// figures, table and files need one.
ModuleContent channelGroupContent(const ChannelGroupState& state) {
    ModuleContent content;
    const auto windows = shownWindows(state);
    // The first window stands for the range; without windows the content keeps its default range.
    if (!windows.empty()) {
        content.rangeStart = windows.front().startTime;
        content.rangeDuration = windows.front().duration;
    }
    content.computingTitle = state.computingTitle;
    content.computingPhase = state.computingPhase;
    // The notice about a changed draft is held back while a computation is running.
    if (state.isDirty && !state.isComputing) content.notices.push_back(state.draftChangedText);
    if (state.actionStatus) content.notices.push_back(*state.actionStatus);
    if (state.analysis) {
        content.figures.push_back(groupedBarFigure(state));
        if (auto matrix = matrixFigure(state)) content.figures.push_back(std::move(*matrix));
        content.tables.push_back(bandTable(state));
        content.files = channelGroupFiles();
        content.safetyNotices = state.analysis->warnings;
    }
    // Must follow the assignment above, which would otherwise overwrite the inline warnings.
    content.safetyNotices.insert(content.safetyNotices.end(), state.inlineWarnings.begin(),
                                 state.inlineWarnings.end());
    // A single window is described by its range alone. For other counts the texts give the number
    // and the first window's length, or a length of 0 when there are none.
    if (windows.size() != 1) {
        content.rangeText = std::to_string(windows.size()) + " windows";
        content.lengthText = kit::phoneDurationText(windows.empty() ? 0 : windows.front().duration) + " each";
    }
    content.lineText = lineText(state);
    // Stretches are stored as start and end: a window at 30 lasting 60 becomes 30 to 90.
    for (const auto& w : windows) content.stretches.push_back({w.startTime, w.startTime + w.duration});
    content.hasHistory = state.analysis != nullptr;
    // Handing over needs a window but no result, unlike the history.
    content.hasHandoff = !windows.empty();
    return content;
}

// Keeps the window's length and moves its start. In a recording of 300 s, a 60 s window typed at
// 280 starts at 240, and -5 becomes 0. A window longer than the recording starts at 0, since the
// upper limit is held at zero.
double clampedWindowStart(double typed, const RegionalAnalysisWindow& window, double recordingDuration) {
    return std::min(std::max(typed, 0.0), std::max(recordingDuration - window.duration, 0.0));
}

// Keeps the start and limits the length: with 300 s recorded and a start at 250, a typed 80
// becomes 50. The minimum of one second is applied last, so it wins over the other limit.
double clampedWindowLength(double typed, const RegionalAnalysisWindow& window, double recordingDuration) {
    return std::max(1.0, std::min(typed, recordingDuration - window.startTime));
}

// Joins the names with commas and gives their number: two groups named Frontal and Occipital give
// "Frontal, Occipital" and "2". An empty preset gives an empty subtitle and "0".
GroupsRow groupsRow(const RegionPreset& preset) {
    GroupsRow row;
    for (std::size_t i = 0; i < preset.regions.size(); ++i)
        row.subtitle += (i > 0 ? ", " : "") + preset.regions[i].name;
    row.value = std::to_string(preset.regions.size());
    return row;
}

// Takes over the data source and visible range from a launch context. The source is set even if
// there are no windows; the range goes to the first window and the others are not touched.
void applyRange(analysispages::RegionalBandPowerComparisonPage& page, const AnalysisLaunchContext& context) {
    page.setDataSourceID(context.initialDataSourceID);
    const auto& windows = page.controls().windows;
    if (windows.empty()) return;
    // The identifier is copied because the setters below change the windows that the reference
    // looks at.
    const Uuid first = windows.front().id;
    page.setWindowStart(first, context.visibleStart);
    page.setWindowDuration(first, context.visibleDuration);
}

}  // namespace nevo::compact::content
