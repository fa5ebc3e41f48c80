#pragma once

// The two sentences every panel shows for a chosen saved preprocessing run that no longer exists:
// the caution beside the source, and why the action is blocked (the panels never fall back to Raw).

#include <string_view>

namespace nevo::exportpanels::texts {

inline constexpr std::string_view unavailableRunCaution =
    "The selected preprocessing run is unavailable. Choose Raw | Original Recording Data or another Saved "
    "Preprocessing Run; EEG Nevoscan will not switch sources automatically.";
inline constexpr std::string_view missingPreprocessingRun =
    "The exact preprocessing run is unavailable. Raw was not substituted.";

}  // namespace nevo::exportpanels::texts
