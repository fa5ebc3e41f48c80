#pragma once

// Robust statistics shared by the bad-channel and bad-stretch scans.

#include <span>
#include <vector>

namespace nevo::scanstats {

// Quantile of an ascending list at fraction p, interpolating between neighbours; 0 when empty.
double sortedQuantile(std::span<const double> sorted, double p);

// Median of the finite values; 0 when there are none.
double median(std::span<const double> values);
double median(std::span<const float> values);

// (v - median) / (1.4826 * median absolute deviation) for every value; all 0 when that scale is
// at most 1e-12. Non-finite values stay non-finite and take no part in the median or the scale.
std::vector<double> robustZ(std::span<const double> values);

// Sum of the spectrum bins from ceil(low / binWidth) to floor(high / binWidth), both included and
// clamped to the spectrum; 0 when the range is empty.
double bandSum(std::span<const double> spectrum, double binWidth, double low, double high);

}  // namespace nevo::scanstats
