/*
 * Builds a paired design from CSV text and computes two sign-flip p-values and a bootstrap
 * interval for the mean difference. The design overload of pairedInference reduces each subject to
 * comparison minus baseline and hands the differences to the other overload, which does the checks
 * and the arithmetic. One seeded generator serves the signed-rank test, then the mean test, then
 * the bootstrap, so changing that order or the number of draws changes the results of a given
 * seed. Bad CSV input throws PairedDesignError, while unusable differences come back as a result
 * with a reason.
 */
#include "analysis/PairedInference.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <set>

#include "base/Numbers.h"
#include "base/Text.h"
#include "model/analysis/WindowComparisonRecords.h"

namespace nevo {

// Draws without modulo bias by rejecting the lowest 2^64 mod bound values, which leaves a range
// that bound divides evenly. For bound 3 the threshold is 1, so only r = 0 is redrawn. The bound
// must not be zero, and the number of draws used can vary.
std::uint64_t uniformBelow(SplitMix64& rng, std::uint64_t bound) {
    const std::uint64_t threshold = (0 - bound) % bound;  // 2^64 mod bound
    for (;;) {
        const std::uint64_t r = rng.next();
        if (r >= threshold) return r % bound;
    }
}

namespace {

// Splits at every line break (LF, CR, VT, FF, NEL, LS, PS) and keeps the lines that are not
// blank, trimmed.
std::vector<std::string_view> nonBlankLines(std::string_view text) {
    // The views point into the caller's text, which has to outlive them.
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    auto flush = [&](std::size_t end) {
        std::string_view line = text::trimmedWhitespace(text.substr(begin, end - begin));
        if (!line.empty()) lines.push_back(line);
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t width = 0;
        // CR and LF each end a line; the empty piece between them in a CRLF pair is dropped by
        // flush as blank.
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            width = 1;
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            // NEL, LS and PS take several bytes in UTF-8 and are matched as whole sequences, since
            // their last byte can also occur inside other characters.
            width = 2;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            width = 3;
        }
        if (width == 0) {
            ++i;
            continue;
        }
        flush(i);
        i += width;
        begin = i;
    }
    // The last line may lack a line break, so the rest of the text is flushed here.
    flush(text.size());
    return lines;
}

// Empty fields are kept, so "a,,b" gives three fields and "a," gives two; the caller's field count
// depends on that. Quotes have no special meaning. At the last field comma is npos and substr
// stops at the end of the line.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = line.find(',', begin);
        out.push_back(text::trimmedWhitespace(line.substr(begin, comma - begin)));
        if (comma == std::string_view::npos) break;
        begin = comma + 1;
    }
    return out;
}

std::optional<double> power(std::string_view field) {
    const std::optional<double> v = numbers::parseDouble(field);
    if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
    return v;
}

constexpr std::string_view kBootstrapCIMethod =
    "Paired percentile bootstrap of mean difference; 95%; linear quantiles";
constexpr std::string_view kNoCIMethod = "unavailable: fewer than two paired observations";
constexpr std::string_view kExactMethod =
    "Exact conditional Wilcoxon signed ranks; exact paired mean sign-flip";
constexpr std::string_view kMonteCarloMethod =
    "Monte Carlo conditional Wilcoxon signed ranks; Monte Carlo paired mean sign-flip (+1 correction)";
constexpr std::string_view kNotConfirmedReason =
    "Independent paired observations and sign exchangeability have not been established. Channels are not "
    "independent subjects.";
constexpr std::string_view kUnusableReason =
    "Finite paired differences and at least 100 bootstrap resamples are required.";
constexpr std::string_view kOverflowReason =
    "Paired values exceed finite numerical range; rescale consistently before inference.";
// Up to this many nonzero differences the sign assignments are enumerated in full, at most 2^20 =
// 1,048,576 of them; above it they are sampled.
constexpr std::size_t kExactLimit = 20;

// The two-sided sign-flip p-value of `x`; absent when cancelled.
std::optional<double> signFlipP(const std::vector<double>& x, std::int64_t resamples, SplitMix64& rng,
                                const CancellationToken& cancel) {
    const std::size_t m = x.size();
    if (m == 0) return 1.0;
    // Dividing by the largest magnitude keeps the sums from overflowing and leaves the p-value
    // alone, because both sides of the comparison scale alike. The values must include a nonzero
    // one, or this would divide by zero; the caller filters zeros out first.
    double largest = 0;
    for (double v : x) largest = std::max(largest, std::fabs(v));
    std::vector<double> y(m);
    std::vector<double> magnitude(m);
    for (std::size_t i = 0; i < m; ++i) {
        y[i] = x[i] / largest;
        magnitude[i] = std::fabs(y[i]);
    }
    double sum = 0;
    double absSum = 0;
    for (std::size_t i = 0; i < m; ++i) {
        sum += y[i];
        absSum += magnitude[i];
    }
    // Sums that are equal in theory can differ in their last bits, so the threshold is lowered
    // slightly to count such ties as extreme. The slack grows with the number and size of the
    // terms.
    const double tolerance = absSum * 0x1p-52 * static_cast<double>(std::max<std::size_t>(m, 8));
    const double threshold = std::fabs(sum) - tolerance;
    if (m <= kExactLimit) {
        const std::uint64_t total = std::uint64_t{1} << m;
        // Bit i of w sets the sign of value i. For {3, 1, 2}, scaled to {1, 1/3, 2/3}, the sum is
        // 2 and only the all-plus and all-minus patterns out of 8 reach it, so p = 0.25. The
        // observed pattern is among those counted, so p can't be 0.
        std::uint64_t count = 0;
        for (std::uint64_t w = 0; w < total; ++w) {
            if (w % 256 == 0 && cancel.isCancelled()) return std::nullopt;
            double s = 0;
            for (std::size_t i = 0; i < m; ++i) s += ((w >> i) & 1U) != 0 ? -magnitude[i] : magnitude[i];
            if (std::fabs(s) >= threshold) ++count;
        }
        return static_cast<double>(count) / static_cast<double>(total);
    }
    if (resamples <= 0) return 1.0;
    std::int64_t count = 0;
    for (std::int64_t r = 0; r < resamples; ++r) {
        if (r % 64 == 0 && cancel.isCancelled()) return std::nullopt;
        double s = 0;
        for (std::size_t i = 0; i < m; ++i) s += (rng.next() & 1U) != 0 ? -magnitude[i] : magnitude[i];
        if (std::fabs(s) >= threshold) ++count;
    }
    // Adding 1 to both counts treats the observed signs as one more sample and keeps p above 0: no
    // hits in 9999 resamples gives 1 / 10000.
    return static_cast<double>(count + 1) / static_cast<double>(resamples + 1);
}

// Signed average ranks of |d|, in the order of `d`.
std::vector<double> signedRanks(const std::vector<double>& d) {
    // Sorts indices rather than values, so each rank can be written back to the position of its
    // difference.
    std::vector<std::size_t> order(d.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return std::fabs(d[a]) < std::fabs(d[b]); });
    std::vector<double> ranks(d.size());
    for (std::size_t i = 0; i < order.size();) {
        // Equal magnitudes share the mean of the 1-based ranks they span. For {-2, 1, 2} the value
        // 1 gets rank 1 and the other two get (2 + 3) / 2 = 2.5, giving {-2.5, 1, 2.5}.
        std::size_t j = i;
        while (j + 1 < order.size() && std::fabs(d[order[j + 1]]) == std::fabs(d[order[i]])) ++j;
        const double rank = static_cast<double>((i + 1) + (j + 1)) / 2.0;
        for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = d[order[k]] < 0 ? -rank : rank;
        i = j + 1;
    }
    return ranks;
}

// Needs a sorted, nonempty v and q from 0 to 1, which keeps both indices in range. For {10, 20,
// 30, 40, 50} and q = 0.025, h = 0.1 and the result is 10 + 0.1 * 10 = 11.
double linearQuantile(const std::vector<double>& v, double q) {
    const double h = static_cast<double>(v.size() - 1) * q;
    const double lo = std::floor(h);
    const double hi = std::ceil(h);
    const double a = v[static_cast<std::size_t>(lo)];
    const double b = v[static_cast<std::size_t>(hi)];
    return a + (h - lo) * (b - a);
}

}  // namespace

// Stops at the first problem, so a design is returned only when the whole text passes. The two
// confirmations are stored as given; pairedInference acts on them.
PairedObservationDesign pairedDesignFromCSV(std::string_view csvText, const Uuid& id,
                                            const Uuid& baselineWindowID, const Uuid& comparisonWindowID,
                                            const Uuid& regionID, PowerSpectrumFrequencyBand band,
                                            const std::string& sourceDescription,
                                            bool independentSubjectsConfirmed,
                                            bool signExchangeabilityConfirmed, std::uint64_t seed) {
    if (baselineWindowID == comparisonWindowID)
        throw PairedDesignError("Select two distinct windows for the contrast.");
    if (text::trimmedWhitespace(sourceDescription).empty())
        throw PairedDesignError(
            "Describe the source and how independent paired subject summaries were obtained.");
    const std::vector<std::string_view> lines = nonBlankLines(csvText);
    // Apart from surrounding whitespace the header must match character for character; a space
    // after a comma is refused.
    if (lines.empty() || lines.front() != "pair_id,baseline,comparison")
        throw PairedDesignError("Required CSV header: pair_id,baseline,comparison");
    const auto rows = static_cast<std::int64_t>(lines.size()) - 1;
    if (rows < 1 || rows > kPairedDesignMaximumSubjects)
        throw PairedDesignError(
            "Provide 1\u20135000 paired subjects; larger designs exceed the supported resampling budget.");

    PairedObservationDesign design;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Counts nonblank lines with the header as row 1, so the first subject is reported as row
        // 2.
        const std::string row = numbers::integer(static_cast<std::int64_t>(i) + 1);
        const std::vector<std::string_view> f = fields(lines[i]);
        std::optional<double> baseline;
        std::optional<double> comparison;
        // The field count is tested first because the later terms index f[0] to f[2]. A quote in
        // the ID is refused since fields would split a quoted comma.
        const bool valid = f.size() == 3 && !f[0].empty() && f[0].find('"') == std::string_view::npos &&
                           (baseline = power(f[1])) && (comparison = power(f[2]));
        if (!valid)
            throw PairedDesignError(
                "CSV row " + row +
                ": require a simple nonempty pair ID and two finite nonnegative integrated "
                "powers in uV^2.");
        // Normalizing first makes an accented letter and its decomposed spelling the same ID, so
        // the duplicate check catches both.
        std::string pairID = text::nfc(f[0]);
        if (seen.count(pairID) != 0)
            throw PairedDesignError("CSV row " + row + ": duplicate pair ID " + pairID +
                                    "; one row per independent paired subject is required.");
        // Has to come before the next line, which moves pairID away.
        seen.insert(pairID);
        design.observations.push_back({std::move(pairID), *baseline, *comparison});
    }
    design.id = id;
    design.baselineWindowID = baselineWindowID;
    design.comparisonWindowID = comparisonWindowID;
    design.regionID = regionID;
    design.band = band;
    design.measurementUnit = "uV^2";
    design.sourceDescription = sourceDescription;
    design.observationUnit = std::string(kPairedSubjectObservationUnit);
    design.independentSubjectsConfirmed = independentSubjectsConfirmed;
    design.signExchangeabilityConfirmed = signExchangeabilityConfirmed;
    design.seed = seed;
    design.bootstrapResamples = kPairedDesignBootstrapResamples;
    design.schemaVersion = 1;
    return design;
}

PairedInferenceResult pairedInference(const std::vector<double>& differences,
                                      const std::string& observationUnit, bool assumptionsConfirmed,
                                      std::int64_t resamples, std::uint64_t seed,
                                      const CancellationToken& cancel) {
    // Zeros are left out of both tests but stay in the sample size and the bootstrap. For {0, 2,
    // -1} the tests use two values and 4 sign patterns, while the interval resamples all three.
    std::vector<double> nonzero;
    for (double d : differences)
        if (d != 0) nonzero.push_back(d);
    const std::size_t n = nonzero.size();

    PairedInferenceResult r;
    r.observationUnit = observationUnit;
    r.sampleSize = static_cast<std::int64_t>(differences.size());
    r.nonzeroSampleSize = static_cast<std::int64_t>(n);
    r.alternative = "two-sided";
    r.zeroPolicy = std::string(kPairedZeroPolicy);
    r.tiePolicy = std::string(kPairedTiePolicy);
    r.ciMethod = std::string(kBootstrapCIMethod);
    r.resamplingCount = resamples;
    r.randomSeed = seed;
    r.algorithmVersion = std::string(kPairedInferenceAlgorithmVersion);

    // Sizes, seed and policies are already filled in, so an unavailable result still records what
    // was asked; the p-values and interval are left untouched.
    auto unavailable = [&](std::string_view reason) {
        r.method = "unavailable";
        r.reason = std::string(reason);
        return r;
    };
    if (!assumptionsConfirmed) return unavailable(kNotConfirmedReason);
    const bool allFinite =
        std::all_of(differences.begin(), differences.end(), [](double d) { return std::isfinite(d); });
    if (differences.empty() || !allFinite || resamples < 100) return unavailable(kUnusableReason);
    // A finite sum of magnitudes bounds each partial sum of the differences. Two differences of
    // 1e308 are finite on their own but add up to infinity and are turned down here.
    double absoluteSum = 0;
    for (double d : differences) absoluteSum += std::fabs(d);
    if (!std::isfinite(absoluteSum)) return unavailable(kOverflowReason);

    SplitMix64 rng(seed);
    // The signed-rank test is the same sign-flip test run on ranks instead of differences. Without
    // nonzero differences both p-values are 1, and in the exact case neither test draws from rng.
    r.wilcoxonP = signFlipP(signedRanks(nonzero), resamples, rng, cancel);
    r.permutationP = signFlipP(nonzero, resamples, rng, cancel);
    const bool exact = n <= kExactLimit;
    r.method = std::string(exact ? kExactMethod : kMonteCarloMethod);
    r.wilcoxonSignAssignments = r.permutationSignAssignments =
        exact ? static_cast<std::int64_t>(std::int64_t{1} << n) : resamples;

    const std::size_t count = differences.size();
    // Resampling one difference would only repeat it, so no interval is formed; the p-values are
    // still returned.
    if (count == 1) {
        r.ciMethod = std::string(kNoCIMethod);
        r.bootstrapReplicates = 0;
        return r;
    }
    r.bootstrapReplicates = resamples;
    std::vector<double> replicates(static_cast<std::size_t>(resamples));
    const double share = static_cast<double>(count);
    for (std::int64_t b = 0; b < resamples; ++b) {
        // A cancelled run keeps the fields set so far but has no interval, so callers need to look
        // at the reason.
        if (b % 64 == 0 && cancel.isCancelled()) {
            r.reason = "Cancelled";
            return r;
        }
        double sum = 0;
        // Dividing each term before adding keeps a resample finite. With {1e308, 1} a resample may
        // pick 1e308 twice: the plain sum overflows, but the two halves add up to 1e308.
        for (std::size_t k = 0; k < count; ++k) sum += differences[uniformBelow(rng, count)] / share;
        replicates[static_cast<std::size_t>(b)] = sum;
    }
    // linearQuantile reads by position and needs the replicates in ascending order. With 1000 of
    // them the lower bound sits at 999 * 0.025 = 24.975, between replicates[24] and
    // replicates[25].
    std::sort(replicates.begin(), replicates.end());
    r.bootstrapCILow = linearQuantile(replicates, 0.025);
    r.bootstrapCIHigh = linearQuantile(replicates, 0.975);
    return r;
}

// A positive difference means more power in the comparison window: baseline 4 and comparison 6
// give 2. Both confirmations must be set, or the result is unavailable.
PairedInferenceResult pairedInference(const PairedObservationDesign& design,
                                      const CancellationToken& cancel) {
    std::vector<double> differences;
    differences.reserve(design.observations.size());
    for (const auto& o : design.observations) differences.push_back(o.comparison - o.baseline);
    return pairedInference(differences, design.observationUnit,
                           design.independentSubjectsConfirmed && design.signExchangeabilityConfirmed,
                           design.bootstrapResamples, design.seed, cancel);
}

}  // namespace nevo
