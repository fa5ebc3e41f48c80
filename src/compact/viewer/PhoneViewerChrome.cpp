/*
 * Computes what the phone viewer's controls show, as plain functions from values to layouts, cells
 * and texts. The rail layout is worked out first from the available height; the tools it could not
 * place are then listed by `phoneToolsInMore`, and both lists feed the More panel's groups. The
 * time axis functions convert between a window start, a fraction and a drawn width. Non-finite
 * numbers are replaced before they reach a text or a position in most of these conversions, and
 * the only lasting data are the constant option lists.
 */
#include "compact/viewer/PhoneViewerChrome.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo::compact {

namespace {

struct ToolFace {
    std::string_view title;
    std::string_view symbol;
};

// One switch holds title and symbol together, so a new tool needs a single new case. A value
// outside the enum gets two empty texts.
ToolFace face(PhoneViewerTool tool) {
    switch (tool) {
        case PhoneViewerTool::annotate:
            return {"Annotate", "tag"};
        case PhoneViewerTool::draw:
            return {"Draw", "pencil"};
        case PhoneViewerTool::channels:
            return {"Channels", "list.bullet"};
        case PhoneViewerTool::montage:
            return {"Montage", "slider.horizontal.3"};
        case PhoneViewerTool::electrodes:
            return {"Electrodes", "smallcircle.filled.circle"};
        case PhoneViewerTool::measure:
            return {"Measure", "arrow.left.and.right"};
    }
    return {};
}

bool contains(const std::vector<PhoneViewerTool>& tools, PhoneViewerTool tool) {
    return std::find(tools.begin(), tools.end(), tool) != tools.end();
}

// A length as its shortest text ("10", "2.5").
std::string number(double value) {
    return numbers::shortest(value);
}

}  // namespace

std::string_view phoneViewerToolTitle(PhoneViewerTool tool) {
    return face(tool).title;
}

std::string_view phoneViewerToolSymbol(PhoneViewerTool tool) {
    return face(tool).symbol;
}

std::optional<PhoneViewerTool> phoneViewerToolFromText(std::string_view text) {
    return enums::parse<PhoneViewerTool>(text);
}

std::string phoneViewerToolIdentifier(PhoneViewerTool tool) {
    // Built from the displayed title, so rewording a title also changes the identifier.
    return "ViewerTool-" + std::string(phoneViewerToolTitle(tool));
}

// ---- the rail --------------------------------------------------------------------------------

double phoneRailGroupHeight(std::size_t count) {
    // The count is unsigned, so `count - 1` would wrap around for an empty group. Three buttons
    // give 3 × 36 + 2 × 8 = 124.
    if (count == 0) return 0;
    return static_cast<double>(count) * phoneRailButton + static_cast<double>(count - 1) * phoneRailSpacing;
}

double phoneRailTopGroupStart(std::size_t count, double topEnd) {
    return topEnd - phoneRailGroupHeight(count);
}

// Starts with every rail tool and drops from the end until the rest fits. The full set needs 2 ×
// 16 + 80 + 124 + 24 = 260 points. At 220, Electrodes goes and 216 are used; at 100, the bottom
// group is empty and only Annotate remains. The bottom group is emptied before the top one loses a
// button.
PhoneViewerRailLayout phoneViewerRailLayout(double height) {
    constexpr double edge = 16;
    constexpr double gap = 24;
    std::vector<PhoneViewerTool> top{PhoneViewerTool::annotate, PhoneViewerTool::draw};
    std::vector<PhoneViewerTool> bottom{PhoneViewerTool::channels, PhoneViewerTool::montage,
                                        PhoneViewerTool::electrodes};
    // A height that is not finite counts as no room, so all tools leave the rail and `bottomStart`
    // stays finite.
    const double room = std::isfinite(height) ? height : 0;
    const auto fits = [&] {
        const double used = phoneRailGroupHeight(top.size()) + phoneRailGroupHeight(bottom.size());
        // The gap counts only while both groups have buttons, so a top group standing alone needs
        // 112 points, not 136.
        const double between = (!top.empty() && !bottom.empty()) ? gap : 0;
        return 2 * edge + used + between <= room;
    };
    while (!bottom.empty() && !fits()) bottom.pop_back();
    while (!top.empty() && !fits()) top.pop_back();
    PhoneViewerRailLayout rail;
    // Both positions are read from the group sizes, so they must be computed before the vectors
    // are moved away. At 260 points the top group ends at 96 and the bottom one starts at 120,
    // exactly the gap apart.
    rail.topEnd = edge + phoneRailGroupHeight(top.size());
    rail.bottomStart = room - edge - phoneRailGroupHeight(bottom.size());
    rail.top = std::move(top);
    rail.bottom = std::move(bottom);
    return rail;
}

std::vector<PhoneViewerTool> phoneToolsInMore(const PhoneViewerRailLayout& rail) {
    std::vector<PhoneViewerTool> out;
    // Walks the fixed tool list rather than the rail, which gives tool order whatever was dropped.
    // Measure is never placed on the rail, so it is always included.
    for (PhoneViewerTool tool : phoneViewerTools)
        if (!phoneToolOnRail(rail, tool)) out.push_back(tool);
    return out;
}

bool phoneToolOnRail(const PhoneViewerRailLayout& rail, PhoneViewerTool tool) {
    return contains(rail.top, tool) || contains(rail.bottom, tool);
}

// ---- the More panel --------------------------------------------------------------------------

namespace {

// Fills only the common fields; the tool, tick, on and disabled states keep their defaults until
// the caller sets them.
PhoneViewerMoreCell cell(PhoneViewerMoreItem item, std::string_view title, std::string_view symbol) {
    PhoneViewerMoreCell c;
    c.item = item;
    c.title = std::string(title);
    c.symbol = std::string(symbol);
    c.identifier = "ViewerMore-" + c.title;
    return c;
}

}  // namespace

std::vector<PhoneViewerMoreGroup> phoneViewerMoreGroups(const PhoneViewerMoreInputs& in) {
    PhoneViewerMoreGroup tools{"Tools", {}};
    for (PhoneViewerTool tool : in.toolsInMore) {
        PhoneViewerMoreCell c =
            cell(PhoneViewerMoreItem::tool, phoneViewerToolTitle(tool), phoneViewerToolSymbol(tool));
        c.tool = tool;
        tools.cells.push_back(std::move(c));
    }
    PhoneViewerMoreCell ruler = cell(PhoneViewerMoreItem::referenceRuler, "Ruler", "ruler");
    // Without a usable ruler the cell reads as off even if the ruler is switched on in the inputs;
    // it is also disabled then.
    ruler.isOn = in.showsRuler && in.rulerAvailable;
    ruler.showsTick = true;
    ruler.isDisabled = !in.rulerAvailable;
    tools.cells.push_back(std::move(ruler));

    PhoneViewerMoreGroup signal{"Signal", {}};
    // Channels and Montage get a cell here only when the rail has no button for them. The check
    // reads `toolsOnRail`, while the Tools group reads `toolsInMore`, so the caller should fill
    // both from the same rail layout.
    if (!contains(in.toolsOnRail, PhoneViewerTool::channels))
        signal.cells.push_back(cell(PhoneViewerMoreItem::channels, "Channels", "list.bullet"));
    if (!contains(in.toolsOnRail, PhoneViewerTool::montage))
        signal.cells.push_back(cell(PhoneViewerMoreItem::montage, "Montage", "slider.horizontal.3"));
    signal.cells.push_back(cell(PhoneViewerMoreItem::filter, "Filter", "line.3.horizontal.decrease"));
    PhoneViewerMoreCell negative =
        cell(PhoneViewerMoreItem::negativeUp, "Negative Up", "arrow.up.arrow.down");
    negative.isOn = in.negativeUp;
    negative.showsTick = true;
    signal.cells.push_back(std::move(negative));

    PhoneViewerMoreGroup stretch{"This stretch",
                                 {cell(PhoneViewerMoreItem::saveWindow, "Save Window", "crop"),
                                  cell(PhoneViewerMoreItem::exclude, "Exclude", "nosign"),
                                  cell(PhoneViewerMoreItem::preprocess, "Preprocess", "slider.horizontal.3"),
                                  cell(PhoneViewerMoreItem::goTo, "Go To", "arrow.right")}};

    PhoneViewerMoreCell drawings = cell(PhoneViewerMoreItem::drawings, "Drawings", "pencil");
    drawings.isOn = in.showsDrawings;
    drawings.showsTick = true;
    PhoneViewerMoreGroup share{
        "Share and details",
        {cell(PhoneViewerMoreItem::exportView, "Export View", "square.and.arrow.up"),
         cell(PhoneViewerMoreItem::print, "Print", "printer"),
         cell(PhoneViewerMoreItem::details, "Details", "info.circle"), std::move(drawings)}};
    return {std::move(tools), std::move(signal), std::move(stretch), std::move(share)};
}

// ---- the top bar -----------------------------------------------------------------------------

std::string phoneWindowChipText(double seconds) {
    return number(std::isfinite(seconds) ? seconds : 0) + " s";
}

std::string phoneScaleChipText(std::optional<double> microvolts) {
    // No value means auto-fit, and a value that is not finite reads the same. From 1000 up the
    // unit changes: 999 gives "999 µV" and 2500 gives "2.5 mV".
    if (!microvolts || !std::isfinite(*microvolts)) return "Auto";
    if (*microvolts >= 1000) return number(*microvolts / 1000) + " mV";
    return number(*microvolts) + " µV";
}

std::optional<std::string> phoneRowsChipText(int rowsPerScreen) {
    // Zero or a negative number stands for no limit, so there is no chip.
    if (rowsPerScreen <= 0) return std::nullopt;
    return std::to_string(rowsPerScreen) + (rowsPerScreen == 1 ? " row" : " rows");
}

std::string phoneRecentPlaceText(std::string_view place) {
    return "at " + std::string(place);
}

std::optional<double> phoneSwitchStart(std::optional<double> lastViewedSeconds) {
    if (!lastViewedSeconds || !std::isfinite(*lastViewedSeconds)) return std::nullopt;
    // Last viewed at 12.5 s opens at 7.5 s; at 3 s it opens at 0 instead of before the recording.
    return std::max(0.0, *lastViewedSeconds - 5);
}

// ---- the time axis ---------------------------------------------------------------------------

std::string phonePagingSpeedText(double seconds) {
    // Truncated and then limited to ±1e15, so the cast to a 64-bit integer is defined; NaN and
    // infinity read as 0.
    const double whole = std::isfinite(seconds) ? std::trunc(seconds) : 0;
    return numbers::integer(static_cast<std::int64_t>(std::clamp(whole, -1e15, 1e15))) + " s a page";
}

double phoneScrubFraction(double x, double width) {
    // The floor of 1 avoids dividing by zero before the view has a width. A drag past the edge
    // gives more than 1 (150 of 100 is 1.5), which `phoneScrubStart` limits.
    return x / std::max(width, 1.0);
}

double phoneScrubProgress(double fraction, double width) {
    // NaN is handled apart because `std::clamp` would pass it through; infinities are limited
    // correctly.
    const double f = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    return std::max(width, 0.0) * f;
}

double phoneAxisFraction(double windowStart, double windowDuration, double recordingEnd) {
    // The latest start that still shows a full window. For 100 s and a 10 s window it is 90, so a
    // start of 45 lies at 0.5. When the window covers the whole recording there is nothing to
    // page, and the fraction is 0 rather than a division by almost nothing.
    const double span = recordingEnd - windowDuration;
    if (!std::isfinite(span) || span <= 1e-9 || !std::isfinite(windowStart)) return 0;
    return std::clamp(windowStart / span, 0.0, 1.0);
}

// The inverse of `phoneAxisFraction` while there is something to page: 0.5 of 100 s with a 10 s
// window gives 45. A window longer than the recording gives 0.
double phoneScrubStart(double fraction, double windowDuration, double recordingEnd) {
    const double span = std::max(0.0, recordingEnd - windowDuration);
    const double f = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    return f * span;
}

// ---- the display card ------------------------------------------------------------------------

const std::vector<PhoneDisplayOption>& phoneWindowOptions() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // returned reference.
    static const std::vector<PhoneDisplayOption> options{
        {5, "5 s"}, {10, "10 s"}, {15, "15 s"}, {30, "30 s"}, {60, "60 s"}};
    return options;
}

const std::vector<PhoneDisplayOption>& phoneScaleOptions() {
    static const std::vector<PhoneDisplayOption> options{
        {50, "50"}, {100, "100 µV"}, {200, "200"}, {std::nullopt, "Auto"}};
    return options;
}

const std::vector<PhoneDisplayOption>& phoneRowsOptions() {
    static const std::vector<PhoneDisplayOption> options{{8, "8"}, {12, "12"}, {16, "16"}};
    return options;
}

std::optional<std::size_t> phoneChosenSegment(const std::vector<PhoneDisplayOption>& options,
                                              std::optional<double> value) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& v = options[i].value;
        // A missing value matches only the option without one, which is how "Auto" gets chosen.
        // Numbers match within 1e-9, so 100 finds "100 µV" and 75 finds no segment.
        if (!v && !value) return i;
        if (v && value && std::abs(*v - *value) < 1e-9) return i;
    }
    return std::nullopt;
}

// ---- the bars ---------------------------------------------------------------------------------

std::string phoneSelectedRowsText(int count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

std::string phoneDrawingWidthTitle(std::string_view raw) {
    if (raw == "thin") return "Thin";
    if (raw == "medium") return "Medium";
    if (raw == "thick") return "Thick";
    return std::string(raw);
}

std::string phoneDrawingWidthLabel(std::string_view raw) {
    return "Width, " + phoneDrawingWidthTitle(raw);
}

std::string phoneDrawingColourLabel(std::string_view raw) {
    std::string out(raw);
    // Only the ASCII letters a to z are changed, so the first byte of a longer UTF-8 character
    // stays intact and the locale plays no part. An empty text stays empty.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

}  // namespace nevo::compact
