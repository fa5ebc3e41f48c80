#pragma once

// The two ways a Recording Overview is computed: streamed from the recording file chunk by
// chunk within a working-memory budget (never holding the whole range, no window reaching across
// a gap or a left-out data record), or from traces already loaded in full as one stretch.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/AnalysisStreamingDrivers.h"
#include "base/Cancellation.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "model/edf/EDFHeader.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"
#include "signal/WaveformWindowCache.h"

namespace nevo::RecordingOverviewComputation {

// (completed windows, total windows); called from the computation's own thread.
using Progress = std::function<void(std::int64_t, std::int64_t)>;

struct StreamedRequest {
    std::vector<std::int64_t> readChannelIndexes;  // as the loader takes them
    std::optional<MontagePreset> montage;
    FilterSettings filterSettings;
    double startTime = 0;
    double duration = 0;
    double lowFrequencyHz = 0;
    double highFrequencyHz = 0;
    // Traces of other channels that a read returns are not analysed (all when none is kept).
    std::set<std::int64_t> analysedChannelIndexes;
    std::int64_t memoryBudgetBytes = AnalysisStreaming::kModuleBudgetBytes;
};

// Throws RecordingOverviewError, ScientificSignalError (resourceLimit, invalidGrid, the loader's),
// the loader's other errors and CancelledError (before every chunk, between traces, before the
// result is assembled). `source` reads the raw samples (the file when not given).
AnalysisStreaming::Result<RecordingOverviewAnalysis> computeStreamed(
    const EDFHeader& header, const Recording& recording, const std::filesystem::path& fileURL,
    const StreamedRequest& request, const Progress& progress = {}, const CancellationToken& cancel = {},
    const WaveformSampleSource& source = {});

// The overview of traces held in full (one continuous stretch each, equal lengths); chunk count 1.
RecordingOverviewAnalysis computeLoaded(const Recording& recording, const std::vector<SignalTrace>& traces,
                                        const std::optional<MontagePreset>& montage,
                                        const AnalysisDataSourceSnapshot& dataSource,
                                        const std::vector<std::string>& warnings, double startTime,
                                        double duration, double lowFrequencyHz, double highFrequencyHz,
                                        const CancellationToken& cancel = {});

}  // namespace nevo::RecordingOverviewComputation
