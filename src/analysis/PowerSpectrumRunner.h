#pragma once

// The Power Spectral Analysis module's result: one spectrum per channel of a loaded window (or
// from Welch sums streamed over a long window), the channels' warnings under their labels, the
// summaries of the spectral parameters the channels used, and the montage, filter, data source
// and unit provenance. Never throws: a failure is a warning and a failed channel is left out.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/StreamingWelch.h"
#include "base/Cancellation.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo::PowerSpectrumRunner {

inline constexpr std::string_view kDisclaimer =
    "Power spectral analysis is for research signal inspection only. Results depend on EDF metadata, "
    "selected "
    "montage, preprocessing, and window settings. Not for diagnosis or clinical decision support.";

// Called with the number of channel results produced so far.
using Progress = std::function<void(std::int64_t)>;

// The spectra of traces held in memory. Cancellation stops before the next channel; the result
// then holds the channels finished so far.
PowerSpectrumAnalysis compute(const Recording& recording, const std::vector<SignalTrace>& traces,
                              const std::optional<MontagePreset>& montage,
                              const FilterSettings& filterSettings, PowerSpectrumAlgorithm algorithm,
                              PowerSpectrumOverlapOption overlap, PowerSpectrumSegmentStrategy strategy,
                              const AnalysisDataSourceSnapshot& dataSource, double startTime, double duration,
                              const Progress& progress = {}, const CancellationToken& cancel = {});

// The Welch result of sums accumulated chunk by chunk over a long window, channels in order.
PowerSpectrumAnalysis fromStreamedWelchSums(const Recording& recording, const StreamingWelchPlan& plan,
                                            const std::vector<StreamingWelchChannel>& channels,
                                            const std::optional<MontagePreset>& montage,
                                            const FilterSettings& filterSettings,
                                            PowerSpectrumOverlapOption overlap,
                                            PowerSpectrumSegmentStrategy strategy,
                                            const AnalysisDataSourceSnapshot& dataSource, double startTime,
                                            double duration);

}  // namespace nevo::PowerSpectrumRunner
