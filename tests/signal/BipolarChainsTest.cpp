/*
 * Checks how channel labels become numbered bipolar pairs. The helpers build channels whose index
 * equals their position and flatten the resulting pairs into plain tuples, so that whole results
 * can be compared, order included. A table of cases runs the full detection; the later tests take
 * its stages one by one: the standard chains with their gate, the numbered shaft contacts, and the
 * final renumbering.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "signal/BipolarChains.h"

namespace nevo {
namespace {

// Fills in a valid calibration, with each minimum below its maximum, so a channel is eligible
// unless a test spoils it. Tests that later change `sampleRate` leave `samplesPerDataRecord` as
// set here.
EDFChannel channel(std::int64_t index, std::string label, double rate = 256) {
    EDFChannel c;
    c.id = Uuid::random();
    c.index = index;
    c.label = std::move(label);
    c.physicalDimension = "uV";
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.samplesPerDataRecord = static_cast<std::int64_t>(rate);
    c.sampleRate = rate;
    return c;
}

std::vector<EDFChannel> channels(const std::vector<std::string>& labels) {
    std::vector<EDFChannel> out;
    // The size before the push is the new channel's position, so the indexes in the expected rows
    // can be read off the label list, counting from 0.
    for (const auto& label : labels) out.push_back(channel(static_cast<std::int64_t>(out.size()), label));
    return out;
}

using Row = std::tuple<std::int64_t, std::int64_t, std::string, std::int64_t>;  // first, second, label, order

// Identifiers are random and cannot appear in the expected rows, so they are dropped from the
// tuple and checked here for being set and distinct. The checks do not abort, and the rows are
// returned either way.
std::vector<Row> rows(const std::vector<BipolarPair>& pairs) {
    std::vector<Row> out;
    std::set<Uuid> ids;
    for (const auto& p : pairs) {
        out.emplace_back(p.firstChannelIndex, p.secondChannelIndex, p.outputLabel, p.order);
        EXPECT_FALSE(p.id.isNil());
        EXPECT_TRUE(ids.insert(p.id).second) << "identifiers are fresh for every pair";
    }
    return out;
}

struct ChainCase {
    std::string name;
    std::vector<EDFChannel> channels;
    std::vector<Row> expected;
};

TEST(BipolarChainDetection, EveryDocumentedChain) {
    // The rates alternate between 256 and 512, so both the shaft link LA1-LA2 and the standard
    // link Fz-Cz join unequal rates and must be missing.
    std::vector<EDFChannel> mixedRates = channels({"LA1", "LA2", "Fz", "Cz"});
    mixedRates[1].sampleRate = 512;
    mixedRates[3].sampleRate = 512;
    // LA3 has an empty physical range, which removes both LA2-LA3 and LA3-LA4. Fp1 is flagged as
    // an annotation channel despite its name, so Fp1-F7 is gone too and only LA1-LA2 remains.
    std::vector<EDFChannel> ineligible =
        channels({"LA1", "LA2", "LA3", "LA4", "EDF Annotations", "Fp1", "F7"});
    ineligible[2].physicalMax = ineligible[2].physicalMin;  // invalid calibration
    ineligible[4].isAnnotationChannel = true;
    ineligible[5].isAnnotationChannel = true;
    std::vector<EDFChannel> slightlyApart = channels({"Fp1", "F7"});
    slightlyApart[1].sampleRate = 256.0009;

    // Standard pairs follow the chain table, not the file: C3-P3 comes before Fz-Cz although Fz is
    // channel 0. Shaft groups go by their lowest channel, so RB (0) precedes LA (1), and `la3`
    // does not join LA because case counts. A recorded derivation names its one channel twice and
    // takes the channel index as its order, so skipping Fp1-Avg at 2 leaves the orders 0, 1, 3, 4.
    const std::vector<ChainCase> cases = {
        {"temporal links through the older names",
         channels({"EEG Fp1-REF", "EEG F7-REF", "EEG T3-REF", "EEG T5-REF", "EEG O1-REF"}),
         {{0, 1, "Fp1-F7", 0}, {1, 2, "F7-T3", 1}, {2, 3, "T3-T5", 2}, {3, 4, "T5-O1", 3}}},
        {"T7 preferred over T3",
         channels({"Fp1", "F7", "T3", "T7", "P7", "O1"}),
         {{0, 1, "Fp1-F7", 0}, {1, 3, "F7-T7", 1}, {3, 4, "T7-P7", 2}, {4, 5, "P7-O1", 3}}},
        {"first of two C3 channels wins, neither is a contact",
         channels({"Fz", "Cz", "C3", "C3", "P3"}),
         {{2, 4, "C3-P3", 0}, {0, 1, "Fz-Cz", 1}}},
        {"no frontopolar or midline name: every channel is tried as a contact",
         channels({"C3", "C4", "T3", "T4"}),
         {{0, 1, "C3-C4", 0}, {2, 3, "T3-T4", 1}}},
        {"no link across a missing contact",
         channels({"LA1", "LA2", "LA3", "LA5"}),
         {{0, 1, "LA1-LA2", 0}, {1, 2, "LA2-LA3", 1}}},
        {"numbers written without leading zeros", channels({"LA01", "LA02"}), {{0, 1, "LA1-LA2", 0}}},
        {"contacts sorted by number, groups by their first channel",
         channels({"RB2", "LA2", "RB1", "LA1", "la3", "RB 3"}),
         {{2, 0, "RB1-RB2", 0}, {0, 5, "RB2-RB3", 1}, {3, 1, "LA1-LA2", 2}}},
        {"shaft pairs numbered after the standard pairs",
         channels({"LA1", "Fp1", "F7", "LA2"}),
         {{1, 2, "Fp1-F7", 0}, {0, 3, "LA1-LA2", 1}}},
        {"different sample rates give no pair", mixedRates, {}},
        {"rates closer than 0.001 Hz count as one", slightlyApart, {{0, 1, "Fp1-F7", 0}}},
        {"annotation and invalid channels take no part", ineligible, {{0, 1, "LA1-LA2", 0}}},
        {"recorded derivations shown as recorded",
         channels({"Fp1-F7", "F7-T3", "Fp1-Avg", "Fz-Cz", "LA1-LA2", "ECG"}),
         {{0, 0, "Fp1-F7", 0}, {1, 1, "F7-T3", 1}, {3, 3, "Fz-Cz", 3}, {4, 4, "LA1-LA2", 4}}},
        {"recorded derivation with spaces keeps its label", channels({"Fp1 - F7"}), {{0, 0, "Fp1 - F7", 0}}},
        {"trailing numbers too large are passed over", channels({"LA99999999999999999999", "LA1"}), {}},
        {"nothing to propose", channels({"ECG", "Status", "EMG"}), {}},
        {"full 10-20 set",
         channels({"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz", "C4", "T4", "T5", "P3", "Pz",
                   "P4", "T6", "O1", "O2"}),
         {{0, 2, "Fp1-F7", 0},
          {2, 7, "F7-T3", 1},
          {7, 12, "T3-T5", 2},
          {12, 17, "T5-O1", 3},
          {0, 3, "Fp1-F3", 4},
          {3, 8, "F3-C3", 5},
          {8, 13, "C3-P3", 6},
          {13, 17, "P3-O1", 7},
          {4, 9, "Fz-Cz", 8},
          {9, 14, "Cz-Pz", 9},
          {1, 5, "Fp2-F4", 10},
          {5, 10, "F4-C4", 11},
          {10, 15, "C4-P4", 12},
          {15, 18, "P4-O2", 13},
          {1, 6, "Fp2-F8", 14},
          {6, 11, "F8-T4", 15},
          {11, 16, "T4-T6", 16},
          {16, 18, "T6-O2", 17}}},
    };
    for (const auto& c : cases) {
        // Names the case in any failure message; since the check does not abort, the remaining
        // cases still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(detectBipolarPairs(c.channels)), c.expected);
    }
}

TEST(BipolarChainDetection, StandardChainsReportRecognisedChannels) {
    const auto both = standardBipolarChains(channels({"Fz", "Cz", "C3", "C3", "LA1"}));
    // Both C3 channels count as recognised although no link uses either, and LA1 does not. This
    // set is what keeps the second C3 from being tried as a shaft contact.
    EXPECT_EQ(both.recognizedChannelIndexes, (std::set<std::int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(rows(both.pairs), (std::vector<Row>{{0, 1, "Fz-Cz", 0}}));

    // The gate: without an FP or Z name neither the pairs nor the recognised set survive.
    const auto gated = standardBipolarChains(channels({"C3", "C4", "T3", "T4"}));
    EXPECT_TRUE(gated.pairs.empty());
    EXPECT_TRUE(gated.recognizedChannelIndexes.empty());

    // Two labels on one channel index never make a link with itself.
    auto same = channels({"Fz", "Cz"});
    same[1].index = 0;
    EXPECT_TRUE(standardBipolarChains(same).pairs.empty());
    // One table entry for each of the 18 pairs that the full 10-20 case above expects.
    EXPECT_EQ(standardBipolarChainTable().size(), 18u);
}

TEST(BipolarChainDetection, ShaftChainsAndGrouping) {
    // The fields are prefix, contact number, channel index and sample rate. The list is shuffled
    // so that sorting by number shows: B1 is on channel 5 and B2 on channel 7, which gives the row
    // 5, 7.
    const std::vector<ParsedContact> contacts = {
        {"B", 2, 7, 256}, {"A", 1, 3, 256}, {"B", 1, 5, 256}, {"A", 2, 4, 256}, {"B", 3, 9, 128}};
    const auto groups = ParsedContact::groupedByPrefix(contacts);
    ASSERT_EQ(groups.size(), 2u);
    // Grouping keeps the order of the input, here B2, B1, B3; sorting by number is left to
    // `shaftBipolarChains`.
    EXPECT_EQ(groups.at("B"), (std::vector<ParsedContact>{contacts[0], contacts[2], contacts[4]}));
    // Numbering starts at the given 5. A comes first because its lowest channel is 3 against 5 for
    // B, and B3 gets no link as it runs at 128 Hz and B2 at 256.
    EXPECT_EQ(rows(shaftBipolarChains(contacts, 5)),
              (std::vector<Row>{{3, 4, "A1-A2", 5}, {5, 7, "B1-B2", 6}}));
    // A link needs two contacts, so a shaft with a single one yields nothing.
    EXPECT_TRUE(shaftBipolarChains({{"A", 1, 0, 256}}, 0).empty());
}

TEST(BipolarChainDetection, RenumberingSortsStablyByOrder) {
    std::vector<BipolarPair> pairs(4);
    // Two pairs share order 1, so only a stable sort is sure to keep p1 before p2. The values also
    // have gaps, which must close: 1, 1, 4, 9 become 0, 1, 2, 3.
    const std::int64_t orders[] = {4, 1, 1, 9};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i].id = Uuid::random();
        pairs[i].order = orders[i];
        pairs[i].outputLabel = "p" + std::to_string(i);
    }
    const auto renumbered = BipolarPair::renumbered(pairs);
    // Aborts the test on a wrong size, because the lines below index four elements directly.
    ASSERT_EQ(renumbered.size(), 4u);
    const std::vector<std::string> labels = {renumbered[0].outputLabel, renumbered[1].outputLabel,
                                             renumbered[2].outputLabel, renumbered[3].outputLabel};
    EXPECT_EQ(labels, (std::vector<std::string>{"p1", "p2", "p0", "p3"}));
    for (std::size_t i = 0; i < renumbered.size(); ++i)
        EXPECT_EQ(renumbered[i].order, static_cast<std::int64_t>(i));
}

}  // namespace
}  // namespace nevo
