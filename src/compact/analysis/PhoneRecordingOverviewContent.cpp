/*
 * Turns a recording overview result, with the page's controls, into the figures, table, notices
 * and file rows of the compact screen. OverviewState::of takes a snapshot of the page first, and
 * overviewContent and its builders then read only that snapshot. The map is a stack of rows, and
 * mapRows, mapRowHeight and mapRowHeatMap settle which rows it has and how each is laid out. The
 * drawn figure and the cursor overlay both go through these three, so their positions agree. A tap
 * takes the opposite path, from an x position to a time, and is then held until the viewer opens.
 */
#include "compact/analysis/PhoneRecordingOverviewContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysispages/RecordingOverviewPage.h"
#include "compact/analysis/PhoneModuleShell.h"
#include "compact/charts/PhoneChartInk.h"
#include "figures/FigureKit.h"
#include "figures/RecordingOverviewImages.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact::content {

namespace {

using charts::PhoneFigure;

// The floor of 1e-9 keeps divisions by the span finite when the duration is zero. Positions on the
// map and the cursor's fraction both divide by it.
double spanOf(const RecordingOverviewAnalysis& a) {
    return std::max(a.parameters.duration, 1e-9);
}

// Whole values print without decimals and others in short form with up to six significant digits,
// so 20.0 gives "20" and 12.5 gives "12.5".
std::string numberText(double value) {
    char buffer[48];
    if (std::abs(value - std::round(value)) <= 1e-9)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Only the first byte changes, and an empty text comes back as it was. The cast to unsigned char
// is needed because std::toupper is undefined for negative values, which a plain char can hold.
std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

OverviewState OverviewState::of(const analysispages::RecordingOverviewPage& page) {
    const auto& c = page.controls();
    const auto& cycle = page.cycle();
    OverviewState s;
    // Only the address is kept, so the state must not be used after the page's result is replaced
    // or destroyed.
    s.analysis = cycle.analysis ? &*cycle.analysis : nullptr;
    s.perRowScale = c.perRowScale;
    s.isDirty = cycle.isAnalysisDirty;
    s.isComputing = cycle.isComputing;
    s.inlineWarnings = cycle.inlineWarnings;
    s.actionStatus = cycle.actionStatus;
    const auto range = page.analysisRange();
    s.rangeStart = range.start;
    s.rangeDuration = range.duration;
    s.rangeMessage = range.message;
    // The labels follow the order of the selected indexes, not that of the recording's channels.
    // An index that no channel has adds no label, and the break takes the first match.
    for (const auto index : c.selectedChannelIndexes)
        for (const auto& channel : page.recording().channels)
            if (channel.index == index) {
                s.selectedChannelLabels.push_back(channel.label);
                break;
            }
    s.computingPhase = analysispages::overview::overviewProgressText(page.progress());
    s.computingFraction = page.progress().fraction;
    s.cursorTime = page.cursorTime();
    for (const auto& mark : page.annotationMarks()) s.annotationOnsets.push_back(mark.onsetSeconds);
    // Each picture gets shared ownership here, so that heat maps and draw closures can hold it
    // after this state is gone.
    if (const auto& images = page.images().images())
        for (const auto& [id, pixels] : *images)
            s.images.emplace(id, std::make_shared<const figures::Image>(pixels.image()));
    return s;
}

// The summary rows come first, then the very first row alone, then nothing for a result without
// rows. Callers that pass a row index to mapRowHeatMap must count with this list, not with
// analysis.rows.
std::vector<RecordingOverviewRow> mapRows(const RecordingOverviewAnalysis& analysis) {
    auto rows = analysis.summaryRows();
    if (!rows.empty()) return rows;
    if (analysis.rows.empty()) return {};
    return {analysis.rows.front()};
}

// The heights offset the insets set in mapRowHeatMap, so that stacked pictures come out equally
// tall: 106 - 10, 102 - 6 and 120 - 6 - 18 all leave 96. Change the two together.
double mapRowHeight(std::size_t index, std::size_t count) {
    if (count == 1) return 190;
    if (index == 0) return 106;
    return index + 1 == count ? 120 : 102;
}

// Expects ascending frequencies. For 0.5 to 45 Hz the step is 20, which gives 10 at (10 - 0.5) /
// 44.5 = 0.21 and 30 at 0.66, and 50 ends the loop. The top is held at least 1 above the bottom so
// the division is never by zero. An empty list gives no ticks, because 10 is already past the top
// of 1.
std::vector<charts::PhoneHeatMap::Tick> frequencyTicks(const std::vector<double>& frequencies) {
    const double lo = frequencies.empty() ? 0 : frequencies.front();
    const double hi = frequencies.empty() ? 1 : std::max(frequencies.back(), lo + 1);
    const double step = hi > 40 ? 20 : 10;
    std::vector<charts::PhoneHeatMap::Tick> ticks;
    for (int i = 0;; ++i) {
        const double value = 10 + i * step;
        if (value > hi) break;
        // A tick exactly on the lowest frequency is left out.
        if (value > lo) ticks.push_back({(value - lo) / (hi - lo), numberText(value)});
    }
    return ticks;
}

// Needs a result in the state and i below the number of rows from mapRows, and n must be that
// number, since it decides which row is the last.
charts::PhoneHeatMap mapRowHeatMap(const OverviewState& state, std::size_t i, std::size_t n,
                                   std::optional<double> cursor) {
    const auto& a = *state.analysis;
    const auto rows = mapRows(a);
    const auto& row = rows[i];
    charts::PhoneHeatMap map;
    if (const auto found = state.images.find(row.id); found != state.images.end()) map.image = found->second;
    map.left = 30;
    // The top inset is larger on the row that carries the annotation notes and the cursor's label.
    // Only the last row has a bottom inset, because it alone carries the time ticks.
    map.top = i == 0 ? 10 : 6;
    map.bottom = i + 1 == n ? 18 : 0;
    map.yTicks = frequencyTicks(a.frequencies);
    map.strongY = false;
    const double start = a.parameters.startTime;
    const double span = spanOf(a);
    if (i + 1 == n)
        for (auto& t : timeTicks(start, start + a.parameters.duration))
            map.xTicks.push_back({t.position, t.label});
    // This fraction is not clamped, unlike the one in overviewCursor, so a time before the start
    // gives a negative value. The clock label goes on the first row only, which keeps it from
    // repeating down the stack.
    if (cursor)
        map.marks.push_back(
            {(*cursor - start) / span, figures::dynamicColour(0xFF3B30, 0xFF453A),
             i == 0 ? std::optional<std::string>(kit::phoneClockText(*cursor)) : std::nullopt});
    if (i == 0)
        for (const double onset : state.annotationOnsets)
            map.notes.push_back({(onset - start) / span, figures::dynamicColour(0x8A4FD6, 0xC9A2FF)});
    // A single row needs no tag to tell it apart.
    if (n >= 2) map.tag = row.label;
    return map;
}

// Walks the rows just as overviewMapFigure stacks them, without drawing. With three rows the tops
// lie at 0, 106 and 208. The fraction is clamped to the picture, while the label shows the
// cursor's real time even when it is outside the range.
std::optional<OverviewCursor> overviewCursor(const OverviewState& state) {
    if (!state.analysis || !state.cursorTime) return std::nullopt;
    const auto& a = *state.analysis;
    const std::size_t n = mapRows(a).size();
    if (n == 0) return std::nullopt;
    OverviewCursor cursor;
    cursor.fraction = std::clamp((*state.cursorTime - a.parameters.startTime) / spanOf(a), 0.0, 1.0);
    cursor.label = kit::phoneClockText(*state.cursorTime);
    double y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double height = mapRowHeight(i, n);
        const auto map = mapRowHeatMap(state, i, n, std::nullopt);
        // The width of 1 is arbitrary, since only the top and bottom edges are read.
        const auto r = map.picture({1, height});
        cursor.rows.emplace_back(y + r.minY(), y + r.maxY());
        y += height;
    }
    return cursor;
}

// Needs a result in the state, which overviewContent checks before it calls.
PhoneFigure overviewMapFigure(const OverviewState& state) {
    const auto rows = mapRows(*state.analysis);
    const std::size_t n = rows.size();
    std::vector<charts::PhoneHeatMap> maps;
    std::vector<double> heights;
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        maps.push_back(mapRowHeatMap(state, i, n, std::nullopt));
        heights.push_back(mapRowHeight(i, n));
        total += heights.back();
    }
    PhoneFigure figure;
    figure.title = "Recording Overview";
    figure.caption = state.perRowScale ? "Time | Frequency in Hz | a colour scale for each row"
                                       : "Time | Frequency in Hz | one colour scale for every row";
    figure.info =
        "Power at each time and frequency, brighter for more; the marks on top are annotations. Tap a time "
        "to open "
        "the Viewer there.";
    // The 29 points below the rows hold an 8 point gap, the 5 point colour bar and its labels. For
    // a single row of 190 the figure is 219 high, with the bar at 198 and the labels placed at
    // 216.
    figure.height = 29 + total;
    figure.link = charts::PhoneFigureLink{"Open in Viewer", "RecordingOverviewOpenViewer"};
    figure.heavy = true;
    figure.accessibleName = n == 1 ? "Whole recording, time by frequency" : "Recording Overview";
    // The closure below captures the gradient, maps and heights by value, so it can run after the
    // state and the result are gone.
    const auto gradient = heatmapGradient();
    // The file drawing: no cursor.
    figure.draw = [maps, heights, gradient](charts::PhoneChartSurface& surface, charts::Size size) {
        double y = 0;
        for (std::size_t i = 0; i < maps.size(); ++i) {
            // Each map draws from its own origin, and the shift by y puts it under the rows before
            // it.
            surface.translate(0, y, [&](charts::PhoneChartSurface& s) {
                maps[i].draw(s, {size.width, heights[i]});
            });
            y += heights[i];
        }
        const double top = y + 8;
        // Both gradient points lie at half the bar's height, so the colours run from left to
        // right, in line with "Low" and "High" beneath.
        surface.fill(charts::roundedRectPath({0, top, size.width, 5}, 3), gradient, {0, top + 2.5},
                     {size.width, top + 2.5});
        const charts::PhoneChartFont font{10, figures::FontWeight::regular, true};
        const auto ink = charts::ink::faintText();
        surface.text("Low", font, ink, charts::TextAnchor::leading, {0, top + 5 + 13});
        surface.text("High", font, ink, charts::TextAnchor::trailing, {size.width, top + 5 + 13});
    };
    return figure;
}

// Needs a result in the state. Without channel rows there is no figure at all rather than an empty
// one.
std::optional<PhoneFigure> overviewChannelFigure(const OverviewState& state) {
    const auto rows = state.analysis->channelRows();
    if (rows.empty()) return std::nullopt;
    // The label column is as wide as the widest label but at least 26, so all strips start at the
    // same x, 8 points after it.
    double w = 26;
    for (const auto& row : rows) w = std::max(w, charts::PhoneChartFont::rowName.width(row.label));
    std::vector<std::pair<std::string, std::shared_ptr<const figures::Image>>> strips;
    // A row without a picture is kept with a null pointer, so its label still shows and the rows
    // below keep their places.
    for (const auto& row : rows) {
        const auto found = state.images.find(row.id);
        strips.emplace_back(row.label, found == state.images.end() ? nullptr : found->second);
    }
    PhoneFigure figure;
    figure.title = "Each channel";
    figure.note = std::to_string(rows.size());
    figure.height = 27.0 * static_cast<double>(rows.size());
    figure.heavy = true;
    figure.accessibleName = "Each channel";
    figure.draw = [strips, w](charts::PhoneChartSurface& surface, charts::Size size) {
        for (std::size_t k = 0; k < strips.size(); ++k) {
            // Each row takes 27 points, a 5 point gap and then a 22 point strip. The second strip
            // runs from 32 to 54, which is also the height of a figure with two rows.
            const double top = 27.0 * static_cast<double>(k) + 5;
            surface.text(strips[k].first, charts::PhoneChartFont::rowName, charts::ink::label(),
                         charts::TextAnchor::leading, {0, top + (22 + 10.5) / 2 - 1});
            // The width is held to at least 1, so a surface narrower than the label column never
            // gives an empty or negative rectangle.
            if (strips[k].second)
                surface.image(*strips[k].second, {w + 8, top, std::max(size.width - (w + 8), 1.0), 22},
                              false);
        }
    };
    return figure;
}

// Lists every row of the result, including those that the map does not show.
charts::PhoneSheetTable overviewRowsTable(const RecordingOverviewAnalysis& analysis) {
    charts::PhoneSheetTable table;
    table.title = "Rows";
    table.caption = "power range in dB";
    table.columns = {"Kind", "Channels", "Range"};
    for (const auto& row : analysis.rows) {
        std::string range = "Unavailable";
        // Both limits are needed for a range. Limits of -12.4 and 8.6 read "-12 to 9".
        if (row.lowerDB && row.upperDB) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%.0f to %.0f", *row.lowerDB, *row.upperDB);
            range = buffer;
        }
        // A row without member labels counts as one channel.
        const std::size_t members = row.memberLabels ? row.memberLabels->size() : 1;
        table.rows.push_back(
            {row.label, {capitalised(std::string(toRaw(row.kind))), std::to_string(members), range}});
    }
    return table;
}

std::vector<FileRow> overviewFiles() {
    return {{"tablecells", "Tables as CSV", "Each row's power in each time column", "OverviewExport-csv",
             "csv", true},
            {"folder", "All Results", "Figures, tables and the history in one folder", "OverviewExport-all",
             "allResults", true}};
}

ModuleContent overviewContent(const OverviewState& state) {
    ModuleContent content;
    // With a result, the labels are those it was computed from, so they keep matching the figures
    // after the selection changes. The current selection serves only until there is a result.
    content.channelLabels =
        state.analysis ? state.analysis->parameters.analyzedChannelLabels : state.selectedChannelLabels;
    content.rangeStart = state.rangeStart;
    content.rangeDuration = state.rangeDuration;
    content.rangeMessage = state.rangeMessage;
    content.computingTitle = "Computing Recording Overview";
    content.computingPhase = state.computingPhase;
    content.computingFraction = state.computingFraction;
    // The notice is held back during a run, since that run is already the recompute it asks for.
    if (state.isDirty && !state.isComputing)
        content.notices.emplace_back("Data source changed. Recompute to update the overview.");
    if (state.rangeMessage) content.notices.push_back(*state.rangeMessage);
    if (state.actionStatus) content.notices.push_back(*state.actionStatus);
    if (state.analysis) {
        content.figures.push_back(overviewMapFigure(state));
        if (auto channels = overviewChannelFigure(state)) content.figures.push_back(std::move(*channels));
        content.tables.push_back(overviewRowsTable(*state.analysis));
        content.files = overviewFiles();
        content.safetyNotices = state.analysis->warnings;
    }
    // This must come after the block above, where the assignment of the result's warnings would
    // overwrite anything added earlier.
    content.safetyNotices.insert(content.safetyNotices.end(), state.inlineWarnings.begin(),
                                 state.inlineWarnings.end());
    content.hasHistory = content.hasHandoff = state.analysis != nullptr;
    return content;
}

// The 30 is the left inset that mapRowHeatMap sets, so x = 30 picks the start, and the 34 leaves 4
// more points on the right. With a width of 334, a tap at 180 gives 150 / 300 = 0.5, which for a
// start of 10 and a span of 60 is 40. Taps beside the picture go to the nearer end.
double overviewTapTime(double x, double width, double start, double span) {
    double f = (x - 30) / std::max(width - 34, 1.0);
    // std::clamp passes a NaN through, so it is turned into the start here.
    if (std::isnan(f)) f = 0;
    return start + std::clamp(f, 0.0, 1.0) * span;
}

std::string frequencyRangeKey(double low, double high) {
    return module_shell::frequencyRangeKey(low, high);
}

// Keys and titles come from module_shell, as does the parsing in frequencyRangeOfKey, so the text
// format is settled in one place.
std::vector<FrequencyOption> frequencyOptions() {
    std::vector<FrequencyOption> options;
    for (const auto& [low, high] : {std::pair{0.5, 30.0}, std::pair{0.5, 45.0}, std::pair{1.0, 70.0}})
        options.push_back(
            {low, high, frequencyRangeKey(low, high), module_shell::frequencyRangeTitle(low, high)});
    return options;
}

std::optional<std::pair<double, double>> frequencyRangeOfKey(const std::string& key) {
    return module_shell::frequencyRange(key);
}

// With nothing pending, tap(3) returns true. A following tap(5) returns false and replaces the
// time, so fire() gives 5 and a second fire() gives none.
bool OverviewViewerOpening::tap(double t) {
    // This must be read before the assignment below, which makes an opening pending. It tests for
    // presence, not value, so a pending time of 0 counts.
    const bool schedule = !pending_;
    pending_ = t;
    return schedule;
}

std::optional<double> OverviewViewerOpening::fire() {
    // Reading and clearing in one step is what lets the next tap schedule an opening again.
    return std::exchange(pending_, std::nullopt);
}

}  // namespace nevo::compact::content
