#pragma once

// The window choices of the analysis pages. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

namespace nevo {

enum class AnalysisWindowPreset {
    currentVisible,
    fiveMinutes,
    tenMinutes,
    twentyMinutes,
    custom,
    fullRecording,
};

inline constexpr std::array<std::pair<AnalysisWindowPreset, std::string_view>, 6>
    kAnalysisWindowPresetRawValues = {{
        {AnalysisWindowPreset::currentVisible, "Current Visible Window"},
        {AnalysisWindowPreset::fiveMinutes, "5 minutes"},
        {AnalysisWindowPreset::tenMinutes, "10 minutes"},
        {AnalysisWindowPreset::twentyMinutes, "20 minutes"},
        {AnalysisWindowPreset::custom, "Custom"},
        {AnalysisWindowPreset::fullRecording, "Full Recording"},
    }};

inline std::string_view toRaw(AnalysisWindowPreset value) {
    for (const auto& [c, raw] : kAnalysisWindowPresetRawValues)
        if (c == value) return raw;
    return kAnalysisWindowPresetRawValues.front().second;
}

inline bool fromRaw(std::string_view raw, AnalysisWindowPreset& value) {
    for (const auto& [c, text] : kAnalysisWindowPresetRawValues) {
        if (text == raw) {
            value = c;
            return true;
        }
    }
    return false;
}

}  // namespace nevo
