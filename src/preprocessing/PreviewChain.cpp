/*
 * Runs the two preview stages of preprocessing: detrending with filters, then re-referencing.
 * applyDetrendAndFilters sends each trace through detrendAndFilter, which calls one of the
 * detrenders, the high-pass and a zero-phase notch in that order. previewRereference works across
 * channels, and its overload with keptOut runs it without the rebuilt channels and then subtracts
 * the same reference from them. Both stages leave their input untouched and return before and
 * after traces with a comparison and warnings. A reference that cannot be formed is reported as a
 * result without after traces plus a warning, not as an exception.
 */
#include "preprocessing/PreviewChain.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "base/Text.h"
#include "model/common/ModelTexts.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/PreviewComparison.h"
#include "signal/DisplayFilter.h"
#include "signal/Rereference.h"

namespace nevo {

namespace {

// Upper limit in samples for the search for the notch's settling length, which becomes its
// padding.
constexpr std::int64_t kNotchPadMaximum = 100000;
constexpr std::size_t kNotchWarningLabels = 6;

// Pairs each finite sample with its time in seconds. Gaps are skipped but keep their place in
// time: at 100 Hz, index 3 stays at 0.03 s even if index 2 is missing. A sample rate that is zero,
// negative or NaN gives no points.
std::vector<std::pair<double, double>> finitePoints(std::span<const double> samples, double fs) {
    std::vector<std::pair<double, double>> points;
    if (!(fs > 0)) return points;
    points.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::isfinite(samples[i])) points.emplace_back(static_cast<double>(i) / fs, samples[i]);
    return points;
}

std::vector<double> copyOf(std::span<const double> samples) {
    return {samples.begin(), samples.end()};
}

// A running k-th smallest over a window that grows and shrinks: counts per rank in a Fenwick tree
// over the finite samples sorted once, so each step costs O(log n) and nothing is allocated per
// sample.
class RankCounter {
public:
    // Sorts the finite samples once and gives each its own rank. Equal values get different ranks,
    // so removing one of them from the window later takes out exactly that sample. Non-finite
    // samples keep rank -1.
    explicit RankCounter(std::span<const double> samples) : rankOf_(samples.size(), -1) {
        std::vector<std::size_t> order;
        order.reserve(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (std::isfinite(samples[i])) order.push_back(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return samples[a] < samples[b]; });
        sorted_.reserve(order.size());
        for (std::size_t r = 0; r < order.size(); ++r) {
            rankOf_[order[r]] = static_cast<std::int64_t>(r);
            sorted_.push_back(samples[order[r]]);
        }
        // The tree counts from 1, so slot 0 stays unused and the size is one more than the number
        // of ranks.
        tree_.assign(sorted_.size() + 1, 0);
        // Leaves step_ at the largest power of two not above the number of samples, the first
        // stride of the search in kth. Five samples give 4; an empty input leaves 1.
        for (step_ = 1; step_ * 2 <= sorted_.size(); step_ *= 2) {
        }
    }

    // delta is +1 when a sample enters the window and -1 when it leaves. Each entry must be
    // matched by at most one exit, or the counts would go negative and kth would mislead.
    void add(std::size_t sample, int delta) {
        const std::int64_t r = rankOf_[sample];
        if (r < 0) return;
        count_ += delta;
        // i & (~i + 1) is the lowest set bit, so each step goes to the next node covering this
        // rank: from 6 to 8, then 16.
        for (std::size_t i = static_cast<std::size_t>(r) + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += delta;
    }

    // An empty window gives 0. An even count averages the two middle values: with 4 samples
    // counted, ranks 2 and 3.
    double median() const {
        if (count_ == 0) return 0;
        if (count_ % 2 == 1) return kth((count_ + 1) / 2);
        return (kth(count_ / 2) + kth(count_ / 2 + 1)) / 2;
    }

private:
    // The value of 1-based rank k among the counted samples.
    double kth(std::int64_t k) const {
        // Descends the tree by halving strides, skipping a block while it holds fewer than k
        // samples. With 10, 20, 30 all counted and k = 3, stride 2 skips two samples and leaves k
        // = 1, stride 1 does not move, and sorted_[2] is 30. k must lie between 1 and count_.
        std::size_t pos = 0;
        for (std::size_t s = step_; s > 0; s /= 2)
            if (pos + s < tree_.size() && tree_[pos + s] < k) {
                pos += s;
                k -= tree_[pos];
            }
        return sorted_[pos];
    }

    // Rank of each sample by its position in the input, or -1 when it is not finite.
    std::vector<std::int64_t> rankOf_;
    std::vector<double> sorted_;
    // Fenwick tree over ranks: each node holds how many samples in its range are in the window
    // now.
    std::vector<std::int64_t> tree_;
    std::size_t step_ = 1;
    // Number of finite samples in the window, kept beside the tree so median need not sum it.
    std::int64_t count_ = 0;
};

// The root locale makes the result independent of the system language, so labels match the same
// way on each machine.
std::string lowercased(const std::string& label) {
    icu::UnicodeString u = text::unicode(label);
    u.toLower(icu::Locale::getRoot());
    return text::utf8(u);
}

// The result for a reference that could not be formed: the input as before traces, no after
// traces, and one warning. Callers recognise it by the empty afterTraces.
PreprocessingPreviewResult noOutput(const std::vector<SignalTrace>& traces, std::string_view warning) {
    PreprocessingPreviewResult r;
    r.beforeTraces = traces;
    r.comparison = previewComparison(traces, {});
    r.warnings = {std::string(warning)};
    return r;
}

// Turns a conversion failure into an empty optional, so callers can choose their own warning or
// fallback.
std::optional<std::vector<SignalTrace>> normalized(const std::vector<SignalTrace>& traces) {
    try {
        return normalizeTracesToMicrovolts(traces);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// ---- detrending -------------------------------------------------------------------------------

Line leastSquaresLine(std::span<const std::pair<double, double>> points) {
    // Needs at least one point, as the means divide by the count. For the points (0, 1) and (1, 3)
    // the means are 0.5 and 2, sxx is 0.5 and sxy is 1, which gives slope 2 and intercept 1.
    const double n = static_cast<double>(points.size());
    double tMean = 0;
    double xMean = 0;
    for (const auto& [t, x] : points) {
        tMean += t;
        xMean += x;
    }
    tMean /= n;
    xMean /= n;
    double sxx = 0;
    double sxy = 0;
    for (const auto& [t, x] : points) {
        sxx += (t - tMean) * (t - tMean);
        sxy += (t - tMean) * (x - xMean);
    }
    // With no spread in time a slope is undefined, so the line is flat at the mean.
    if (!(sxx > 0)) return {xMean, 0};
    const double slope = sxy / sxx;
    return {xMean - slope * tMean, slope};
}

// The line is fitted to the finite samples and subtracted from them; gaps become 0. With fewer
// than two usable points the input is returned as it is, gaps included.
std::vector<double> linearDetrend(std::span<const double> samples, double sampleRate) {
    const auto points = finitePoints(samples, sampleRate);
    if (points.size() < 2) return copyOf(samples);
    const Line line = leastSquaresLine(points);
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = std::isfinite(samples[i])
                     ? samples[i] - (line.intercept + line.slope * static_cast<double>(i) / sampleRate)
                     : 0;
    return out;
}

// Gauss-Jordan elimination with row pivoting, carried out on copies. No value comes back when the
// best pivot in a column is 1e-12 or smaller, or is NaN. m needs as many rows and columns as r has
// entries.
std::optional<std::vector<double>> solveLinearSystem(std::vector<std::vector<double>> m,
                                                     std::vector<double> r) {
    const std::size_t n = r.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        if (!(std::fabs(m[pivot][col]) > 1e-12)) return std::nullopt;
        std::swap(m[pivot], m[col]);
        std::swap(r[pivot], r[col]);
        const double p = m[col][col];
        for (std::size_t k = col; k < n; ++k) m[col][k] /= p;
        r[col] /= p;
        for (std::size_t row = 0; row < n; ++row) {
            if (row == col) continue;
            const double f = m[row][col];
            if (f == 0) continue;
            // Starting at col is enough, because the pivot row already holds zeros to the left of
            // it.
            for (std::size_t k = col; k < n; ++k) m[row][k] -= f * m[col][k];
            r[row] -= f * r[col];
        }
    }
    return r;
}

// Fits a quadratic whatever the order, as long as it is 2 or more; a lower order goes to the
// straight line. Gaps are left out of the fit and become 0 in the output.
std::vector<double> polynomialDetrend(std::span<const double> samples, std::int64_t order,
                                      double sampleRate) {
    // Also covers short inputs and a bad sample rate. In the latter case linearDetrend finds no
    // points and returns a copy.
    if (order < 2 || samples.size() <= 3 || !(sampleRate > 0)) return linearDetrend(samples, sampleRate);
    const auto points = finitePoints(samples, sampleRate);
    if (points.size() <= 3) return copyOf(samples);
    // Sums of t to the powers 0 to 4, which are all the normal equations of a quadratic need.
    std::array<double, 5> powerSums{};
    std::array<double, 3> rhs{};
    for (const auto& [t, x] : points) {
        double tp = 1;
        for (std::size_t k = 0; k < 5; ++k) {
            powerSums[k] += tp;
            if (k < 3) rhs[k] += x * tp;
            tp *= t;
        }
    }
    std::vector<std::vector<double>> m(3, std::vector<double>(3));
    // Entry (j, k) of the normal equations is the sum of t to the power j + k, so m[1][2] and
    // m[2][1] both read powerSums[3].
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t k = 0; k < 3; ++k) m[j][k] = powerSums[j + k];
    // If the system cannot be solved, zero coefficients subtract nothing; the finite samples pass
    // through unchanged and gaps still become 0.
    const std::vector<double> c =
        solveLinearSystem(std::move(m), {rhs[0], rhs[1], rhs[2]}).value_or(std::vector<double>{0, 0, 0});
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        out[i] = std::isfinite(samples[i]) ? samples[i] - (c[0] + c[1] * t + c[2] * t * t) : 0;
    }
    return out;
}

// Works on its own copy, which it filters and sorts. An even count averages the middle pair, so 1,
// 2, 4, 9 gives 3; no finite values gives 0.
double finiteMedian(std::vector<double> values) {
    std::erase_if(values, [](double v) { return !std::isfinite(v); });
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> movingMedianDetrend(std::span<const double> samples, double sampleRate,
                                        double windowSeconds) {
    const std::size_t n = samples.size();
    if (!(sampleRate > 0) || n <= 2) return copyOf(samples);
    // Half the window in samples. At 250 Hz a window of 2 s gives h = 250, so the full window
    // spans 501 samples.
    auto h = static_cast<std::int64_t>(std::round(sampleRate * windowSeconds / 2));
    // Keeps at least one neighbour on each side, also for a window length of zero or less.
    if (h < 2) h = 1;
    RankCounter window(samples);
    const auto last = static_cast<std::int64_t>(n) - 1;
    // Fills the window for sample 0, which reaches from 0 to h or to the end of a shorter trace.
    // Later steps change it by one sample at each end.
    for (std::int64_t j = 0; j <= std::min(h, last); ++j) window.add(static_cast<std::size_t>(j), +1);
    std::vector<double> out(n);
    for (std::int64_t i = 0; i <= last; ++i) {
        // The window for i covers i - h to i + h, cut at the ends of the trace. With h = 2, moving
        // to i = 3 adds sample 5 and drops sample 0. Near the ends the window is one-sided and the
        // median comes from fewer samples.
        if (i > 0) {
            if (i + h <= last) window.add(static_cast<std::size_t>(i + h), +1);
            if (i - h - 1 >= 0) window.add(static_cast<std::size_t>(i - h - 1), -1);
        }
        const double x = samples[static_cast<std::size_t>(i)];
        // A finite sample lies in its own window, so the median here has at least one value behind
        // it.
        out[static_cast<std::size_t>(i)] = std::isfinite(x) ? x - window.median() : 0;
    }
    return out;
}

// ---- the notch --------------------------------------------------------------------------------

std::vector<double> biquadFilter(std::span<const double> samples, const Biquad& b, const Biquad& a,
                                 std::array<double, 2> state) {
    std::vector<double> out(samples.size());
    // Transposed direct form II with two state values. The coefficients must be scaled so that
    // a[0] is 1, since it is not read.
    double z0 = state[0];
    double z1 = state[1];
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = samples[i];
        const double y = z0 + b[0] * x;
        // z0 must be updated before z1, because it uses the z1 left by the previous sample.
        z0 = z1 + b[1] * x - a[1] * y;
        z1 = b[2] * x - a[2] * y;
        out[i] = y;
    }
    return out;
}

// The state the filter would have settled into after a long constant input of 1. Scaled by the
// first input value, it lets the filter start without a step transient. The formula needs 1 + a[1]
// + a[2] to be non-zero.
std::array<double, 2> steadyStateInitialConditions(const Biquad& b, const Biquad& a) {
    const double zi0 = (b[1] - b[0] * a[1] + b[2] - b[0] * a[2]) / (1 + a[1] + a[2]);
    return {zi0, b[2] - b[0] * a[2] - a[2] * zi0};
}

// Feeds in a single 1 and returns the index of the last output above 0.1% of the peak. It works in
// blocks of 1000 and stops at the first block that stays below. maximum is rounded up to whole
// blocks: 1500 runs two blocks and can return 2000.
std::int64_t impulseSettlingLength(const Biquad& b, const Biquad& a, std::int64_t maximum) {
    constexpr std::int64_t kBlock = 1000;
    const std::int64_t blocks = (maximum + kBlock - 1) / kBlock;
    double z0 = 0;
    double z1 = 0;
    double peak = 0;
    std::int64_t lastAbove = 0;
    std::array<double, kBlock> y{};
    for (std::int64_t block = 0; block < blocks; ++block) {
        for (std::int64_t j = 0; j < kBlock; ++j) {
            const double x = block == 0 && j == 0 ? 1.0 : 0.0;
            const double out = z0 + b[0] * x;
            z0 = z1 + b[1] * x - a[1] * out;
            z1 = b[2] * x - a[2] * out;
            y[static_cast<std::size_t>(j)] = out;
            peak = std::max(peak, std::fabs(out));
        }
        // The peak so far, not just this block's, so a decaying tail is measured against the start
        // of the response.
        const double threshold = 0.001 * peak;
        std::int64_t found = -1;
        for (std::int64_t j = kBlock - 1; j >= 0; --j)
            if (std::fabs(y[static_cast<std::size_t>(j)]) > threshold) {
                found = block * kBlock + j;
                break;
            }
        // A quiet block means the response ended earlier, at lastAbove. In the first block it
        // means there was no response to measure.
        if (found < 0) return block == 0 ? 0 : lastAbove;
        lastAbove = found;
    }
    // The response did not settle within the limit, so the full length searched is returned.
    return blocks * kBlock;
}

std::vector<double> zeroPhaseFilter(std::span<const double> x, const Biquad& b, const Biquad& a,
                                    std::int64_t padLength) {
    const auto n = static_cast<std::int64_t>(x.size());
    if (n < 2) return copyOf(x);
    // The reflection reads x[pad], so the padding can be at most n - 1 samples.
    const std::int64_t pad = std::clamp<std::int64_t>(padLength, 0, n - 1);
    std::vector<double> e;
    e.reserve(static_cast<std::size_t>(n + 2 * pad));
    const double first = x[0];
    const double last = x[static_cast<std::size_t>(n - 1)];
    // Each end is extended by a copy turned about its end value, which continues both level and
    // slope. With first = 5 and x[1] = 7, the sample before the start is 2 * 5 - 7 = 3. Transients
    // at the edges then fall mostly in the padding.
    for (std::int64_t j = pad; j >= 1; --j) e.push_back(2 * first - x[static_cast<std::size_t>(j)]);
    e.insert(e.end(), x.begin(), x.end());
    for (std::int64_t j = 1; j <= pad; ++j) e.push_back(2 * last - x[static_cast<std::size_t>(n - 1 - j)]);
    const auto zi = steadyStateInitialConditions(b, a);
    std::vector<double> forward = biquadFilter(e, b, a, {zi[0] * e.front(), zi[1] * e.front()});
    // Filtering the reversed output a second time cancels the delay of the first pass. The
    // attenuation is applied twice.
    std::reverse(forward.begin(), forward.end());
    std::vector<double> backward =
        biquadFilter(forward, b, a, {zi[0] * forward.front(), zi[1] * forward.front()});
    std::reverse(backward.begin(), backward.end());
    // Cuts the padding off both ends, so the output has the length of x.
    return {backward.begin() + pad, backward.begin() + pad + n};
}

// w0 is the notch as a fraction of half the sample rate: 50 Hz at 250 Hz gives 0.4. A larger q
// makes beta smaller and the notch narrower. Both coefficient sets sum to 2 * g + c, so a constant
// level passes with gain 1. The caller must make sure the frequency is below half the sample rate
// and q is positive.
std::pair<Biquad, Biquad> notchDesign(double notchHz, double q, double sampleRate) {
    const double w0 = 2 * notchHz / sampleRate;
    const double beta = std::tan(std::numbers::pi * w0 / (2 * q));
    const double g = 1 / (1 + beta);
    const double c = -2 * g * std::cos(std::numbers::pi * w0);
    return {Biquad{g, c, g}, Biquad{1, c, 2 * g - 1}};
}

// ---- stage 1 ----------------------------------------------------------------------------------

std::vector<SignalTrace> detrendAndFilter(const std::vector<SignalTrace>& traces,
                                          const DriftDetrendSettings& settings,
                                          std::vector<std::string>& notchSkippedLabels) {
    // Detrending comes first, then the high-pass, then the notch, each on the output of the one
    // before. Traces are handled independently, so their sample rates may differ.
    std::vector<SignalTrace> out;
    out.reserve(traces.size());
    for (const SignalTrace& trace : traces) {
        const double fs = trace.sampleRate;
        std::vector<double> s;
        switch (settings.method) {
            case DetrendMethod::none:
                s = trace.samples;
                break;
            case DetrendMethod::linear:
                s = linearDetrend(trace.samples, fs);
                break;
            case DetrendMethod::polynomial:
                s = polynomialDetrend(trace.samples, settings.polynomialOrder, fs);
                break;
            case DetrendMethod::movingMedian:
                s = movingMedianDetrend(trace.samples, fs, settings.movingMedianWindowSeconds);
                break;
        }
        if (settings.highPassCutoffHz && *settings.highPassCutoffHz > 0)
            s = highPassFirstOrder(s, fs, *settings.highPassCutoffHz);
        if (settings.notchHz) {
            const double f0 = *settings.notchHz;
            const double q = settings.notchQ.value_or(30);
            // The notch is recursive, so one non-finite sample would spread through the passes to
            // the whole trace. The test looks at s after the earlier steps, where detrending may
            // already have put 0 in the gaps. The frequency must also lie below half the sample
            // rate: 60 Hz is refused at 120 Hz.
            const bool runs = std::isfinite(f0) && f0 > 0 && std::isfinite(fs) && fs > 0 &&
                              std::isfinite(q) && q > 0 && 2 * f0 / fs < 1 &&
                              std::all_of(s.begin(), s.end(), [](double v) { return std::isfinite(v); });
            if (runs) {
                const auto [b, a] = notchDesign(f0, q, fs);
                s = zeroPhaseFilter(s, b, a, impulseSettlingLength(b, a, kNotchPadMaximum));
            } else if (!trace.samples.empty()) {
                notchSkippedLabels.push_back(trace.label);
            }
        }
        // Copying the whole trace keeps its label, index and sample rate with the new samples.
        SignalTrace processed = trace;
        processed.samples = std::move(s);
        out.push_back(std::move(processed));
    }
    return out;
}

std::string notchNotAppliedWarning(const std::vector<std::string>& labels, double notchHz) {
    std::string list;
    // Names at most six channels; eight skipped labels print six names followed by "and 2 more".
    const std::size_t shown = labels.size() > kNotchWarningLabels ? kNotchWarningLabels : labels.size();
    for (std::size_t i = 0; i < shown; ++i) list += (i ? ", " : "") + labels[i];
    if (labels.size() > kNotchWarningLabels)
        list += " and " + std::to_string(labels.size() - kNotchWarningLabels) + " more";
    return "The " + hertzText(notchHz) + " notch was not applied to " + list +
           ": it needs a sample rate above twice its frequency and no missing samples.";
}

PreprocessingPreviewResult applyDetrendAndFilters(const std::vector<SignalTrace>& traces,
                                                  const DriftDetrendSettings& settings) {
    std::vector<std::string> skipped;
    PreprocessingPreviewResult r;
    r.beforeTraces = traces;
    r.afterTraces = detrendAndFilter(traces, settings, skipped);
    r.comparison = previewComparison(r.beforeTraces, r.afterTraces);
    if (settings.method != DetrendMethod::none || settings.highPassCutoffHz)
        r.warnings.emplace_back(previewTexts::infraslow);
    if (settings.notchHz && !skipped.empty())
        r.warnings.push_back(notchNotAppliedWarning(skipped, *settings.notchHz));
    return r;
}

// ---- stage 2 ----------------------------------------------------------------------------------

PreprocessingPreviewResult previewRereference(const std::vector<SignalTrace>& traces,
                                              const PreprocessingReferenceSettings& settings) {
    // Exclusions come from the index list when it is present, even if empty, and from labels
    // otherwise. Excluded channels neither contribute to the reference nor appear in the after
    // traces.
    std::set<std::int64_t> excluded;
    if (settings.excludedChannelIndexes) {
        excluded.insert(settings.excludedChannelIndexes->begin(), settings.excludedChannelIndexes->end());
    } else if (!settings.excludedChannelLabels.empty()) {
        std::map<std::string, std::vector<std::int64_t>> byLabel;
        for (const auto& t : traces) byLabel[lowercased(t.label)].push_back(t.channelIndex);
        for (const std::string& label : settings.excludedChannelLabels) {
            // A label must match exactly one trace, ignoring case. An unknown or repeated label
            // stops the preview, since guessing would change which channels enter the reference.
            const auto it = byLabel.find(lowercased(label));
            if (it == byLabel.end() || it->second.size() != 1)
                return noOutput(traces, previewTexts::ambiguousExclusions);
            excluded.insert(it->second.front());
        }
    }
    std::vector<SignalTrace> input;
    for (const auto& t : traces)
        if (!excluded.count(t.channelIndex)) input.push_back(t);
    // Serves keepCurrent as its result and the other methods as a check that the traces can be
    // converted at all.
    const auto converted = normalized(input);
    if (!converted) return noOutput(traces, previewTexts::referenceUnavailable);

    PreprocessingPreviewResult r;
    r.beforeTraces = traces;
    if (settings.method == PreprocessingReferenceMethod::keepCurrent) {
        r.afterTraces = *converted;
        r.comparison = previewComparison(traces, r.afterTraces);
        return r;
    }
    try {
        // A reference is subtracted sample by sample, so the traces have to share a time grid. The
        // check throws, and that becomes a warning here.
        requireCommonGrid(input);
    } catch (const std::exception&) {
        return noOutput(traces, previewTexts::referenceUnavailable);
    }
    if (settings.method == PreprocessingReferenceMethod::commonAverage) {
        std::vector<SignalTrace> averaged = commonAverageRereference(input);
        // The averaged traces are looked up by channel so that the output follows the input order;
        // a channel absent from the average is left out.
        std::map<std::int64_t, SignalTrace*> byIndex;
        for (auto& t : averaged) byIndex[t.channelIndex] = &t;
        for (const auto& t : input)
            if (const auto it = byIndex.find(t.channelIndex); it != byIndex.end())
                r.afterTraces.push_back(std::move(*it->second));
    } else {
        const std::set<std::int64_t> wanted(settings.referenceChannelIndexes.begin(),
                                            settings.referenceChannelIndexes.end());
        std::vector<SignalTrace> references;
        std::set<std::int64_t> found;
        for (const auto& t : input)
            if (wanted.count(t.channelIndex)) {
                references.push_back(t);
                found.insert(t.channelIndex);
            }
        // All requested channels must be present. A mean over those that happen to be there would
        // be a different reference from the one asked for. Excluded channels count as missing,
        // because the search runs over input.
        if (references.empty() || found != wanted)
            return noOutput(traces, previewTexts::referenceChannelMissing);
        r.afterTraces = rereferenceToMean(input, references);
    }
    r.warnings.emplace_back(previewTexts::rereferenced);
    r.comparison = previewComparison(traces, r.afterTraces);
    return r;
}

PreprocessingPreviewResult previewRereference(const std::vector<SignalTrace>& traces,
                                              const PreprocessingReferenceSettings& settings,
                                              const std::set<std::int64_t>& keptOut) {
    // Rebuilt channels are mixtures of others, so counting them would weight their sources twice.
    // They are left out while the reference is formed and then have that same reference
    // subtracted. With none present, the plain version does the work.
    std::vector<SignalTrace> rebuilt;
    for (const auto& t : traces)
        if (keptOut.count(t.channelIndex)) rebuilt.push_back(t);
    if (rebuilt.empty()) return previewRereference(traces, settings);

    PreprocessingReferenceSettings withoutRebuilt = settings;
    std::set<std::int64_t> excluded(keptOut);
    if (settings.excludedChannelIndexes)
        excluded.insert(settings.excludedChannelIndexes->begin(), settings.excludedChannelIndexes->end());
    withoutRebuilt.excludedChannelIndexes = std::vector<std::int64_t>(excluded.begin(), excluded.end());
    PreprocessingPreviewResult res = previewRereference(traces, withoutRebuilt);
    // Used whenever the reference cannot be recovered. It repeats the preview with the caller's
    // own settings, so the rebuilt channels are then treated like the others.
    const auto fallback = [&] { return previewRereference(traces, settings); };
    if (settings.method == PreprocessingReferenceMethod::keepCurrent || res.afterTraces.empty())
        return fallback();

    // The reference that was subtracted: a re-referenced trace against its own input.
    const SignalTrace& anchor = res.afterTraces.front();
    const auto given = std::find_if(traces.begin(), traces.end(), [&](const SignalTrace& t) {
        return t.channelIndex == anchor.channelIndex;
    });
    if (given == traces.end()) return fallback();
    // The anchor's input goes through the same conversion as the rebuilt traces below, so the
    // difference fits their unit.
    const auto anchorInput = normalized({*given});
    if (!anchorInput || anchorInput->front().samples.size() != anchor.samples.size()) return fallback();
    std::vector<double> reference(anchor.samples.size());
    // Input minus output is what was subtracted. An input of 12 and an output of 9 give a
    // reference of 3, and a rebuilt sample of 20 then becomes 17.
    for (std::size_t i = 0; i < reference.size(); ++i)
        reference[i] = anchorInput->front().samples[i] - anchor.samples[i];

    std::map<std::int64_t, SignalTrace> byIndex;
    for (auto& t : res.afterTraces) byIndex.insert_or_assign(t.channelIndex, std::move(t));
    // If the rebuilt traces cannot be converted the list is empty, and one of a different length
    // is skipped; such channels are missing from the result while the others remain.
    for (SignalTrace& t : normalized(rebuilt).value_or(std::vector<SignalTrace>{})) {
        if (t.samples.size() != reference.size()) continue;
        for (std::size_t i = 0; i < reference.size(); ++i) t.samples[i] -= reference[i];
        byIndex.insert_or_assign(t.channelIndex, std::move(t));
    }
    PreprocessingPreviewResult r;
    r.beforeTraces = traces;
    // Walks the original traces so that the rebuilt channels return to their own places in the
    // order.
    for (const auto& t : traces)
        if (const auto it = byIndex.find(t.channelIndex); it != byIndex.end())
            r.afterTraces.push_back(it->second);
    r.warnings = res.warnings;
    r.comparison = previewComparison(traces, r.afterTraces);
    return r;
}

}  // namespace nevo
