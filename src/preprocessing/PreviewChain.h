#pragma once

// The signal transforms of a preprocessing run on a window already in memory. Stage 1 removes
// drift and filters (linear, quadratic or running-median detrend, a first-order high-pass and a
// zero-phase line-noise notch); stage 2 changes the reference (keep, common average, or the mean
// of chosen channels), optionally keeping rebuilt channels out of the reference while still
// re-referencing them. Every stage returns the traces it was given, the traces it produced (none
// when it can't), their comparison and its warnings. Pure; nothing throws.

#include <array>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "model/preprocessing/PreprocessingPreviewResult.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

namespace previewTexts {
inline constexpr std::string_view infraslow =
    "Infraslow power is valid only with true DC-coupled recordings. High-pass filtering, detrending, or "
    "baseline-style operations may change infraslow power. Use Raw or an Infraslow-safe preparation run when "
    "inspecting infraslow activity.";
inline constexpr std::string_view ambiguousExclusions =
    "Legacy reference exclusions have ambiguous channel names. Review and select channels by identity before "
    "applying a new reference.";
inline constexpr std::string_view referenceUnavailable =
    "Reference unavailable: all inputs require compatible voltage units and identical sample grids.";
inline constexpr std::string_view referenceChannelMissing =
    "Reference unavailable: a required reference channel is missing or excluded. The selected reference set "
    "was "
    "not changed.";
inline constexpr std::string_view rereferenced =
    "Re-reference can change PSD, band power, connectivity, and scalp "
    "topography.";
}  // namespace previewTexts

// ---- stage 1 -------------------------------------------------------------------------------

PreprocessingPreviewResult applyDetrendAndFilters(const std::vector<SignalTrace>& traces,
                                                  const DriftDetrendSettings& settings);
// The processed traces; the label of every non-empty trace a requested notch skipped is appended
// to `notchSkippedLabels`.
std::vector<SignalTrace> detrendAndFilter(const std::vector<SignalTrace>& traces,
                                          const DriftDetrendSettings& settings,
                                          std::vector<std::string>& notchSkippedLabels);
std::string notchNotAppliedWarning(const std::vector<std::string>& labels, double notchHz);

// Non-finite samples become 0 wherever a trend is removed.
std::vector<double> linearDetrend(std::span<const double> samples, double sampleRate);
std::vector<double> polynomialDetrend(std::span<const double> samples, std::int64_t order, double sampleRate);
// Each sample minus the median of the finite samples within ±h of it, h = round(fs w / 2) (at
// least 1 when below 2), in O(n log n).
std::vector<double> movingMedianDetrend(std::span<const double> samples, double sampleRate,
                                        double windowSeconds);

struct Line {
    double intercept = 0;
    double slope = 0;
};
// Least squares over (t, x) points; flat at the mean x when the t values have no spread.
Line leastSquaresLine(std::span<const std::pair<double, double>> points);
// Gauss-Jordan with partial pivoting; nothing when a pivot is 1e-12 or smaller.
std::optional<std::vector<double>> solveLinearSystem(std::vector<std::vector<double>> matrix,
                                                     std::vector<double> rhs);
// The median of the finite values (mean of the middle two for an even count); 0 for none.
double finiteMedian(std::vector<double> values);

using Biquad = std::array<double, 3>;  // b0 b1 b2, or 1 a1 a2 (the leading 1 is not read)
// Forward and backward through one second-order section with odd-reflection padding and
// steady-state initial conditions (SciPy's filtfilt with that padlen).
std::vector<double> zeroPhaseFilter(std::span<const double> samples, const Biquad& b, const Biquad& a,
                                    std::int64_t padLength);
// Where the section's impulse response falls below 0.001 of its largest magnitude, searched in
// blocks of 1000 samples up to `maximum`.
std::int64_t impulseSettlingLength(const Biquad& b, const Biquad& a, std::int64_t maximum);
std::array<double, 2> steadyStateInitialConditions(const Biquad& b, const Biquad& a);
// Transposed direct form II.
std::vector<double> biquadFilter(std::span<const double> samples, const Biquad& b, const Biquad& a,
                                 std::array<double, 2> initialState);
// The second-order notch at f0 with -3 dB bandwidth w0 / Q (w0 = 2 f0 / fs): b, a.
std::pair<Biquad, Biquad> notchDesign(double notchHz, double q, double sampleRate);

// ---- stage 2 -------------------------------------------------------------------------------

PreprocessingPreviewResult previewRereference(const std::vector<SignalTrace>& traces,
                                              const PreprocessingReferenceSettings& settings);
// Channels in `keptOut` (rebuilt by interpolation) receive the reference but do not form it, and
// keep their labels.
PreprocessingPreviewResult previewRereference(const std::vector<SignalTrace>& traces,
                                              const PreprocessingReferenceSettings& settings,
                                              const std::set<std::int64_t>& keptOut);

}  // namespace nevo
