#pragma once

// The Aperiodic / Spectral Slope Analysis module's result: the straight-line (no-knee) fit of
// log10 power against log10 frequency of every channel of an already computed spectrum, over a
// chosen range. A knee request is recorded and answered with a warning. Never throws: a channel
// that can't be fitted contributes only its warning.

#include <vector>

#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/SignalTrace.h"

namespace nevo::AperiodicRunner {

inline constexpr std::string_view kAlgorithm = "Welch PSD + no-knee log-log linear aperiodic fit";

// `traces` serve only the unit provenance when the spectrum has none; their samples are not read.
AperiodicSpectralSlopeAnalysis compute(const Recording& recording, const PowerSpectrumAnalysis& spectrum,
                                       const std::vector<SignalTrace>& traces, bool usesKneeModel,
                                       const AnalysisDataSourceSnapshot& dataSource, double lowerHz,
                                       double upperHz);

}  // namespace nevo::AperiodicRunner
