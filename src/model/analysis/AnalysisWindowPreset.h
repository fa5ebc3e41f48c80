#pragma once

// The window choices of the analysis pages. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

#include "base/EnumTable.h"

namespace nevo {

enum class AnalysisWindowPreset {
    currentVisible,
    fiveMinutes,
    tenMinutes,
    twentyMinutes,
    custom,
    fullRecording,
};

NEVO_ENUM_TEXTS(AnalysisWindowPreset, {AnalysisWindowPreset::currentVisible, "Current Visible Window"},
                {AnalysisWindowPreset::fiveMinutes, "5 minutes"},
                {AnalysisWindowPreset::tenMinutes, "10 minutes"},
                {AnalysisWindowPreset::twentyMinutes, "20 minutes"}, {AnalysisWindowPreset::custom, "Custom"},
                {AnalysisWindowPreset::fullRecording, "Full Recording"});
inline constexpr auto kAnalysisWindowPresetRawValues = enums::rawPairs<AnalysisWindowPreset>();

}  // namespace nevo
