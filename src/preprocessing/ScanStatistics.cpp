/*
 * Computes quantiles, medians, robust z-scores and spectrum sums without keeping any state. Both
 * medians filter out non-finite values and then share one sort and quantile step; the z-scores
 * take the median twice, first of the values and then of their distances from it.
 */
#include "preprocessing/ScanStatistics.h"

#include <algorithm>
#include <cmath>

namespace nevo::scanstats {

// `sorted` must be ascending and p between 0 and 1. For {1, 2, 4, 8} and p = 0.5 the position is
// 1.5, halfway between 2 and 4, which gives 3. The min() keeps p = 1 from reading past the end.
double sortedQuantile(std::span<const double> sorted, double p) {
    if (sorted.empty()) return 0;
    const auto n = sorted.size();
    const double x = static_cast<double>(n - 1) * p;
    const auto k = static_cast<std::size_t>(std::floor(x));
    const double t = x - static_cast<double>(k);
    return (1 - t) * sorted[k] + t * sorted[std::min(k + 1, n - 1)];
}

namespace {

double medianOfFinite(std::vector<double>& finite) {
    if (finite.empty()) return 0;
    std::sort(finite.begin(), finite.end());
    return sortedQuantile(finite, 0.5);
}

}  // namespace

double median(std::span<const double> values) {
    std::vector<double> finite;
    finite.reserve(values.size());
    // NaN has no place in the ordering std::sort relies on, so it must be removed before sorting.
    for (const double v : values)
        if (std::isfinite(v)) finite.push_back(v);
    return medianOfFinite(finite);
}

double median(std::span<const float> values) {
    std::vector<double> finite;
    finite.reserve(values.size());
    for (const float v : values)
        if (std::isfinite(v)) finite.push_back(static_cast<double>(v));
    return medianOfFinite(finite);
}

std::vector<double> robustZ(std::span<const double> values) {
    std::vector<double> out(values.size(), 0.0);
    if (values.empty()) return out;
    const double m = median(values);
    std::vector<double> deviations(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) deviations[i] = std::abs(values[i] - m);
    // The factor 1.4826 makes the median deviation comparable to a standard deviation for normally
    // distributed values.
    const double s = 1.4826 * median(deviations);
    // When more than half of the values are equal the scale is 0, and even an outlier scores 0:
    // {5, 5, 5, 9} gives four zeros.
    if (!(s > 1e-12)) return out;
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = (values[i] - m) / s;
    return out;
}

double bandSum(std::span<const double> spectrum, double binWidth, double low, double high) {
    if (spectrum.empty() || !(binWidth > 0)) return 0;
    // With bins 0.5 wide, 1 to 4 covers bins 2 to 8. The bounds stay doubles until they have been
    // compared, because a negative upper bound must not be cast to an unsigned index.
    const double first = std::max(0.0, std::ceil(low / binWidth));
    const double last = std::min(static_cast<double>(spectrum.size() - 1), std::floor(high / binWidth));
    if (!(first <= last)) return 0;
    double sum = 0;
    for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i)
        sum += spectrum[i];
    return sum;
}

}  // namespace nevo::scanstats
