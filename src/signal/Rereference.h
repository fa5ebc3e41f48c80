#pragma once

// The arithmetic of a change of reference: every trace minus the mean of all traces (common
// average, label suffix "-Avg") or minus the mean of chosen reference traces ("-Ref"). Pure:
// nothing throws, an operation that cannot run returns an empty list, and the input is never
// changed. Every produced trace is its input converted to microvolts with only `samples` and
// `label` replaced, so its identity key still finds the raw trace.

#include <string_view>
#include <vector>

#include "model/trace/SignalTrace.h"

namespace nevo {

// Empty with fewer than two traces, or when the traces cannot be converted to microvolts or do
// not share one sample grid.
std::vector<SignalTrace> commonAverageRereference(const std::vector<SignalTrace>& traces);

// Empty without reference traces, or when the traces and reference traces together cannot be
// converted or do not share one sample grid. The reference channels themselves are re-referenced
// too when they are among the traces.
std::vector<SignalTrace> rereferenceToMean(const std::vector<SignalTrace>& traces,
                                           const std::vector<SignalTrace>& referenceTraces);

// Each trace with `labelSuffix` appended and `reference` subtracted sample by sample; a trace
// whose sample count differs from the reference's gets no samples.
std::vector<SignalTrace> subtractReference(const std::vector<SignalTrace>& traces,
                                           const std::vector<double>& reference,
                                           std::string_view labelSuffix);

}  // namespace nevo
