#pragma once

// The aperiodic ("1/f") fit of one channel's spectrum: a straight line in log-log coordinates
// over a frequency range, its quality, and the residual peaks that rise clearly above it. Only the
// no-knee model exists.

#include <optional>
#include <string>
#include <vector>

#include "model/analysis/AnalysisChannelMetadata.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

namespace aperiodicTexts {
inline constexpr std::string_view insufficientBins = "Insufficient frequency bins for spectral slope fit.";
inline constexpr std::string_view insufficientSpread = "Fit range has insufficient frequency spread.";
inline constexpr std::string_view poorFit = "Poor aperiodic fit quality; review fit range and residuals.";
inline constexpr std::string_view noResidualPeak =
    "No clear residual peak component found in the selected fit range.";
}  // namespace aperiodicTexts

// The metadata of a spectrum result, with `algorithmVersion` (the result's own when absent).
AnalysisChannelMetadata spectrumChannelMetadata(const PowerSpectrumChannelResult& result,
                                                const std::optional<std::string>& algorithmVersion);

// Highest amplitude first; equal amplitudes keep their order.
void sortResidualPeaks(std::vector<AperiodicResidualPeak>& peaks);

// At most five interior local maxima of the residuals above mean + max(sd, 0.05).
std::vector<AperiodicResidualPeak> aperiodicResidualPeaks(const std::vector<AperiodicFitPoint>& points);

struct AperiodicChannelOutcome {
    std::optional<AperiodicChannelResult> result;
    std::vector<std::string> warnings;  // the one reason when there is no result
};

AperiodicChannelOutcome fitAperiodicChannel(const PowerSpectrumChannelResult& spectrum, double lowerHz,
                                            double upperHz);

}  // namespace nevo
