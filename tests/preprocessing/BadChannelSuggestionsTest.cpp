/*
 * Runs small hand-made scans through suggestions() and checks which channels are proposed as bad,
 * for what reason and in what order. A test starts from the fixture's clean channel values and
 * spoils single numbers, so a suggestion can be traced to the number that caused it. The first
 * test covers the limits per sensitivity for criteria that concern one channel; the second covers
 * bridged pairs, scores, sorting and the stored fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "preprocessing/BadChannelSuggestions.h"
#include "support/BadChannelScanFixture.h"

using namespace nevo;

namespace {

using testsupport::clean;
using testsupport::scanWith;

}  // namespace

// Spoils one value at a time and tries it at the three sensitivities. Equality is treated
// differently by criterion: 5 flat seconds fail a limit of 5, while a deviation of exactly z 5
// passes it and fails only the strict limit of 4.
TEST(BadChannelSuggestions, LimitsPerSensitivity) {
    using S = BadChannelSensitivity;
    using Values = BadChannelScanSummary::ChannelValues;
    struct Case {
        const char* name;
        // Changes the one value under test on an otherwise clean channel, so no second criterion
        // can add a measurement.
        std::function<void(Values&)> set;
        std::map<S, double> failsAtWithLimit;  // the limit each failing sensitivity stores
        BadChannelCriterion criterion;
    };
    const Case cases[] = {
        {"flat exactly at the standard limit",
         [](Values& v) { v.flatSeconds = 5; },
         {{S::standard, 5}, {S::strict, 3}},
         BadChannelCriterion::flat},
        {"deviation exactly at the standard limit",
         [](Values& v) { v.deviationZ = 5; },
         {{S::strict, 4}},
         BadChannelCriterion::deviation},
        {"negative deviation keeps its sign",
         [](Values& v) { v.deviationZ = -6.2; },
         {{S::lenient, 6}, {S::standard, 5}, {S::strict, 4}},
         BadChannelCriterion::deviation},
        {"high-frequency z 5.5",
         [](Values& v) { v.highFrequencyZ = 5.5; },
         {{S::standard, 5}, {S::strict, 4}},
         BadChannelCriterion::highFrequencyNoise},
        {"uncorrelated share 0.02",
         [](Values& v) { v.uncorrelatedShare = 0.02; },
         {{S::standard, 0.01}, {S::strict, 0.005}},
         BadChannelCriterion::uncorrelated},
        {"line noise z 4.5",
         [](Values& v) { v.lineNoiseZ = 4.5; },
         {{S::standard, 4}, {S::strict, 3}},
         BadChannelCriterion::lineNoise},
        {"clipped share 0.0008",
         [](Values& v) { v.clippedShare = 0.0008; },
         {{S::strict, 0.0005}},
         BadChannelCriterion::clipping},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Values v = clean(3, "C3");
        c.set(v);
        for (S s : kAllBadChannelSensitivities) {
            const auto out = suggestions(scanWith({v}), s);
            // The scan holds one channel, so the map's count of 0 or 1 is also the expected number
            // of suggestions. A sensitivity missing from the map means that the channel passes
            // there.
            ASSERT_EQ(out.size(), c.failsAtWithLimit.count(s)) << toRaw(s);
            // Nothing to look at when the channel passes; out[0] below would read past the end.
            if (out.empty()) continue;
            const auto& m = out[0].measurements->at(0);
            EXPECT_EQ(m.criterion, c.criterion);
            EXPECT_EQ(m.limit, c.failsAtWithLimit.at(s)) << toRaw(s);
            EXPECT_FALSE(m.partner);
        }
    }
    // The limit is a magnitude, but the stored value must stay -6.2 and not become 6.2, since the
    // sign tells too quiet from too loud.
    const auto negative = [] {
        Values v = clean(3, "C3");
        v.deviationZ = -6.2;
        return suggestions(scanWith({v}), S::standard);
    }();
    EXPECT_EQ(negative[0].measurements->at(0).value, -6.2);
    EXPECT_TRUE(suggestions(scanWith({}), S::strict).empty());
}

TEST(BadChannelSuggestions, BridgingScoresReasonsOrderAndFields) {
    using S = BadChannelSensitivity;
    // A pair holds two channel indexes and their distance as a share. 0.015 is under the standard
    // limit of 0.02 but not under the lenient one, so lenient stays empty. The pair with channel 9
    // at 0.5 is far from bridged and must not displace C3 as the partner of C4.
    const auto bridged = scanWith({clean(0, "C3"), clean(1, "C4")}, {{0, 1, 0.015}, {1, 9, 0.5}});
    EXPECT_TRUE(suggestions(bridged, S::lenient).empty());
    const auto standard = suggestions(bridged, S::standard);
    // One bridged pair gives two suggestions, and each channel names the other as its partner.
    ASSERT_EQ(standard.size(), 2u);
    EXPECT_EQ(standard[0].channelLabel, "C3");
    EXPECT_EQ(standard[0].measurements->at(0),
              (BadChannelMeasurement{BadChannelCriterion::bridged, 0.015, 0.02, "C4"}));
    EXPECT_EQ(standard[1].measurements->at(0).partner, "C3");
    // A distance equal to the limit does not count as bridged; it has to be smaller.
    EXPECT_EQ(suggestions(scanWith({clean(0, "C3"), clean(1, "C4")}, {{0, 1, 0.02}}), S::standard).size(),
              0u);
    // A partner without channel values is named by the empty text.
    EXPECT_EQ(
        suggestions(scanWith({clean(0, "C3")}, {{0, 9, 0.001}}), S::lenient)[0].measurements->at(0).partner,
        "");

    auto flatAndClipped = clean(4, "O1");
    flatAndClipped.flatSeconds = 9;
    flatAndClipped.clippedShare = 0.5;
    auto f10 = clean(5, "F10");
    f10.flatSeconds = 9;
    auto f3 = clean(6, "F3");
    f3.flatSeconds = 9;
    auto fp2 = clean(7, "Fp2");
    fp2.flatSeconds = 9;
    auto fp1 = clean(8, "fp1");
    fp1.flatSeconds = 9;
    // The order given here is neither the channel order nor the expected one, so the result must
    // come from sorting.
    const auto scan = scanWith({f10, fp2, flatAndClipped, f3, fp1});
    const auto out = suggestions(scan, S::standard);
    std::vector<std::string> labels;
    for (const auto& s : out) labels.push_back(s.channelLabel);
    // Higher scores come first, which puts O1 with its two failures on top. Equal scores are
    // sorted by label, with digits read as numbers (F3 before F10) and case ignored (fp1 before
    // Fp2); a plain byte comparison would swap both pairs.
    EXPECT_EQ(labels, (std::vector<std::string>{"O1", "F3", "F10", "fp1", "Fp2"}));

    const SuggestedBadChannel& first = out[0];
    EXPECT_EQ(first.score, 2);
    // The comparison depends on order: clipping has to come before flatline, although the flat
    // value was set first.
    EXPECT_EQ(first.reasons, (std::vector<SuggestedBadChannelReason>{SuggestedBadChannelReason::clipping,
                                                                     SuggestedBadChannelReason::flatline}));
    EXPECT_EQ(first.threshold, 1);
    // Nothing in this test sets the window or the rate, so these numbers must be kept in step with
    // what scanWith puts into the scan.
    EXPECT_EQ(first.windowStart, 4);
    EXPECT_EQ(first.windowDuration, 300);
    EXPECT_EQ(first.sampleCount, 75300);  // 300 windows x 251
    EXPECT_TRUE(first.warnings.empty());
    EXPECT_EQ(first.userDecision, SuggestedBadChannelDecision::pending);
    EXPECT_EQ(first.sensitivity, S::standard);
    EXPECT_EQ(first.detectorVersion, 1);
    EXPECT_NE(out[0].id, out[1].id);
}
