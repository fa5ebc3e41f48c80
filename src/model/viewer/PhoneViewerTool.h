#pragma once

// The tools of the compact viewer's tool rail, in rail order. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

namespace nevo {

enum class PhoneViewerTool {
    annotate,
    draw,
    channels,
    montage,
    electrodes,
    measure,
};

inline constexpr std::array<std::pair<PhoneViewerTool, std::string_view>, 6> kPhoneViewerToolRawValues = {{
    {PhoneViewerTool::annotate, "annotate"},
    {PhoneViewerTool::draw, "draw"},
    {PhoneViewerTool::channels, "channels"},
    {PhoneViewerTool::montage, "montage"},
    {PhoneViewerTool::electrodes, "electrodes"},
    {PhoneViewerTool::measure, "measure"},
}};

inline std::string_view toRaw(PhoneViewerTool value) {
    for (const auto& [c, raw] : kPhoneViewerToolRawValues)
        if (c == value) return raw;
    return kPhoneViewerToolRawValues.front().second;
}

inline bool fromRaw(std::string_view raw, PhoneViewerTool& value) {
    for (const auto& [c, text] : kPhoneViewerToolRawValues) {
        if (text == raw) {
            value = c;
            return true;
        }
    }
    return false;
}

}  // namespace nevo
