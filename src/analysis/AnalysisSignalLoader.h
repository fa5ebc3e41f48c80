#pragma once

// The samples of one analysis window, for every consumer of analysis input: read from the
// recording's original samples (Raw) in microvolts with the recording's montage, or from exactly
// one saved preprocessing run. A processed source never falls back to Raw: a run that can't be
// resolved or can't deliver the requested outputs is an error. The viewer's display filter and
// downsampling never reach analysis input; the result only notes that they were ignored.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "base/Errors.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"
#include "signal/WaveformWindowCache.h"

namespace nevo {

// A processed data source that can't be used; nothing else was substituted.
class AnalysisDataSourceResolutionError : public UserFacingError {
public:
    enum class Code {
        missingPreprocessingRun,
    };
    explicit AnalysisDataSourceResolutionError(Code code);
    Code code() const { return code_; }

private:
    Code code_;
};

namespace AnalysisSignalLoader {

inline constexpr std::string_view kDisplayPreviewNote =
    "The active viewer filter/downsample is a display preview only and was ignored for this analysis; Raw "
    "uses "
    "native, unfiltered recorded samples. To analyse a formally prepared signal, save a Preprocess Signal "
    "run and "
    "select it as the data source. Current saved runs do not include formal resampling or the Viewer "
    "low-pass, "
    "band-pass, or notch options.";

struct LoadedWindow {
    std::vector<SignalTrace> traces;  // microvolts
    AnalysisDataSourceSnapshot dataSource;
    std::vector<std::string> warnings;
    FilterSettings effectiveFilterSettings;  // always the pass-through value
    // Every sample of `traces` was found finite in microvolts (a Raw window is refused otherwise;
    // a replayed run's outputs are not looked over).
    bool samplesChecked = false;
};

// The filter handed to the reader and reported as applied: no filter, no downsampling.
const FilterSettings& passThroughFilter();

// How the caller uses the samples of a Raw window, which decides what its load counts against
// the working-memory budget (WaveformWindowLoad). A processed source is replayed through its
// run's steps and always counts as read, filtered and drawn.
struct WindowMemory {
    WindowMemoryUse use = WindowMemoryUse::readFilterAndDraw;
    std::int64_t reservedBytes = 0;  // the caller's own results
};

// One window of `channelIndexes` over [start, start + duration). Throws the reader's errors
// (range, gap, memory limit, file), ScientificSignalError (unsupportedUnit, noVoltageChannels,
// missingInput when nothing could be read, legacyRecipe, invalidGrid),
// AnalysisDataSourceResolutionError for a processed source, and CancelledError. `source` reads
// the raw samples (the file through SignalDataReader unless given).
LoadedWindow loadWindow(const Recording& recording, const std::filesystem::path& fileURL,
                        const EDFHeader& header, const std::vector<std::int64_t>& channelIndexes,
                        double start, double duration, const std::optional<MontagePreset>& montage,
                        const FilterSettings& viewerFilter, const AnalysisDataSourceSnapshot& dataSource,
                        const PreprocessingRun* preprocessingRun, const CancellationToken& cancel = {},
                        const WaveformSampleSource& source = {}, const WindowMemory& memory = {});

}  // namespace AnalysisSignalLoader

}  // namespace nevo
