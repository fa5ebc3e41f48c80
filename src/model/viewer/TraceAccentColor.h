#pragma once

// The row colour choices of the viewer. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

namespace nevo {

enum class TraceAccentColor {
    blue,
    orange,
    green,
    purple,
    red,
    teal,
};

inline constexpr std::array<std::pair<TraceAccentColor, std::string_view>, 6> kTraceAccentColorRawValues = {{
    {TraceAccentColor::blue, "Blue"},
    {TraceAccentColor::orange, "Orange"},
    {TraceAccentColor::green, "Green"},
    {TraceAccentColor::purple, "Purple"},
    {TraceAccentColor::red, "Red"},
    {TraceAccentColor::teal, "Teal"},
}};

inline std::string_view toRaw(TraceAccentColor value) {
    for (const auto& [c, raw] : kTraceAccentColorRawValues)
        if (c == value) return raw;
    return kTraceAccentColorRawValues.front().second;
}

inline bool fromRaw(std::string_view raw, TraceAccentColor& value) {
    for (const auto& [c, text] : kTraceAccentColorRawValues) {
        if (text == raw) {
            value = c;
            return true;
        }
    }
    return false;
}

}  // namespace nevo
