/*
 * Turns one tab's state into finished sizes and strings in a single pass that keeps nothing
 * between calls. The fixed parts (paddings, symbol, gaps, close button) are summed first, and the
 * measured texts are added to get the width the tab asks for. What the real cell leaves after the
 * fixed parts is then split between title and suffix. A pinned tab returns before any text is
 * measured.
 */
#include "workspace/TabButtonLayout.h"

#include <algorithm>

namespace nevo::workspace {
namespace {

std::string labelOf(const TabButtonInput& tab) {
    return tab.suffix ? tab.title + " " + *tab.suffix : tab.title;
}

// Two texts side by side in `room`: each gets the whole of its width when both fit, else the
// narrower keeps its width when it needs at most half and the other takes the rest, else both
// get half.
void share(double room, double first, double second, double& firstOut, double& secondOut) {
    if (first + second <= room) {
        firstOut = first;
        secondOut = second;
        return;
    }
    // Reached only when the texts do not fit together, so at most one of them is within half. With
    // room 100 and widths 30 and 90, the first keeps 30 and the second is cut to 70.
    const double half = room / 2;
    if (first <= half) {
        firstOut = first;
        secondOut = room - first;
    } else if (second <= half) {
        secondOut = second;
        firstOut = room - second;
    } else {
        firstOut = secondOut = half;
    }
}

}  // namespace

TabButtonLayout layoutTabButton(const TabButtonInput& tab, const TextMeasurer& measure,
                                std::optional<double> cellWidth) {
    TabButtonLayout out;
    out.textStyle = {13, TextWeight::medium, tab.isTemporary};
    const std::string label = labelOf(tab);
    out.helpText = tab.hoverText.value_or(label);
    out.accessibilityLabel = label;
    out.accessibilityValue = tab.isPinned ? "Pinned" : "";
    out.closeButtonLabel = "Close " + label;

    if (tab.isPinned) {
        out.arrangement = TabTextArrangement::none;
        out.width = kPinnedTabWidth;
        return out;
    }

    out.showsCloseButton = tab.canClose && (!tab.isCompact || tab.isSelected || tab.isHovering);
    out.leadingPadding = 10;
    out.trailingPadding = tab.canClose ? 6 : 11;
    // With a 16 wide symbol and the close button shown this is 10 + 16 + 6 + 22 + 6 = 60.
    const double chrome = out.leadingPadding + tab.symbolWidth + kTabContentSpacing +
                          (out.showsCloseButton ? kTabContentSpacing + kTabCloseButtonSide : 0) +
                          out.trailingPadding;

    const double titleW = measure.width(tab.title, out.textStyle);
    const double suffixW = tab.suffix ? measure.width(*tab.suffix, out.textStyle) : 0;
    const double wholeTexts = titleW + (tab.suffix ? kTabSuffixGap + suffixW : 0);

    out.width = chrome + wholeTexts;
    if (!tab.isHome) {
        out.minimumWidth = kTabMinimumWidth;
        out.maximumWidth = tab.suffix || tab.isWide ? kWideTabMaximumWidth : kTabMaximumWidth;
        out.width = std::clamp(out.width, *out.minimumWidth, *out.maximumWidth);
    }

    // Taken from the clamped width: with fixed parts of 60, a title of 200 asks for 260, is held
    // to 220 and gets 160. A cell narrower than the fixed parts gives 0, not a negative room.
    const double room = std::max(0.0, cellWidth.value_or(out.width) - chrome);
    out.textRoom = room;
    if (!tab.suffix) {
        out.arrangement = TabTextArrangement::shrinking;
        out.titleWidth = std::min(titleW, room);
    } else if (tab.suffixCanShrink) {
        out.arrangement = TabTextArrangement::shrinking;
        share(std::max(0.0, room - kTabSuffixGap), titleW, suffixW, out.titleWidth, out.suffixWidth);
    } else if (kTabTitleIdealWidth + kTabSuffixGap + suffixW <= room) {
        out.arrangement = TabTextArrangement::twoPart;
        out.suffixWidth = suffixW;
        out.titleWidth = std::min(titleW, room - kTabSuffixGap - suffixW);
    } else {
        out.arrangement = TabTextArrangement::oneLine;
        out.oneLineText = label;
        out.titleWidth = std::min(measure.width(label, out.textStyle), room);
    }
    return out;
}

}  // namespace nevo::workspace
