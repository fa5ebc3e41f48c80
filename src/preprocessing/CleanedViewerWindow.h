#pragma once

// The viewer's cleaned view of a window: the raw input channels of a saved preprocessing run are
// read with seconds of context on both sides, the run is replayed on them, its output channels
// are kept, the context is trimmed off again, the viewer's display filter is applied and the
// recorded pieces of the window are joined into one trace per channel. Nothing is written.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "base/Cancellation.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// A copy of the trace cut to [from, to): its start time, first sample index and requested times
// follow, its pieces are dropped. A trace without a positive rate comes back unchanged.
SignalTrace slicedTrace(const SignalTrace& trace, double from, double to);

// The steps of the run replay that the cleaned window uses.
struct CleanedWindowSteps {
    // The run checked against the recording; throws when it no longer matches. Absent: the run as is.
    std::function<PreprocessingRun(const PreprocessingRun&, const Recording&)> validatedForReplay;
    // Seconds of context the run's filters need; held between 2 and 60.
    std::function<double(const PreprocessingRun&)> contextSeconds;
    // The run applied to raw traces in microvolts (its warnings dropped). Required.
    std::function<std::vector<SignalTrace>(const PreprocessingRun&, const std::vector<SignalTrace>&,
                                           const Recording&)>
        replay;
    // Unfiltered traces of the channels as recorded over [start, start + duration). Absent: the
    // recording file's sample reader.
    std::function<std::vector<SignalTrace>(const std::vector<std::int64_t>& channels, double start,
                                           double duration, const CancellationToken& cancel)>
        loadRawWindow;
};

struct CleanedWindowRequest {
    Recording recording;
    std::filesystem::path fileURL;
    EDFHeader header;
    PreprocessingRun run;
    double start = 0;
    double duration = 0;
    std::optional<double> accessibleEnd;
    FilterSettings filter;
    bool keepingComponents = false;  // replay with no ICA component removed
};

// One trace per output channel of the run; empty when the window holds no recorded data.
// Throws the replay check's errors, ScientificSignalError (legacyRecipe for a run without an
// input contract, invalidGrid, the reader's and the conversion's errors) and CancelledError.
std::vector<SignalTrace> loadCleanedWindow(const CleanedWindowRequest& request,
                                           const CleanedWindowSteps& steps,
                                           const CancellationToken& cancel = {});

}  // namespace nevo
