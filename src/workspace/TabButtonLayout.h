#pragma once

// One tab of the tab bar: what it shows (symbol, texts, close button), how wide it is, how its
// texts share the room they get, and what it says to help and accessibility. Text widths come
// from an injected measurer, so the arithmetic is the same on screen and in tests.

#include <optional>
#include <string>
#include <string_view>

namespace nevo::workspace {

enum class TextWeight { regular, medium, semibold, bold };

struct TextStyle {
    double pointSize = 13;
    TextWeight weight = TextWeight::medium;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// Measures one line of text as the screen would draw it (the view side wraps font metrics).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double width(std::string_view text, const TextStyle& style) const = 0;
};

inline constexpr double kTabSpacing = 3;         // between tab cells of a row
inline constexpr double kTabContentSpacing = 6;  // symbol, texts and close button
inline constexpr double kTabSuffixGap = 4;       // title to suffix, in every arrangement
inline constexpr double kTabCloseButtonSide = 16;
inline constexpr double kPinnedTabWidth = 40;
inline constexpr double kTabMinimumWidth = 96;
inline constexpr double kTabMaximumWidth = 220;
inline constexpr double kWideTabMaximumWidth = 300;  // with a suffix, or a wide tab
inline constexpr double kTabTitleIdealWidth = 28;    // the title beside a suffix that cannot shrink

struct TabButtonInput {
    std::string title;
    std::optional<std::string> suffix;
    bool suffixCanShrink = false;  // both texts shrink, never the one-line form
    bool isWide = false;
    bool isSelected = false;
    bool isHome = false;
    bool isCompact = false;  // fixed-width cell: the close button only when selected or hovered
    bool isTemporary = false;
    bool isPinned = false;
    std::optional<std::string> hoverText;
    bool canClose = false;  // a close action exists
    bool isHovering = false;
    double symbolWidth = 16;  // the tab's symbol as drawn at 13 pt
};

// How the texts are put.
enum class TabTextArrangement {
    none,       // pinned: the symbol only
    shrinking,  // the title (and a suffix that can shrink) side by side, each cut at its tail
    twoPart,    // the title (cut at its tail) beside the whole suffix
    oneLine,    // one text: the title, a blank and the suffix, cut at its tail
};

struct TabButtonLayout {
    TabTextArrangement arrangement = TabTextArrangement::shrinking;
    bool showsCloseButton = false;
    double leadingPadding = 0;
    double trailingPadding = 0;
    // The width the tab asks for: the width at which none of its text is cut, kept within
    // minimumWidth...maximumWidth; pinned and home tabs have no range and keep this width.
    double width = 0;
    std::optional<double> minimumWidth;
    std::optional<double> maximumWidth;
    TextStyle textStyle;
    // For the cell width the layout was made for: the room of the texts and the widths given to
    // each (0 for a text not shown); a text narrower than its own width is cut at its tail.
    double textRoom = 0;
    double titleWidth = 0;
    double suffixWidth = 0;
    std::string oneLineText;  // the oneLine arrangement's text
    std::string helpText;
    std::string accessibilityLabel;
    std::string accessibilityValue;  // "Pinned" for a pinned tab
    std::string closeButtonLabel;    // "Close " and the tab's label
    bool operator==(const TabButtonLayout&) const = default;
};

// The tab in a cell `cellWidth` wide, or at the width it asks for when none is given.
TabButtonLayout layoutTabButton(const TabButtonInput& tab, const TextMeasurer& measure,
                                std::optional<double> cellWidth = std::nullopt);

}  // namespace nevo::workspace
