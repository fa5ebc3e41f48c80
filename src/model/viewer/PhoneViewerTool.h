#pragma once

// The tools of the compact viewer's tool rail, in rail order. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

#include "base/EnumTable.h"

namespace nevo {

enum class PhoneViewerTool {
    annotate,
    draw,
    channels,
    montage,
    electrodes,
    measure,
};

NEVO_ENUM_TEXTS(PhoneViewerTool, {PhoneViewerTool::annotate, "annotate"}, {PhoneViewerTool::draw, "draw"},
                {PhoneViewerTool::channels, "channels"}, {PhoneViewerTool::montage, "montage"},
                {PhoneViewerTool::electrodes, "electrodes"}, {PhoneViewerTool::measure, "measure"});
inline constexpr auto kPhoneViewerToolRawValues = enums::rawPairs<PhoneViewerTool>();

}  // namespace nevo
