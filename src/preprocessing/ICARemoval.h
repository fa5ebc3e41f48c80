#pragma once

// Removing chosen ICA components from traces: the decomposition's channels, put on their common
// average, are multiplied by the cleaning matrix I - sum over the removed components of the
// component's mixing column times its unmixing row. Channels outside the decomposition are left
// alone. Works on copies; a damaged decomposition (matrices of the wrong shape) is never applied.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "model/quality/ICADecomposition.h"
#include "model/quality/ChannelReviews.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// n by n, row-major, n = the decomposition's channels. Indexes outside the components are skipped;
// the identity when the decomposition does not have the shapes of a fit.
std::vector<double> icaCleaningMatrix(const ICADecomposition& decomposition,
                                      const std::set<std::int64_t>& removing);

// The traces with the decomposition's channels cleaned (the first trace of each channel index),
// or nothing when the removal cannot be applied: a channel of the decomposition is missing, it
// lists no channels or has matrices of the wrong shape, or those traces are empty or differ in
// length or sample rate.
std::optional<std::vector<SignalTrace>> icaCleanedTraces(const PreprocessingICARemoval& removal,
                                                         std::vector<SignalTrace> traces);

}  // namespace nevo
