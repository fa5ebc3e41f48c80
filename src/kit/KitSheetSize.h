#pragma once

// The size of a workspace sheet: a size class (or a custom pair) shrunk to fit the workspace
// window, never below the window allowance of 480 x 400 (a smaller request is never enlarged).

#include <optional>
#include <string_view>

#include "base/EnumTable.h"

namespace nevo {
struct EDFHeader;
}

namespace nevo::kit {

enum class MacSheetSizeClass { regular, large, page, wide, dialog, small, compact, files };
NEVO_ENUM_TEXTS(MacSheetSizeClass, {MacSheetSizeClass::regular, "regular"},
                {MacSheetSizeClass::large, "large"}, {MacSheetSizeClass::page, "page"},
                {MacSheetSizeClass::wide, "wide"}, {MacSheetSizeClass::dialog, "dialog"},
                {MacSheetSizeClass::small, "small"}, {MacSheetSizeClass::compact, "compact"},
                {MacSheetSizeClass::files, "files"});

struct SheetExtent {
    double width = 0;
    double height = 0;
    bool operator==(const SheetExtent&) const = default;
};

// A size class, or a custom width and height.
struct MacSheetSize {
    std::optional<MacSheetSizeClass> sizeClass;  // none: custom
    SheetExtent custom;

    static MacSheetSize of(MacSheetSizeClass c) { return {c, {}}; }
    static MacSheetSize customSize(double width, double height) { return {std::nullopt, {width, height}}; }
    bool operator==(const MacSheetSize&) const = default;
};

// The preset of a size class, or the custom pair.
SheetExtent resolve(const MacSheetSize& size);

// The frame a sheet's content gets in a window whose content is `window` (0 x 0, or either
// component 0: not laid out yet, the preset holds).
SheetExtent sheetFrame(const MacSheetSize& size, SheetExtent window);

// The channels sheet of the recording column: 620 wide, 37 x ceil(n / 5) + 236 tall kept within
// 400...640, n the calibrated signal channels (at least 1).
MacSheetSize channelsSheetSize(int calibratedChannels);
// The signal channels of a header with a valid calibration (annotation channels left out).
int calibratedSignalCount(const EDFHeader& header);

}  // namespace nevo::kit
