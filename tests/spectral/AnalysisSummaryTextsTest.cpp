/*
 * Pins the exact wording of the short texts that sum up an analysis: sample rates, montage
 * reference, overlaps, bin spacings and plain labels. The summaries follow one pattern: equal
 * values merge, a single value stands alone, several are sorted behind "Mixed:", and no usable
 * value gives a fallback text. The cases mark where the functions part ways, such as how they
 * treat NaN, empty strings and rounding.
 */
#include <gtest/gtest.h>

#include <limits>

#include "spectral/AnalysisSummaryTexts.h"

using namespace nevo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Only the rate is set, as the rate summaries are tested on nothing else.
std::vector<SignalTrace> traces(std::vector<double> rates) {
    std::vector<SignalTrace> out;
    for (const double r : rates) {
        SignalTrace t;
        t.sampleRate = r;
        out.push_back(t);
    }
    return out;
}

// Rates are merged after rounding to thousandths, so 256.0004 joins 256. Whole rates print without
// decimals, others with two. The two functions differ on NaN: the first drops it, the second
// counts it as 0, so {NaN, 256} reads as one rate or as a mix of 0 and 256.
TEST(AnalysisSummaryTexts, SampleRates) {
    struct Case {
        std::vector<double> rates;
        std::string finiteOnly;
        std::string nonFiniteAsZero;
    };
    const std::vector<Case> cases = {
        {{256, 256, 256.0004}, "256 Hz", "256 Hz"},
        {{512, 250}, "Mixed: 250 Hz, 512 Hz", "Mixed: 250 Hz, 512 Hz"},
        {{}, "Unavailable", "Unavailable"},
        {{250.5}, "250.50 Hz", "250.50 Hz"},
        {{kNaN, 256}, "256 Hz", "Mixed: 0 Hz, 256 Hz"},
        {{kNaN}, "Unavailable", "0 Hz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sampleRateSummaryText(traces(c.rates)), c.finiteOnly);
        EXPECT_EQ(traceSampleRateSummaryText(traces(c.rates)), c.nonFiniteAsZero);
    }
    // 2.0005 rounds up to 2.001 and 1.0001 down to 1; the NaN is dropped and the rest comes out
    // ascending.
    EXPECT_EQ(distinctRoundedValues(std::vector<double>{2.0005, 1, kNaN, 1.0001}),
              (std::vector<double>{1, 2.001}));
}

TEST(AnalysisSummaryTexts, MontageReference) {
    Recording recording;
    EDFChannel a2;
    // Index 5 at position 0 of the list shows that the reference is looked up by the channel's
    // index, not by its place.
    a2.index = 5;
    a2.label = "A2";
    recording.channels = {a2};
    MontagePreset m;
    EXPECT_EQ(montageReferenceStateText(recording, std::nullopt), "Original / no reference transform");
    EXPECT_EQ(montageReferenceStateText(recording, m), "Original / no reference transform");
    m.mode = MontageMode::averageReference;
    EXPECT_EQ(montageReferenceStateText(recording, m), "Average reference");
    m.mode = MontageMode::bipolar;
    // Only the number of pairs enters the text, so default-made pairs are enough.
    m.bipolarPairs.resize(12);
    EXPECT_EQ(montageReferenceStateText(recording, m), "Bipolar montage: 12 pair(s)");
    m.mode = MontageMode::referential;
    m.referenceChannelIndex = 5;
    m.hideReferenceChannel = true;
    EXPECT_EQ(montageReferenceStateText(recording, m), "Referential: A2, hide reference: yes");
    // No channel has index 9; a reference that cannot be found reads the same as one that was not
    // set.
    m.referenceChannelIndex = 9;
    m.hideReferenceChannel = false;
    EXPECT_EQ(montageReferenceStateText(recording, m), "Referential: unknown reference, hide reference: no");
    m.referenceChannelIndex.reset();
    EXPECT_EQ(montageReferenceStateText(recording, m), "Referential: unknown reference, hide reference: no");
}

// The unit stands once after the list, unlike the mixed sample rates, which carry it on each
// value. With no values the caller's fallback is returned as given. An overlap of 0 is a value and
// not a missing one, and the percentage appears only when an option is passed; it comes from the
// option, so 256 and 128 samples can both stand under 50%.
TEST(AnalysisSummaryTexts, IntegersAndOverlaps) {
    const std::vector<std::int64_t> mixed = {512, 256, 512};
    EXPECT_EQ(integerSummary(mixed, "samples", "Unavailable"), "Mixed: 256, 512 samples");
    EXPECT_EQ(integerSummary(std::vector<std::int64_t>{512}, "samples", "Unavailable"), "512 samples");
    EXPECT_EQ(integerSummary({}, "samples", "none yet"), "none yet");
    EXPECT_EQ(overlapSummaryText({}, PowerSpectrumOverlapOption::fifty), "Unavailable");
    EXPECT_EQ(overlapSummaryText({}, std::nullopt), "Unavailable");
    EXPECT_EQ(overlapSummaryText(std::vector<std::int64_t>{0, 0}, std::nullopt), "0 samples");
    EXPECT_EQ(overlapSummaryText(std::vector<std::int64_t>{256}, PowerSpectrumOverlapOption::fifty),
              "50% (256 samples)");
    EXPECT_EQ(overlapSummaryText(std::vector<std::int64_t>{256, 128}, PowerSpectrumOverlapOption::fifty),
              "50% (Mixed: 128, 256 samples)");
    EXPECT_EQ(fixedOverlapSummaryText(std::vector<std::int64_t>{96}, PowerSpectrumOverlapOption::seventyFive),
              "75% (96 samples)");
    EXPECT_EQ(fixedOverlapSummaryText({}, PowerSpectrumOverlapOption::zero), "Unavailable");
}

TEST(AnalysisSummaryTexts, ResolutionsKeepTheDigitsOfTheBinSpacing) {
    // Nine decimals, as the bins' own frequency_resolution_hz cells: 250 / 16384 Hz is not 0.015.
    const std::vector<std::pair<double, std::string>> single = {
        {250.0 / 16384, "0.015258789"}, {250.0 / 163840, "0.001525879"}, {0.5, "0.500000000"},
        {200.0 / 512, "0.390625000"},   {125, "125.000000000"},          {-3, "-3.000000000"}};
    for (const auto& [value, text] : single) EXPECT_EQ(resolutionText(value), text);
    EXPECT_EQ(resolutionSummary(std::vector<double>{250.0 / 16384}, "Hz", "Unavailable"), "0.015258789 Hz");
    EXPECT_EQ(resolutionSummary(std::vector<double>{0.5, 0.25, 0.5}, "Hz", "Unavailable"),
              "Mixed: 0.250000000, 0.500000000 Hz");
    // Spacings that differ below a thousandth stay apart; equal texts are one value.
    EXPECT_EQ(resolutionSummary(std::vector<double>{1000.0 / 2048, 1000.0 / 2049, 0.48828125}, "Hz", "-"),
              "Mixed: 0.488042948, 0.488281250 Hz");
    EXPECT_EQ(resolutionSummary(std::vector<double>{kNaN}, "Hz", "Unavailable"), "Unavailable");
}

TEST(AnalysisSummaryTexts, TextsAndUniquing) {
    EXPECT_EQ(distinctTextSummary(std::vector<std::string>{"Hann", "Hann"}, "Unavailable"), "Hann");
    EXPECT_EQ(distinctTextSummary({}, "Unavailable"), "Unavailable");
    // An empty string counts as a value here and sorts first, which leaves nothing before the
    // first comma. The accented letter comes after b, by code and not by dictionary order.
    EXPECT_EQ(distinctTextSummary(std::vector<std::string>{"b", "\u00e9", "a", ""}, "-"),
              "Mixed: , a, b, \u00e9");
    EXPECT_EQ(distinctNonEmptyTextSummary(std::vector<std::string>{"", "x", ""}, "-"), "x");
    EXPECT_EQ(distinctNonEmptyTextSummary(std::vector<std::string>{""}, "-"), "-");
    // Keeps the order of first appearance, where the summaries above sort.
    EXPECT_EQ(uniquedStrings(std::vector<std::string>{"b", "a", "b", "c", "a"}),
              (std::vector<std::string>{"b", "a", "c"}));
}

}  // namespace
