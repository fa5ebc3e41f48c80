#pragma once

// How the exported signal was prepared, as plain texts: the step and warning lines of a data
// source (from one exact saved run, or from the legacy texts stored with the source, whose retired
// methods are left out and replaced by one note), the order-keeping removal of repeated lines, and
// the status of each channel of a Research Handoff.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/engine/ResearchExportEngine.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/trace/SignalTrace.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view kRetiredHistoryNote =
    "Older ASR/ICA history is preserved so existing records remain readable. This app version does not "
    "generate, validate, or interpret ASR/ICA effects.";
inline constexpr std::string_view kRebuiltChannelDescription =
    "Marked bad, then rebuilt from the good channels around it (spherical splines) in the saved "
    "preprocessing run";

// Whether a legacy text names a retired method ("asr", "ica", "suggested bad", "drift score",
// "drift detection", "automatic bad"), in any letter case, also inside a word.
bool isRetiredHistoryText(std::string_view text);

// The run's step labels; without a run the legacy texts that are not retired, or only the note
// when every one was.
std::vector<std::string> preprocessingSteps(const PreprocessingRun* run,
                                            const std::vector<std::string>& legacy);
// The run's source warnings; without a run the legacy texts that are not retired, then the note
// when one was dropped, without repeats.
std::vector<std::string> preprocessingWarnings(const PreprocessingRun* run,
                                               const std::vector<std::string>& legacy);
// Each text once, at its first place (exact comparison).
std::vector<std::string> uniqueLines(const std::vector<std::string>& lines);

// Channel index to status: with a run (only for a processed source) the channels it rebuilt;
// without one the recording's bad-channel review (marked bad, suggested but undecided). Derived
// traces never get an entry; channels without one are "good" with no description.
std::map<std::int64_t, ChannelStatus> handoffChannelStatuses(const Recording& recording,
                                                             const std::vector<SignalTrace>& traces,
                                                             const PreprocessingRun* run);

}  // namespace nevo::ResearchExportEngine
