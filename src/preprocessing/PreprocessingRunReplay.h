#pragma once

// A saved preprocessing run replayed on the raw traces of a window: bad channels removed or
// rebuilt, drift and filter settings applied, chosen ICA components removed when the run holds
// them, the reference changed. The run stores no processed samples; every processed signal (an
// analysis of a saved run, the viewer's cleaned window, a written copy) comes from here. Fields
// saved by older versions (artifact-subspace reconstruction, pre-1.2 ICA results) are history
// only: never applied, only noted. Nothing throws; the caller decides what an empty list means.

#include <string>
#include <string_view>
#include <vector>

#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/trace/SignalTrace.h"
#include "preprocessing/CleanedViewerWindow.h"

namespace nevo::PreprocessingRunReplay {

namespace texts {
inline constexpr std::string_view asrHistory =
    "Older ASR history is preserved so existing records remain readable. This app version does not generate, "
    "validate, or interpret ASR effects.";
inline constexpr std::string_view icaHistory =
    "This run holds ICA fields saved by a version before 1.2. They are kept so its history stays readable; "
    "they "
    "are not applied again and do not change the signal.";
inline constexpr std::string_view componentsNotRemoved =
    "The components were not removed: the channels they were found in are not all in this data.";
}  // namespace texts

struct Result {
    std::vector<SignalTrace> traces;
    std::vector<std::string> warnings;  // without repeats, first occurrence kept
};

// The run on one window's raw traces; `recording` gives the electrode layout for rebuilding.
// A run with `icaRemoval` takes applyWithICARemoval.
Result apply(const PreprocessingRun& run, const std::vector<SignalTrace>& rawTraces,
             const Recording& recording);
// The signal a run's filters need on each side of a stretch replayed on its own (a block of a
// written copy, a viewer window): 2 s, more for a slow high-pass, a running median or a narrow
// notch, at most 60 s.
double filterMarginSeconds(const PreprocessingRun& run);

// The steps a cleaned viewer window takes: the run checked against the recording, its margin and
// this replay.
CleanedWindowSteps cleanedWindowSteps();

Result applyWithICARemoval(const PreprocessingRun& run, const std::vector<SignalTrace>& rawTraces,
                           const Recording& recording);

}  // namespace nevo::PreprocessingRunReplay
