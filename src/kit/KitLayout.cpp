/*
 * Works out the arrangement a width allows, the sizes of its parts, stepper results and the texts
 * for an export result. The two layout structs are filled only for the arrangement chosen and
 * their other sizes stay 0, so read sideBySide first.
 */
#include "kit/KitLayout.h"

#include <algorithm>

namespace nevo::kit {

ReaderPanesLayout readerPanesLayout(double width, double height, double listWidth) {
    ReaderPanesLayout layout;
    layout.sideBySide = width >= 560;
    if (layout.sideBySide) {
        layout.listWidth = std::min(0.42 * width, listWidth);
    } else {
        // A height of 500 gives 200; below 375 the list stays at 150.
        layout.listHeight = std::min(std::max(0.4 * height, 150.0), 300.0);
    }
    return layout;
}

PanelColumnsLayout panelColumnsLayout(double width, double leftWidth, bool leftWidthIncludesMargins,
                                      double minimumSideBySideWidth) {
    PanelColumnsLayout layout;
    layout.sideBySide = width >= minimumSideBySideWidth;
    if (layout.sideBySide) {
        // A leftWidth of 240 without margins becomes 272.
        const double wanted = leftWidthIncludesMargins ? leftWidth : leftWidth + 2 * kColumnPadding;
        layout.leftWidth = std::max(std::min(width * 0.5, wanted), 0.0);
        // The 1 is the rule between the columns: a width of 700 with 272 on the left leaves 427.
        // The floor of 0 keeps tiny widths from going negative.
        layout.rightWidth = std::max(width - layout.leftWidth - 1, 0.0);
    }
    return layout;
}

bool tableAndDetailSideBySide(double width, double minimumSideBySideWidth) {
    return width >= minimumSideBySideWidth;
}

bool createCardIsWide(double width) {
    return width == 0 || width >= 460;
}

double segmentWidth(double labelWidth, double controlHeight, bool tight) {
    const double minimum = tight ? controlHeight - 2 : controlHeight + 4;
    return std::max(labelWidth, minimum) + 4;
}

double stepperDecreased(double value, double lower, double step) {
    return std::max(lower, value - step);
}
double stepperIncreased(double value, double upper, double step) {
    return std::min(upper, value + step);
}
bool stepperCanDecrease(double value, double lower) {
    // A NaN value compares false and leaves the button enabled; stepperDecreased then returns the
    // lower bound.
    return !(value <= lower);
}
bool stepperCanIncrease(double value, double upper) {
    return !(value >= upper);
}

std::string exportResultFileName(const std::string& path) {
    // Trailing slashes go first, so "/out/run/" gives "run" instead of an empty name. A lone "/"
    // is kept here and yields an empty name.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.find_last_of('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string exportResultPlace(const std::string& copy) {
    if (copy.empty()) return "Kept in EEG Nevoscan\u2019s export storage. Show in Folder opens its folder.";
    return "Copy saved to " + copy + ". The original stays in EEG Nevoscan\u2019s export storage.";
}

}  // namespace nevo::kit
