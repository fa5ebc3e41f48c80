#pragma once

// The frozen input of a saved preprocessing run: building it once when the run is saved, and the
// check every consumer makes before it replays the run, so that a recording whose channels or
// units changed since is refused instead of being replayed on something else.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/preprocessing/PreprocessingInputContract.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/recording/Recording.h"

namespace nevo {

// The identifier of the one input rule current runs are frozen with.
inline constexpr std::string_view kFixedReferenceInputAlgorithm = "native-psd-fixed-reference-v1";

// The contract of a new run. Inputs are taken without repeats, ascending; the reference is none
// (no settings, keep current), the kept inputs (common average) or the settings' own channels;
// the outputs are the kept inputs and the rebuilt ones (excluded inputs that are interpolated),
// ascending; every given excluded index is kept, also one that is no input; the units are those
// of the recording's channels that are inputs. Never fails.
PreprocessingInputContract fixedReferenceInputContract(
    const std::vector<std::int64_t>& inputChannelIndexes,
    const std::vector<std::int64_t>& excludedChannelIndexes,
    const std::optional<PreprocessingReferenceSettings>& reference, const Recording& recording,
    const std::vector<std::int64_t>& interpolatedChannelIndexes);

// A copy of `run`, unchanged, when the recording still provides what its contract froze. Throws
// ScientificSignalError, the first failing check in this order: legacyRecipe (no contract of
// schema 1, history-only ASR or ICA results, or a processed source); missingInput when a frozen
// input is no longer a signal channel of the recording, when a reference channel is no input or
// is excluded, or when a re-referencing run has an empty reference set; invalidGrid when the
// kept inputs of a re-referencing run do not share one sample rate; per input in recording
// order, unsupportedUnit for a unit without microvolt factor and missingInput when its unit is
// not exactly the frozen one.
PreprocessingRun requireReplayableRun(const PreprocessingRun& run, const Recording& recording);

}  // namespace nevo
