#pragma once

// The scores of one ICA component (where its scalp pattern sits, how its power is spread over
// frequency, how it follows EOG and ECG channels) and the label they give it.

#include <span>
#include <string>
#include <vector>

#include "model/quality/ICADecomposition.h"

namespace nevo {

// The limits of the component labeller. The detail's rule rows read the same table, so what a
// component is measured against on screen is what labelled it.
struct ICALabelLimits {
    static constexpr double foreheadShare = 0.45;  // over it, with lowShareForEye, an eye
    static constexpr double lowShareForEye = 0.5;
    static constexpr double sideShare = 0.35;    // over it, with sideBalance, a lateral eye
    static constexpr double sideBalance = -0.5;  // under it
    static constexpr double lowShareForSideEye = 0.4;
    static constexpr double highShare = 0.45;  // over it, with the slope over slope, muscle
    static constexpr double slope = -0.5;
    static constexpr double linePeakRatio = 8;
    static constexpr double focality = 3;
    static constexpr double correlation = 0.6;  // EOG and ECG
};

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
