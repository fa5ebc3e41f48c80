/*
 * Pins the path from a CSV table of paired subjects to its inference result, and the random
 * generator checked alongside it. Parsing either yields a design or throws an error with a fixed
 * text, while inference returns a result and gives its reason when values are withheld. Small
 * samples have exact p values that can be counted by hand; larger ones are drawn from a seed, so
 * equal seeds must give equal results.
 */
#include <gtest/gtest.h>

#include "analysis/PairedInference.h"
#include "support/RecordContract.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using testing::fixedId;

// The fixed ids stand for the design, the baseline window, the comparison window and the region,
// in that order. Windows 2 and 3 have to differ, or parsing fails.
PairedObservationDesign design(std::string_view csv, const std::string& description = "Lab export") {
    return pairedDesignFromCSV(csv, fixedId(1), fixedId(2), fixedId(3), fixedId(4),
                               PowerSpectrumFrequencyBand::alpha, description, true, true, 42);
}

// Turns the thrown error into its text. Only PairedDesignError is caught, so another exception
// fails the test, and "no error" shows up in the comparison if parsing succeeds.
std::string designError(std::string_view csv, const Uuid& comparison = fixedId(3),
                        const std::string& description = "Lab export") {
    try {
        pairedDesignFromCSV(csv, fixedId(1), fixedId(2), comparison, fixedId(4),
                            PowerSpectrumFrequencyBand::alpha, description, true, true, 42);
    } catch (const PairedDesignError& e) {
        return e.what();
    }
    return "no error";
}

TEST(PairedDesign, ReadsTheTableWithItsFixedTexts) {
    // Blank lines may come before the header and between rows, CRLF and LF may be mixed, and
    // spaces around the header line or a number are trimmed. A power of 0 is allowed.
    const PairedObservationDesign d =
        design("\r\n pair_id,baseline,comparison \r\n\r\ns1, 1.5 ,2\n\ns2,0,1e3\r\n");
    EXPECT_EQ(d.observations, (std::vector<PairedObservation>{{"s1", 1.5, 2}, {"s2", 0, 1000}}));
    EXPECT_EQ(d.measurementUnit, "uV^2");
    EXPECT_EQ(d.observationUnit, "independent paired subject");
    EXPECT_EQ(d.bootstrapResamples, 9999);
    EXPECT_EQ(d.seed, 42U);
}

TEST(PairedDesign, ErrorsInOrderWithRowNumbersThatSkipBlankLines) {
    const std::string header = "pair_id,baseline,comparison\n";
    const std::string rowError =
        ": require a simple nonempty pair ID and two finite nonnegative integrated powers in uV^2.";
    // The table "x" is itself invalid, so this case and the next show that the windows and the
    // description are reported ahead of a bad header.
    EXPECT_EQ(designError("x", fixedId(2)), "Select two distinct windows for the contrast.");
    EXPECT_EQ(designError("x", fixedId(3), " \n\t "),
              "Describe the source and how independent paired subject summaries were obtained.");
    // Spaces inside the header are refused, although spaces around the whole line are trimmed.
    EXPECT_EQ(designError("pair_id, baseline, comparison\na,1,2"),
              "Required CSV header: pair_id,baseline,comparison");
    EXPECT_EQ(designError("\n\n"), "Required CSV header: pair_id,baseline,comparison");
    const std::string sizeError =
        "Provide 1\u20135000 paired subjects; larger designs exceed the supported resampling budget.";
    EXPECT_EQ(designError(header), sizeError);
    std::string big = header;
    // The ids are all different, so the duplicate check stays out of the way: 5000 rows pass and
    // one more fails.
    for (int i = 0; i < 5000; ++i) big += "s" + std::to_string(i) + ",1,2\n";
    EXPECT_EQ(design(big).observations.size(), 5000U);
    EXPECT_EQ(designError(big + "extra,1,2\n"), sizeError);

    // The header is row 1 and "ok" row 2; the blank line is not counted, so each bad row is row 3
    // although it stands on the fourth line. The hexadecimal number is refused too.
    for (const char* bad :
         {"a,\"1\",2", "a\"b,1,2", "a,-1,2", "a,1,inf", "a,nan,1", "a,1,2,3", ",1,2", "a,1,", "a,0x10,1"})
        EXPECT_EQ(designError(header + "ok,1,2\n\n" + bad + "\n"), "CSV row 3" + rowError) << bad;
    EXPECT_EQ(designError(header + "a,1,2\r\n\r\nb,1,2\r\na,3,4\r\n"),
              "CSV row 4: duplicate pair ID a; one row per independent paired subject is required.");
}

std::vector<double> repeated(double value, std::size_t count) {
    return std::vector<double>(count, value);
}

TEST(PairedInference, UnavailableResultsSayWhy) {
    PairedObservationDesign d = design("pair_id,baseline,comparison\na,1,3\nb,2,1\n");
    // One withdrawn confirmation is enough to withhold every p value and the interval, while the
    // sample size is still reported.
    d.signExchangeabilityConfirmed = false;
    PairedInferenceResult r = pairedInference(d);
    EXPECT_EQ(r.method, "unavailable");
    EXPECT_FALSE(r.wilcoxonP || r.permutationP || r.bootstrapCILow || r.bootstrapCIHigh);
    EXPECT_EQ(r.reason,
              "Independent paired observations and sign exchangeability have not been established. "
              "Channels are not independent subjects.");
    EXPECT_EQ(r.sampleSize, 2);
    EXPECT_EQ(r.bootstrapReplicates, 0);

    const std::string unusable =
        "Finite paired differences and at least 100 bootstrap resamples are required.";
    // 99 is one below the smallest accepted number of resamples.
    EXPECT_EQ(pairedInference({1, 2}, "u", true, 99, 1).reason, unusable);
    EXPECT_EQ(pairedInference({}, "u", true, 9999, 1).reason, unusable);
    EXPECT_EQ(pairedInference({1, std::nan("")}, "u", true, 9999, 1).reason, unusable);
    // Each value is finite, but their sum of 3e308 exceeds the largest double, about 1.8e308.
    EXPECT_EQ(pairedInference({1.5e308, 1.5e308}, "u", true, 9999, 1).reason,
              "Paired values exceed finite numerical range; rescale consistently before inference.");
}

TEST(PairedInference, ExactCases) {
    // With no nonzero difference there is 2^0 = 1 sign assignment, the observed one, so p is 1.
    // Each resample of zeros has mean 0, which closes the interval at 0.
    PairedInferenceResult zeros = pairedInference(repeated(0, 3), "u", true, 9999, 7);
    EXPECT_EQ(zeros.nonzeroSampleSize, 0);
    EXPECT_EQ(zeros.wilcoxonP, 1.0);
    EXPECT_EQ(zeros.permutationP, 1.0);
    EXPECT_EQ(zeros.wilcoxonSignAssignments, 1);
    EXPECT_EQ(zeros.bootstrapCILow, 0.0);
    EXPECT_EQ(zeros.bootstrapCIHigh, 0.0);

    // Both sign assignments of a single value are equally extreme, so p = 2/2 = 1. The interval
    // needs at least two observations.
    PairedInferenceResult one = pairedInference({2.5}, "u", true, 9999, 7);
    EXPECT_EQ(one.wilcoxonP, 1.0);
    EXPECT_EQ(one.permutationP, 1.0);
    EXPECT_EQ(one.wilcoxonSignAssignments, 2);
    EXPECT_FALSE(one.bootstrapCILow);
    EXPECT_EQ(one.ciMethod, "unavailable: fewer than two paired observations");
    EXPECT_EQ(one.bootstrapReplicates, 0);

    // Of the 2^5 = 32 sign assignments only all plus and all minus are as extreme as the data, so
    // p = 2/32 = 0.0625 for both tests.
    PairedInferenceResult five = pairedInference({1, 2, 3, 4, 5}, "u", true, 9999, 7);
    EXPECT_EQ(five.wilcoxonP, 0.0625);
    EXPECT_EQ(five.permutationP, 0.0625);
    EXPECT_EQ(five.permutationSignAssignments, 32);
    EXPECT_EQ(five.method, "Exact conditional Wilcoxon signed ranks; exact paired mean sign-flip");
    EXPECT_EQ(five.ciMethod, "Paired percentile bootstrap of mean difference; 95%; linear quantiles");
    EXPECT_EQ(five.bootstrapReplicates, 9999);
    // The 2.5 % and 97.5 % linear quantiles of the replicates (the independent transcription in
    // tests/tools gives the same doubles); the 5 % and 95 % ones would be 2 and 4.
    ASSERT_TRUE(five.bootstrapCILow && five.bootstrapCIHigh);
    EXPECT_DOUBLE_EQ(*five.bootstrapCILow, 1.8);
    EXPECT_DOUBLE_EQ(*five.bootstrapCIHigh, 4.2);
    EXPECT_FALSE(five.reason);
}

TEST(PairedInference, MonteCarloAboveTwentyIsReproducibleAndCorrected) {
    std::vector<double> d;
    // 21 differences are one more than the exact method takes. Multiples of 3 are negative, which
    // puts the sum at 63 out of a possible 231, so random sign flips can reach it.
    for (int i = 1; i <= 21; ++i) d.push_back(i % 3 == 0 ? -i : i);
    const PairedInferenceResult a = pairedInference(d, "u", true, 999, 11);
    EXPECT_EQ(a, pairedInference(d, "u", true, 999, 11));
    EXPECT_EQ(
        a.method,
        "Monte Carlo conditional Wilcoxon signed ranks; Monte Carlo paired mean sign-flip (+1 correction)");
    EXPECT_EQ(a.wilcoxonSignAssignments, 999);
    // The corrected p is (k + 1) / (999 + 1), so solving for k must give a whole number.
    const double k = *a.permutationP * 1000 - 1;
    EXPECT_EQ(k, std::round(k));
    EXPECT_NE(a, pairedInference(d, "u", true, 999, 12));
}

TEST(PairedInference, CancellationKeepsWhatWasComputed) {
    CancellationSource source;
    source.cancel();
    // Cancellation is reported through the reason and not by an exception. The replicate count
    // keeps the requested 9999, so it does not show how many were drawn.
    const PairedInferenceResult r = pairedInference({1, 2, 3}, "u", true, 9999, 1, source.token());
    EXPECT_FALSE(r.wilcoxonP || r.permutationP || r.bootstrapCILow);
    EXPECT_EQ(r.reason, "Cancelled");
    EXPECT_EQ(r.bootstrapReplicates, 9999);
}

TEST(PairedInference, ResultJsonContract) {
    const PairedInferenceResult sample =
        pairedInference({1, -2, 3}, "independent paired subject", true, 200, 9);
    // Unconfirmed assumptions leave the p values and the interval empty; clearing the reason then
    // makes this the record without optional keys.
    PairedInferenceResult minimal = pairedInference({1, 2}, "u", false, 200, 9);
    minimal.reason.reset();
    PairedInferenceResult withReason = sample;
    // A successful result has no reason, so one is added to have every optional key present.
    withReason.reason = "Cancelled";
    testing::expectRecordContract(testing::RecordContract<PairedInferenceResult>{
        withReason,
        {"method", "observationUnit", "sampleSize", "nonzeroSampleSize", "alternative", "zeroPolicy",
         "tiePolicy", "ciMethod", "resamplingCount", "randomSeed", "algorithmVersion",
         "wilcoxonSignAssignments", "permutationSignAssignments", "bootstrapReplicates"},
        {"wilcoxonP", "permutationP", "bootstrapCILow", "bootstrapCIHigh", "reason"},
        minimal});
}

TEST(SplitMix64, KnownOutputs) {
    // The first outputs of seed 0 from the generator's published reference.
    SplitMix64 g(0);
    EXPECT_EQ(g.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(g.next(), 0x6E789E6AA1B965F4ULL);
    // The bound is exclusive: draws below 3 are 0, 1 or 2.
    SplitMix64 h(5);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(uniformBelow(h, 3), 3U);
}

TEST(SplitMix64, SkipLandsWhereTheDrawsWould) {
    // A stream drawn in pieces, each from a copy skipped to the piece's start, is the stream.
    for (const std::uint64_t skipped : {0ULL, 1ULL, 7ULL, 6000ULL}) {
        SplitMix64 drawn(42), skipping(42);
        for (std::uint64_t i = 0; i < skipped; ++i) drawn.next();
        skipping.skip(skipped);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(skipping.next(), drawn.next()) << skipped;
    }
}

}  // namespace
}  // namespace nevo
