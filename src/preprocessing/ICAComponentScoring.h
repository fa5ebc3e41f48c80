#pragma once

// The scores of one ICA component (where its scalp pattern sits, how its power is spread over
// frequency, how it follows EOG and ECG channels) and the label they give it.

#include <span>
#include <string>
#include <vector>

#include "model/quality/ICADecomposition.h"

namespace nevo {

// Averaged power spectrum of a component course: bins j = 0 .. n/2 at j * binSpacing Hz, each
// the mean over half-overlapping periodic-Hann segments of |2 X_j|^2. Empty when the transform
// cannot be made.
struct ICAComponentSpectrum {
    std::vector<double> power;
    double binSpacing = 0;
};
ICAComponentSpectrum icaComponentSpectrum(std::span<const float> signal, double sampleRate);

// `mixing`: the component's weight on each fit channel, in the order of `labels`. `course`: its
// activation at `sampleRate`; the EOG and ECG traces run over the same samples (either may be empty).
ICAComponentScores scoreICAComponent(std::span<const double> mixing, std::span<const std::string> labels,
                                     std::span<const float> course,
                                     const std::vector<std::vector<float>>& eogTraces,
                                     const std::vector<std::vector<float>>& ecgTraces, double sampleRate);

}  // namespace nevo
