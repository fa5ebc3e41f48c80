#pragma once

// Layout rules of the workspace kit's adaptive containers and small controls: which arrangement
// a width gives, how wide the fixed parts are, and what a stepper press writes. Sizes in points.

#include <string>

namespace nevo::kit {

// Reader panes: side by side from 560 points on, with the list min(0.42 W, listWidth) wide;
// stacked below, with the list min(max(0.4 H, 150), 300) high.
struct ReaderPanesLayout {
    bool sideBySide = false;
    double listWidth = 0;   // side by side
    double listHeight = 0;  // stacked

    bool operator==(const ReaderPanesLayout&) const = default;
};
ReaderPanesLayout readerPanesLayout(double width, double height, double listWidth);

// Panel columns: side by side when the width reaches the minimum, the left column then
// min(W / 2, L) wide, L being `leftWidth` with or without its two 16-point margins.
struct PanelColumnsLayout {
    bool sideBySide = false;
    double leftWidth = 0;
    double rightWidth = 0;  // what the rule leaves

    bool operator==(const PanelColumnsLayout&) const = default;
};
inline constexpr double kColumnPadding = 16;
PanelColumnsLayout panelColumnsLayout(double width, double leftWidth, bool leftWidthIncludesMargins,
                                      double minimumSideBySideWidth);

// Table and detail (and the list split built on it): side by side at or above the minimum.
bool tableAndDetailSideBySide(double width, double minimumSideBySideWidth);

// The create card is wide before its width is known and from 460 points on.
bool createCardIsWide(double width);

// The width of one segment of a segmented group: the label or the style's minimum (height + 4,
// or height − 2 when tight), plus 2 points on each side.
double segmentWidth(double labelWidth, double controlHeight, bool tight);

// Stepper presses clamp to the range without rounding to the step; a button is disabled at (or
// beyond) its bound.
double stepperDecreased(double value, double lower, double step);
double stepperIncreased(double value, double upper, double step);
bool stepperCanDecrease(double value, double lower);
bool stepperCanIncrease(double value, double upper);

// The name an export result shows: the last component of the written file's or folder's path.
std::string exportResultFileName(const std::string& path);

// Where an export result is now, in one sentence: at the place a Save As copied it to (`copy`,
// a path), else only in the app's own export storage, which Show in Folder opens.
std::string exportResultPlace(const std::string& copy);

}  // namespace nevo::kit
