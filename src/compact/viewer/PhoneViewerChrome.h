#pragma once

// The compact viewer's chrome without its drawing: the six tools with their titles and symbols,
// which of them sit on the trailing rail and where its two groups stand, the panels the viewer
// opens as bottom sheets, the texts of the top bar's chips, the time axis (paging speeds, the
// scrubber's fraction and the progress it draws), the display card's three choices, and the
// small texts of the selection and drawing bars. None of it keeps state or fails.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "model/viewer/PhoneViewerTool.h"

namespace nevo::compact {

// ---- tools -----------------------------------------------------------------------------------

inline constexpr std::array<PhoneViewerTool, 6> phoneViewerTools{
    PhoneViewerTool::annotate, PhoneViewerTool::draw,       PhoneViewerTool::channels,
    PhoneViewerTool::montage,  PhoneViewerTool::electrodes, PhoneViewerTool::measure};

// "Annotate", "Draw", "Channels", "Montage", "Electrodes", "Measure".
std::string_view phoneViewerToolTitle(PhoneViewerTool tool);
// The symbol of the rail button and of the More panel's cell ("tag", "pencil", ...).
std::string_view phoneViewerToolSymbol(PhoneViewerTool tool);
// The exact raw value ("annotate"); any other text, a capital or a space included, is none.
std::optional<PhoneViewerTool> phoneViewerToolFromText(std::string_view text);
// "ViewerTool-" and the title.
std::string phoneViewerToolIdentifier(PhoneViewerTool tool);

// ---- the rail --------------------------------------------------------------------------------

inline constexpr double phoneRailButton = 36;
inline constexpr double phoneRailSpacing = 8;
inline constexpr double phoneRailTrailingInset = 16;

// The two groups of the rail: `top` drawn downwards so that its last button ends at `topEnd`,
// `bottom` drawn downwards from `bottomStart` (points from the rail's top edge).
struct PhoneViewerRailLayout {
    std::vector<PhoneViewerTool> top;
    std::vector<PhoneViewerTool> bottom;
    double topEnd = 0;
    double bottomStart = 0;
    bool operator==(const PhoneViewerRailLayout&) const = default;
};

// n buttons 36 points high, 8 apart (0 for none).
double phoneRailGroupHeight(std::size_t count);
// Where the top group's first button starts: it grows upwards from `topEnd` (three tools ending
// at 200 start at 76).
double phoneRailTopGroupStart(std::size_t count, double topEnd);
// The rail of a trace area `height` points high: Annotate and Draw at the top (16 points below
// its edge), Channels, Montage and Electrodes at the bottom (16 points above its edge); tools the
// height cannot hold with 24 points between the groups go to the More panel, the bottom group's
// last first. Measure is always in More.
PhoneViewerRailLayout phoneViewerRailLayout(double height);
// The tools of neither group, in tool order: what the More panel lists under "Tools".
std::vector<PhoneViewerTool> phoneToolsInMore(const PhoneViewerRailLayout& rail);
bool phoneToolOnRail(const PhoneViewerRailLayout& rail, PhoneViewerTool tool);

// ---- panels ----------------------------------------------------------------------------------

enum class PhoneViewerPanelKind {
    more,
    goTo,
    channels,
    montage,
    filter,
    annotations,
    exportView,
    details,
    electrodes,
    recordings,
    saveWindow,
    exclude
};
NEVO_ENUM_TEXTS(PhoneViewerPanelKind, {PhoneViewerPanelKind::more, "more"},
                {PhoneViewerPanelKind::goTo, "goTo"}, {PhoneViewerPanelKind::channels, "channels"},
                {PhoneViewerPanelKind::montage, "montage"}, {PhoneViewerPanelKind::filter, "filter"},
                {PhoneViewerPanelKind::annotations, "annotations"},
                {PhoneViewerPanelKind::exportView, "export"}, {PhoneViewerPanelKind::details, "details"},
                {PhoneViewerPanelKind::electrodes, "electrodes"},
                {PhoneViewerPanelKind::recordings, "recordings"},
                {PhoneViewerPanelKind::saveWindow, "saveWindow"}, {PhoneViewerPanelKind::exclude, "exclude"});

// ---- the More panel --------------------------------------------------------------------------

enum class PhoneViewerMoreItem {
    tool,
    referenceRuler,
    channels,
    montage,
    filter,
    negativeUp,
    saveWindow,
    exclude,
    preprocess,
    goTo,
    exportView,
    print,
    details,
    drawings
};
NEVO_ENUM_TEXTS(PhoneViewerMoreItem, {PhoneViewerMoreItem::tool, "tool"},
                {PhoneViewerMoreItem::referenceRuler, "referenceRuler"},
                {PhoneViewerMoreItem::channels, "channels"}, {PhoneViewerMoreItem::montage, "montage"},
                {PhoneViewerMoreItem::filter, "filter"}, {PhoneViewerMoreItem::negativeUp, "negativeUp"},
                {PhoneViewerMoreItem::saveWindow, "saveWindow"}, {PhoneViewerMoreItem::exclude, "exclude"},
                {PhoneViewerMoreItem::preprocess, "preprocess"}, {PhoneViewerMoreItem::goTo, "goTo"},
                {PhoneViewerMoreItem::exportView, "exportView"}, {PhoneViewerMoreItem::print, "print"},
                {PhoneViewerMoreItem::details, "details"}, {PhoneViewerMoreItem::drawings, "drawings"});

struct PhoneViewerMoreInputs {
    std::vector<PhoneViewerTool> toolsInMore;
    std::vector<PhoneViewerTool> toolsOnRail;
    bool negativeUp = false;
    bool showsDrawings = false;
    bool showsRuler = false;
    bool rulerAvailable = false;
};

// One cell of the grid.
struct PhoneViewerMoreCell {
    PhoneViewerMoreItem item = PhoneViewerMoreItem::tool;
    std::optional<PhoneViewerTool> tool;  // for `tool` cells
    std::string title;
    std::string symbol;
    bool isOn = false;
    bool showsTick = false;
    bool isDisabled = false;
    std::string identifier;  // "ViewerMore-" and the title
    bool operator==(const PhoneViewerMoreCell&) const = default;
};
struct PhoneViewerMoreGroup {
    std::string title;
    std::vector<PhoneViewerMoreCell> cells;
    bool operator==(const PhoneViewerMoreGroup&) const = default;
};

inline constexpr std::string_view phoneRulerDisabledNote = "Needs a fixed scale: choose 50, 100 or 200 µV";

// "Tools", "Signal", "This stretch", "Share and details", in that order.
std::vector<PhoneViewerMoreGroup> phoneViewerMoreGroups(const PhoneViewerMoreInputs& inputs);

// ---- the top bar -----------------------------------------------------------------------------

// "10 s", "2.5 s": the window length.
std::string phoneWindowChipText(double seconds);
// "100 µV", "Auto" (auto-fit), "1 mV" for a scale of 1000 µV.
std::string phoneScaleChipText(std::optional<double> microvolts);
// "8 rows": the rows chip while the rows on the screen are limited; none for all rows.
std::optional<std::string> phoneRowsChipText(int rowsPerScreen);
// The recent-recordings menu's subtitle: "at " and the place text.
std::string phoneRecentPlaceText(std::string_view place);

// Where a recording picked from the recents menu opens: five seconds before where it was last
// viewed, at least 0; none when it was never viewed (the viewer's own start).
std::optional<double> phoneSwitchStart(std::optional<double> lastViewedSeconds);

// ---- the time axis ---------------------------------------------------------------------------

// 1, 2 and 5 seconds a page.
inline constexpr std::array<double, 3> phonePagingSpeeds{1, 2, 5};
// The whole seconds (truncated toward zero) and " s a page": 2.5 reads "2 s a page".
std::string phonePagingSpeedText(double seconds);
// x / max(width, 1), not limited to 0 ... 1.
double phoneScrubFraction(double x, double width);
// The width of the progress capsule: width × the fraction limited to 0 ... 1 (not a number: 0).
double phoneScrubProgress(double fraction, double width);
// The place of a window start in a recording: start / max(end − length, tiny), 0 ... 1.
double phoneAxisFraction(double windowStart, double windowDuration, double recordingEnd);
// The start a scrubbed fraction asks for: the fraction limited to 0 ... 1 across the recording's
// pageable stretch.
double phoneScrubStart(double fraction, double windowDuration, double recordingEnd);

// ---- the display card ------------------------------------------------------------------------

struct PhoneDisplayOption {
    std::optional<double> value;  // none: "Auto" on the scale control
    std::string title;
    bool operator==(const PhoneDisplayOption&) const = default;
};
// 5, 10, 15, 30, 60 s titled "5 s" ...
const std::vector<PhoneDisplayOption>& phoneWindowOptions();
// 50, 100, 200 µV and none, titled "50", "100 µV", "200", "Auto".
const std::vector<PhoneDisplayOption>& phoneScaleOptions();
// 8, 12, 16 rows.
const std::vector<PhoneDisplayOption>& phoneRowsOptions();
// The segment of `options` equal to `value` (none when none is: no thumb).
std::optional<std::size_t> phoneChosenSegment(const std::vector<PhoneDisplayOption>& options,
                                              std::optional<double> value);

// ---- the bars ---------------------------------------------------------------------------------

// "1 row", "3 rows", "0 rows".
std::string phoneSelectedRowsText(int count);
// "Thin", "Medium", "Thick" for "thin", "medium", "thick"; the raw text itself otherwise.
std::string phoneDrawingWidthTitle(std::string_view raw);
// "Width, " and the width's title.
std::string phoneDrawingWidthLabel(std::string_view raw);
// The raw value with its first letter capitalised ("Red").
std::string phoneDrawingColourLabel(std::string_view raw);

}  // namespace nevo::compact
