/*
 * Subtracts a reference signal from traces, either one given by the caller or a mean computed
 * here. The two mean-based functions first convert to microvolts and require a common grid, then
 * average and subtract in place on their own copies. They return no traces when those checks fail.
 * subtractReference skips both steps and works on the values as given.
 */
#include "signal/Rereference.h"

#include <optional>

#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

// Microvolt traces on one grid, or nothing when conversion or the grid check refuses them.
std::optional<std::vector<SignalTrace>> convertedOnCommonGrid(const std::vector<SignalTrace>& traces) {
    try {
        // The converted copies are what the grid check sees, and also what the callers then
        // average and modify; the input stays untouched.
        std::vector<SignalTrace> converted = normalizeTracesToMicrovolts(traces);
        requireCommonGrid(converted);
        return converted;
    } catch (const ScientificSignalError&) {
        return std::nullopt;
    }
}

// The sample-by-sample mean of traces of equal length (at least one trace). Sums are taken in
// trace order for every sample position.
std::vector<double> sampleMean(const std::vector<SignalTrace>::const_iterator begin,
                               const std::vector<SignalTrace>::const_iterator end) {
    const std::size_t length = begin->samples.size();
    std::vector<double> mean(length, 0.0);
    // Advanced together with the iterator, so it ends as the number of traces. Samples 2, 4 and 9
    // at one position sum to 15 and give 5; an empty range is not allowed, as the first trace sets
    // the length.
    double count = 0;
    for (auto it = begin; it != end; ++it, ++count) {
        const double* samples = it->samples.data();
        for (std::size_t i = 0; i < length; ++i) mean[i] += samples[i];
    }
    for (std::size_t i = 0; i < length; ++i) mean[i] /= count;
    return mean;
}

// subtractReference on traces the caller owns (the converted copies), without copying them again.
void subtractReferenceInPlace(std::vector<SignalTrace>& traces, const std::vector<double>& reference,
                              std::string_view labelSuffix) {
    for (SignalTrace& trace : traces) {
        trace.label += labelSuffix;
        // The suffix is added before this test, so a trace of another length is still relabelled
        // but ends up without samples.
        if (trace.samples.size() != reference.size()) {
            trace.samples.clear();
            continue;
        }
        double* samples = trace.samples.data();
        const double* ref = reference.data();
        for (std::size_t i = 0; i < reference.size(); ++i) samples[i] -= ref[i];
    }
}

}  // namespace

std::vector<SignalTrace> subtractReference(const std::vector<SignalTrace>& traces,
                                           const std::vector<double>& reference,
                                           std::string_view labelSuffix) {
    std::vector<SignalTrace> out = traces;
    subtractReferenceInPlace(out, reference, labelSuffix);
    return out;
}

std::vector<SignalTrace> commonAverageRereference(const std::vector<SignalTrace>& traces) {
    // The average of a single trace is the trace itself, and subtracting it would leave only
    // zeros.
    if (traces.size() < 2) return {};
    auto converted = convertedOnCommonGrid(traces);
    if (!converted) return {};
    const std::vector<double> reference = sampleMean(converted->begin(), converted->end());
    subtractReferenceInPlace(*converted, reference, "-Avg");
    // The move is needed because the vector sits inside an optional; returning it plainly would
    // copy all the samples.
    return std::move(*converted);
}

std::vector<SignalTrace> rereferenceToMean(const std::vector<SignalTrace>& traces,
                                           const std::vector<SignalTrace>& referenceTraces) {
    // Without reference traces there is no first trace to take a length from and nothing to divide
    // by.
    if (referenceTraces.empty()) return {};
    std::vector<SignalTrace> all;
    all.reserve(traces.size() + referenceTraces.size());
    all.insert(all.end(), traces.begin(), traces.end());
    all.insert(all.end(), referenceTraces.begin(), referenceTraces.end());
    // Both groups are converted and checked as one list, so a reference on another grid refuses
    // the whole request. Traces come first, which is what makes the split below valid.
    auto converted = convertedOnCommonGrid(all);
    if (!converted) return {};
    const auto split = converted->begin() + static_cast<std::ptrdiff_t>(traces.size());
    // The mean must be taken before the erase, which destroys the reference traces and invalidates
    // the split. With 3 traces and 2 references, the split is at position 3 and the mean covers
    // the last 2.
    const std::vector<double> reference = sampleMean(split, converted->end());
    converted->erase(split, converted->end());
    subtractReferenceInPlace(*converted, reference, "-Ref");
    return std::move(*converted);
}

}  // namespace nevo
