#pragma once

// The short parameter summaries every analysis result stores (rates, montage and reference,
// segment and FFT lengths, overlap, taper, resolution) and the order-keeping de-duplication of
// warning lists. All follow one pattern: distinct sorted values; "Unavailable" (or the caller's
// fallback) for none, the value for one, "Mixed: " and the values joined with ", " for several.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis/PowerSpectrumRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

inline constexpr std::string_view kUnavailableSummary = "Unavailable";

// "256 Hz" for a whole rate, else "%.2f Hz" ("250.50 Hz").
std::string sampleRateText(double rate);
// Finite values rounded to 0.001 (halves away from zero), distinct, ascending.
std::vector<double> distinctRoundedValues(std::span<const double> values);
// Over the traces' finite rates.
std::string sampleRateSummaryText(const std::vector<SignalTrace>& traces);
// As sampleRateSummaryText, but a non-finite rate counts as 0.
std::string traceSampleRateSummaryText(const std::vector<SignalTrace>& traces);
std::string montageReferenceStateText(const Recording& recording,
                                      const std::optional<MontagePreset>& montage);
// "512 samples", "Mixed: 256, 512 samples", or the fallback.
std::string integerSummary(std::span<const std::int64_t> values, std::string_view unit,
                           std::string_view fallback);
// "50% (256 samples)"; without an option (single-FFT results) the bare integer summary.
std::string overlapSummaryText(std::span<const std::int64_t> overlaps,
                               std::optional<PowerSpectrumOverlapOption> option);
std::string fixedOverlapSummaryText(std::span<const std::int64_t> overlaps,
                                    PowerSpectrumOverlapOption option);
// A bin spacing with nine decimals, the digits the exports' frequency_resolution_hz cells carry
// ("0.001525879"); a rounded value would misstate the spacing of fine spectra.
std::string resolutionText(double value);
// Over the finite spacings, distinct by their text: "0.390625000 Hz", "Mixed: 0.25…, 0.5… Hz".
std::string resolutionSummary(std::span<const double> values, std::string_view unit,
                              std::string_view fallback);
std::string distinctTextSummary(std::span<const std::string> values, std::string_view fallback);
std::string distinctNonEmptyTextSummary(std::span<const std::string> values, std::string_view fallback);
// The list without repeats, first occurrences in order.
std::vector<std::string> uniquedStrings(std::span<const std::string> values);

}  // namespace nevo
