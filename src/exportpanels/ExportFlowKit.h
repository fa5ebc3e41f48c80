#pragma once

// The export flow panel kit without its views: which back and close controls a panel's header
// shows in each place it can appear, the two footer layouts (the note beside or above the actions,
// the actions in right-aligned rows), the arrangement and texts of choice rows, and the small
// rules of tiles, marks and link buttons. Text widths come from an injected measurer, so the same
// sums hold on screen and in tests. Lengths are points.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/KitControlMetrics.h"

namespace nevo::exportpanels {

using kit::Font;
using kit::FontWeight;
using kit::TextMeasurer;

// ---- header ----

inline constexpr double kHeaderHeight = 49;
inline constexpr double kHeaderHorizontalPadding = 16;
inline constexpr double kHeaderSpacing = 10;
inline constexpr double kSymbolTileSize = 28;
inline constexpr double kPanelFontSize = 13;
inline constexpr Font kTitleFont{15, FontWeight::bold};
inline constexpr Font kSubtitleFont{11.5, FontWeight::regular};

// Where a panel is shown, as its header sees it.
struct ExportFlowPlace {
    bool isPresented = false;                    // inside a presented sheet, popover or pushed page
    std::optional<std::string> columnBackTitle;  // the column's back action, when it offers one
    bool hasTabClose = false;                    // the tab's close action is offered
    bool hasOnClose = false;                     // the owner passed a close action
};

enum class HeaderLeading {
    none,
    columnBack,  // the column's back button with its title
    back,        // "chevron.left", Escape, dismisses the presented place
};
enum class HeaderTrailing {
    none,
    close,     // calls the owner's close action
    closeTab,  // calls the tab's close action
};

struct ExportFlowHeaderControls {
    HeaderLeading leading = HeaderLeading::none;
    HeaderTrailing trailing = HeaderTrailing::none;
    std::string columnBackTitle;  // for `columnBack`
    std::string backIdentifier;   // identifier + "Back"
    std::string closeIdentifier;  // identifier + "Close"

    bool operator==(const ExportFlowHeaderControls&) const = default;
};

// A column's back action counts only while the panel is not presented.
ExportFlowHeaderControls headerControls(const ExportFlowPlace& place, std::string_view identifier);

inline constexpr std::string_view kBackHelp = "Back";  // help text and accessibility label
inline constexpr std::string_view kBackSymbol = "chevron.left";

// A subtitle line is drawn only for a present, non-empty subtitle.
bool showsSubtitle(const std::optional<std::string>& subtitle);

// ---- footer layouts ----

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double maxX() const { return x + width; }
    double minY() const { return y; }
    double maxY() const { return y + height; }
    double midY() const { return y + height / 2; }
    bool operator==(const Rect&) const = default;
};

// A subview as the layouts measure it: its ideal size (the size for an unspecified proposal) and
// its height for a proposed width (the ideal height when not given).
struct LayoutSubview {
    Size ideal;
    std::function<double(double width)> heightForWidth;

    double height(double width) const { return heightForWidth ? heightForWidth(width) : ideal.height; }
};

// Where a subview was placed: its frame in the bounds' coordinates.
struct Placement {
    std::size_t index = 0;
    Rect frame;
    bool operator==(const Placement&) const = default;
};

inline constexpr double kFooterSpacing = 8;
inline constexpr double kActionsSpacing = 8;
inline constexpr double kActionsLineSpacing = 6;
inline constexpr double kFooterHorizontalPadding = 16;
inline constexpr double kFooterVerticalPadding = 9;
inline constexpr double kFooterMinimumHeight = 52;

// The footer's height around a layout of `layoutHeight` (at least 52 points, the layout centred)
// and the width its layout is proposed in a panel `panelWidth` wide.
double footerHeight(double layoutHeight);
double footerLayoutWidth(double panelWidth);

// The footer's note (first) and actions (second). Any other number of subviews gives a size of
// zero and no placements.
bool footerFitsSideBySide(const std::vector<LayoutSubview>& subviews, double spacing, double width);
Size footerSize(const std::vector<LayoutSubview>& subviews, double spacing,
                std::optional<double> proposedWidth);
std::vector<Placement> footerPlacements(const std::vector<LayoutSubview>& subviews, double spacing,
                                        const Rect& bounds);

struct ActionItem {
    std::size_t index = 0;
    Size size;
    bool operator==(const ActionItem&) const = default;
};
using ActionRow = std::vector<ActionItem>;

// The actions in rows no wider than `maximumWidth`, in order; a row holds at least one action,
// even one wider than the maximum.
std::vector<ActionRow> actionRows(const std::vector<Size>& idealSizes, double spacing, double maximumWidth);
double actionRowWidth(const ActionRow& row, double spacing);
double actionRowHeight(const ActionRow& row);
Size actionsSize(const std::vector<Size>& idealSizes, double spacing, double lineSpacing,
                 std::optional<double> proposedWidth);
// Every row right-aligned in the bounds, each action centred vertically in its row.
std::vector<Placement> actionsPlacements(const std::vector<Size>& idealSizes, double spacing,
                                         double lineSpacing, const Rect& bounds);

// ---- choice rows ----

inline constexpr Font kRowTitleFont{13, FontWeight::regular};
inline constexpr Font kRowDetailFont{11.5, FontWeight::regular};
inline constexpr double kRowHorizontalPadding = 11;
inline constexpr double kRowMinimumHeight = 33;
inline constexpr double kChoiceRowSpacing = 9;
inline constexpr double kChoiceRowSymbolWidth = 20;
inline constexpr double kRadioMarkWidth = 16;  // the mark's box
inline constexpr double kTrailingDetailSpacing = 10;

struct ExportFlowChoiceRow {
    std::string title;
    std::optional<std::string> detail;
    std::optional<std::string> trailingDetail;
    std::optional<std::string> systemImage;
    bool isOn = false;
    bool isLast = false;
    std::string identifier;
    bool canOpen = false;  // an `open` action was given

    bool operator==(const ExportFlowChoiceRow&) const = default;
};

enum class ChoiceTextArrangement {
    stacked,  // title, then the detail when present and not empty (no trailing detail)
    wide,     // title and trailing detail on one line
    narrow,   // the trailing detail wrapped under the title
};

// The arrangement of the text part in a row `rowWidth` wide: with a trailing detail, wide when the
// title, 10 points and the detail fit beside the mark (and the symbol) on one line, else narrow.
ChoiceTextArrangement choiceTextArrangement(const ExportFlowChoiceRow& row, double rowWidth,
                                            const TextMeasurer& measure);
// Width left for the text part of a row `rowWidth` wide.
double choiceTextWidth(const ExportFlowChoiceRow& row, double rowWidth);
// 4 with a trailing detail, 7 with a non-empty detail, else 4.
double choiceRowVerticalPadding(const ExportFlowChoiceRow& row);
bool choiceRowShowsDetail(const ExportFlowChoiceRow& row);
// The title, or the title, ", " and the detail when a detail is present (even an empty one).
std::string choiceRowAccessibilityLabel(const ExportFlowChoiceRow& row);
std::string_view choiceRowAccessibilityValue(bool isOn);  // "Selected" / "Not selected"
inline constexpr std::string_view kChoiceRowOpenAction = "Open";
// The pointer highlight is offered only while the row is off.
inline bool choiceRowHighlights(bool isOn) {
    return !isOn;
}
inline constexpr double kChoiceRowOnOpacity = 0.14;  // accent ground of a row that is on

// ---- marks, tiles, links ----

std::string_view radioMarkSymbol(bool isOn);  // "largecircle.fill.circle" / "circle"
inline constexpr double kRadioMarkOffOpacity = 0.75;

struct ExportFlowTileLabel {
    std::string title;
    std::string detail;
    std::string systemImage;
    bool isBusy = false;
};
// "Generating…" while busy, else the title.
std::string tileTitleLine(const ExportFlowTileLabel& tile);
// The symbol square's ground: the primary colour at 6 % while busy, else the tint at full.
double tileSquareOpacity(bool isBusy);

// Opacity of a link-style button: 0.4 disabled (pressed or not), 0.55 pressed, else 1.
double linkStyleOpacity(bool enabled, bool pressed);

}  // namespace nevo::exportpanels
