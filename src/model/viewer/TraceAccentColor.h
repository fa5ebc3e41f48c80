#pragma once

// The row colour choices of the viewer. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

#include "base/EnumTable.h"

namespace nevo {

enum class TraceAccentColor {
    blue,
    orange,
    green,
    purple,
    red,
    teal,
};

NEVO_ENUM_TEXTS(TraceAccentColor, {TraceAccentColor::blue, "Blue"}, {TraceAccentColor::orange, "Orange"},
                {TraceAccentColor::green, "Green"}, {TraceAccentColor::purple, "Purple"},
                {TraceAccentColor::red, "Red"}, {TraceAccentColor::teal, "Teal"});
inline constexpr auto kTraceAccentColorRawValues = enums::rawPairs<TraceAccentColor>();

}  // namespace nevo
