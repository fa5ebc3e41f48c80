/*
 * Turns a sheet's size class or custom pair into the frame it gets in the workspace window.
 * sheetFrame asks resolve for the wanted size and then only shrinks it, while channelsSheetSize
 * builds a custom size from a channel count.
 */
#include "kit/KitSheetSize.h"

#include <algorithm>
#include <cmath>

#include "model/edf/EDFHeader.h"

namespace nevo::kit {

SheetExtent resolve(const MacSheetSize& size) {
    if (!size.sizeClass) return size.custom;
    switch (*size.sizeClass) {
        case MacSheetSizeClass::regular:
            return {620, 640};
        case MacSheetSizeClass::large:
            return {760, 700};
        case MacSheetSizeClass::page:
            return {980, 740};
        case MacSheetSizeClass::wide:
            return {1160, 740};
        case MacSheetSizeClass::dialog:
            return {740, 500};
        case MacSheetSizeClass::small:
            return {560, 500};
        case MacSheetSizeClass::compact:
            return {520, 400};
        case MacSheetSizeClass::files:
            return {600, 452};
    }
    return {620, 640};
}

SheetExtent sheetFrame(const MacSheetSize& size, SheetExtent window) {
    SheetExtent out = resolve(size);
    if (window.width > 0 && window.height > 0 && std::isfinite(window.width) &&
        std::isfinite(window.height)) {
        // A regular sheet, 620 wide, gets 580 in a window of 700 and 480 in one of 500, where the
        // lower bound takes over.
        out.width = std::min(out.width, std::max(window.width - 120, 480.0));
        out.height = std::min(out.height, std::max(window.height - 96, 400.0));
    }
    return out;
}

MacSheetSize channelsSheetSize(int calibratedChannels) {
    const int n = std::max(calibratedChannels, 1);
    // Dividing by 5.0 keeps the fraction for ceil: 26 channels need 6 rows, so 37 * 6 + 236 = 458.
    const double height = 37.0 * std::ceil(n / 5.0) + 236;
    return MacSheetSize::customSize(620, std::clamp(height, 400.0, 640.0));
}

int calibratedSignalCount(const EDFHeader& header) {
    return static_cast<int>(std::count_if(
        header.channels.begin(), header.channels.end(),
        [](const auto& channel) { return !channel.isAnnotationChannel && channel.hasValidCalibration(); }));
}

}  // namespace nevo::kit
