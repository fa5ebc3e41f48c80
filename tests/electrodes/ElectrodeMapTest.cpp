/*
 * Checks how channel labels, a site catalog and the rows of a montage become an electrode map. The
 * tests go from the parts to the whole: texts of single records, the catalogs, the rows, label
 * parsing and classification, and at last ElectrodeMap::build, which joins them. Channel indexes
 * hold the data together: a row names the indexes it uses, and build passes the row's id on to the
 * electrodes, shafts, lines and listed channels behind it. The helpers therefore number channels
 * by their position in the label list, and the expected ids such as "channel-3" follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/RecordingFixture.h"
#include "electrodes/ElectrodeMap.h"
#include "electrodes/ScalpSphericalLayout.h"

namespace nevo {
namespace {

using testing::channel;
using Map = ElectrodeMap;

// ---- records ------------------------------------------------------------------------------

TEST(ElectrodeMapRecordsTest, PlaceAndSpokenTexts) {
    Map::Electrode e;
    e.name = "A2";
    e.side = ScalpSide::right;
    e.region = ScalpRegion::earOrMastoid;
    e.lobe = ScalpRegion::earOrMastoid;
    EXPECT_EQ(e.placeText(), "right ear or mastoid");
    // On the midline the region says only "midline", so the text takes the lobe for its second
    // word. Without that it would read "midline midline".
    e.side = ScalpSide::midline;
    e.region = ScalpRegion::midline;
    e.lobe = ScalpRegion::occipital;
    EXPECT_EQ(e.placeText(), "midline occipital");

    Map::Electrode cz;
    cz.name = "Cz";
    cz.side = ScalpSide::midline;
    cz.region = ScalpRegion::midline;
    cz.lobe = ScalpRegion::central;
    cz.presence = Map::Presence::notShown;
    cz.isReference = true;
    EXPECT_EQ(cz.accessibilityText(),
              "Cz, midline central, in this recording, not shown in the Viewer, reference");
    // A missing electrode gets one phrase in place of the two used for notShown. The lobe is still
    // central from above while the region is now frontal, so "left frontal" also shows that off
    // the midline the region is read, not the lobe.
    cz.presence = Map::Presence::missing;
    cz.isReference = false;
    cz.side = ScalpSide::left;
    cz.region = ScalpRegion::frontal;
    EXPECT_EQ(cz.accessibilityText(), "Cz, left frontal, not in this recording");
}

TEST(ElectrodeMapRecordsTest, ShaftSummaries) {
    struct Case {
        std::vector<std::int64_t> numbers;
        std::size_t channels;
        bool single;
        std::string text;
    };
    // Consecutive numbers join into a range with an en dash, even when there are just two of them:
    // 3, 4 gives 3–4, while 1, 2, 3, 7, 9 gives 1–3, 7, 9. Where channels are not single contacts,
    // the channel count comes first, because two channels may cover three contacts. The last case
    // sits at the top of the 64-bit range: looking for the next number must not overflow, and a
    // repeated number does not extend the range but is written again.
    const std::vector<Case> cases = {
        {{1, 2, 3, 5}, 4, true, "4 contacts: 1\u20133, 5"},
        {{4}, 1, true, "1 contact: 4"},
        {{1, 2, 3}, 2, false, "2 channels, contacts 1\u20133"},
        {{2, 3}, 1, false, "1 channel, contacts 2\u20133"},
        {{3, 4}, 2, true, "2 contacts: 3\u20134"},
        {{1, 2, 3, 7, 9}, 5, true, "5 contacts: 1\u20133, 7, 9"},
        {{9223372036854775806, 9223372036854775807, 9223372036854775807},
         3,
         true,
         "3 contacts: 9223372036854775806\u20139223372036854775807, 9223372036854775807"},
    };
    for (const auto& c : cases) {
        Map::Shaft shaft;
        shaft.contactNumbers = c.numbers;
        // Only the number of labels matters to the summary, so they may all be the same text.
        shaft.channelLabels.assign(c.channels, "x");
        shaft.isSingleContacts = c.single;
        EXPECT_EQ(shaft.summaryText(), c.text);
    }
}

TEST(ElectrodeMapRecordsTest, RawTextsAndSiteIDs) {
    ScalpRegion region;
    // Raw texts match exactly, including case. A caller must test the returned bool before reading
    // the output, which is declared without a value here.
    EXPECT_TRUE(fromRaw("Ear or mastoid", region));
    EXPECT_EQ(region, ScalpRegion::earOrMastoid);
    EXPECT_FALSE(fromRaw("ear or mastoid", region));
    ScalpSide side;
    EXPECT_FALSE(fromRaw("left", side));
    EXPECT_EQ(kAllScalpRegions.size(), 8u);
    EXPECT_EQ(kAllScalpRegions.back(), ScalpRegion::earOrMastoid);
    // The ids come back without repeats and in the order from, to. Only sites and recorded pairs
    // have them; a contact or a listed channel gives an empty list, so callers need no special
    // case for those.
    EXPECT_EQ(Map::siteIDs(Map::Site{"FP1", "Fp1"}), (std::vector<std::string>{"FP1"}));
    EXPECT_EQ(Map::siteIDs(Map::RecordedPair{"FP1", "F3", "Fp1", "F3"}),
              (std::vector<std::string>{"FP1", "F3"}));
    EXPECT_TRUE(Map::siteIDs(Map::Contact{"LA", {1}}).empty());
    EXPECT_TRUE(Map::siteIDs(Map::Other{"x"}).empty());
}

// ---- catalogs -----------------------------------------------------------------------------

TEST(ScalpSiteCatalogTest, LobesAndRegions) {
    // Each entry is label, lobe, region. The two differ only for names ending in z, where the
    // region becomes midline and the lobe keeps the front-to-back information: IZ is occipital by
    // lobe, midline by region. Case does not matter, and a name without a number still resolves.
    // X1 shows the fallback: an unknown prefix yields frontal, so a frontal answer does not prove
    // that the label names a site.
    const std::vector<std::tuple<std::string, ScalpRegion, ScalpRegion>> cases = {
        {"AF3", ScalpRegion::frontal, ScalpRegion::frontal},
        {"FT7", ScalpRegion::frontal, ScalpRegion::frontal},
        {"TP8", ScalpRegion::temporal, ScalpRegion::temporal},
        {"CP1", ScalpRegion::central, ScalpRegion::central},
        {"PO7", ScalpRegion::parietal, ScalpRegion::parietal},
        {"IZ", ScalpRegion::occipital, ScalpRegion::midline},
        {"NZ", ScalpRegion::prefrontal, ScalpRegion::midline},
        {"X1", ScalpRegion::frontal, ScalpRegion::frontal},
        {"P8", ScalpRegion::temporal, ScalpRegion::temporal},
        {"P9", ScalpRegion::parietal, ScalpRegion::parietal},
        {"m1", ScalpRegion::earOrMastoid, ScalpRegion::earOrMastoid},
        {"FPZ", ScalpRegion::prefrontal, ScalpRegion::midline},
        {"AF", ScalpRegion::frontal, ScalpRegion::frontal},
        {"cz", ScalpRegion::central, ScalpRegion::midline},
    };
    for (const auto& [label, lobe, region] : cases) {
        EXPECT_EQ(scalpLobe(label), lobe) << label;
        EXPECT_EQ(scalpRegion(label), region) << label;
    }
}

TEST(ScalpSiteCatalogTest, StandardCatalog) {
    const auto& c = ScalpSiteCatalog::standard();
    EXPECT_FALSE(c.isProjected);
    EXPECT_TRUE(c.drawsMissingStandardPositions);
    EXPECT_EQ(c.knownLabels.size(), 69u);
    const auto& t7 = c.siteByID.at("T7");
    // One site carries both its current and its older name, the current one first. The older names
    // are looked up through siteIDByCanonical, so T3 and T7 in different files reach the same
    // electrode: T3 gives T7, T6 gives P8.
    EXPECT_EQ(t7.names, (std::vector<std::string>{"T7", "T3"}));
    EXPECT_EQ(t7.side, ScalpSide::left);
    EXPECT_EQ(t7.region, ScalpRegion::temporal);
    EXPECT_TRUE(t7.isStandard1020);
    EXPECT_EQ(c.siteIDByCanonical.at("T3"), "T7");
    EXPECT_EQ(c.siteIDByCanonical.at("T6"), "P8");
    const auto& cz = c.siteByID.at("CZ");
    EXPECT_EQ(cz.side, ScalpSide::midline);
    EXPECT_EQ(cz.region, ScalpRegion::midline);
    EXPECT_EQ(cz.lobe, ScalpRegion::central);
    // Front to back, then left to right.
    const auto at = [&](const std::string& id) {
        return std::find_if(c.sites.begin(), c.sites.end(), [&](const auto& s) { return s.id == id; }) -
               c.sites.begin();
    };
    // FP1 lies left of FPZ, so with equal y it would come first. FPZ can precede it only by lying
    // further to the front, which is the larger y.
    EXPECT_LT(at("FPZ"), at("FP1"));
    EXPECT_LT(at("FP1"), at("FP2"));
    for (std::size_t i = 1; i < c.sites.size(); ++i)
        EXPECT_TRUE(c.sites[i - 1].y > c.sites[i].y ||
                    (c.sites[i - 1].y == c.sites[i].y && c.sites[i - 1].x <= c.sites[i].x));
}

TEST(ScalpSiteCatalogTest, SphericalCatalog) {
    const auto& c = ScalpSiteCatalog::spherical();
    EXPECT_TRUE(c.isProjected);
    EXPECT_TRUE(c.drawsMissingStandardPositions);
    const auto& t7 = c.siteByID.at("T7");
    EXPECT_EQ(t7.names, (std::vector<std::string>{"T7", "T3"}));
    // Projected from the head model's point: the polar angle over 90 degrees, on the left.
    const auto [px, py] = ScalpSphericalLayout::project(ScalpSphericalLayout::positions().at("T7"));
    // The catalog must hold the same projection that the layout code computes, so the tolerance
    // allows for rounding only.
    EXPECT_NEAR(t7.x, px, 1e-12);
    EXPECT_NEAR(t7.y, py, 1e-12);
    EXPECT_LT(t7.x, -0.5);
    // This comparison is exact on purpose: the centre must not drift to one side by a rounding
    // error.
    EXPECT_EQ(c.siteByID.at("CZ").x, 0);
    EXPECT_EQ(c.siteByID.at("CZ").side, ScalpSide::midline);
    EXPECT_EQ(c.siteIDByCanonical.at("T5"), "P7");
    int standard = 0;
    // Adds each bool as 0 or 1 to count the 10-20 sites. The same 21 return below as the
    // electrodes of a map whose channels all fall on 10-20 sites.
    for (const auto& site : c.sites) standard += site.isStandard1020;
    EXPECT_EQ(standard, 21);
}

// The last field of a position is an optional standard name for its label. With it, a label such
// as "O1b" can share the site of O1.
RecordingElectrodeLayout layoutOf(std::vector<RecordingElectrodeLayout::Position> positions) {
    RecordingElectrodeLayout layout;
    layout.positions = std::move(positions);
    return layout;
}

TEST(ScalpSiteCatalogTest, LayoutCatalog) {
    // All at the origin, or without a finite direction: no sites.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(ScalpSiteCatalog(layoutOf({{"Cz", 0, 0, 0, std::nullopt},
                                           {"Pz", inf, 0, 1, std::nullopt},
                                           {"Oz", std::nan(""), 0, 1, std::nullopt}}))
                    .sites.empty());

    // A 10-20 layout: "Cz" slightly off centre is still midline; duplicates by canonical label add
    // nothing; two labels of one name share its site; a point far below the equator is kept.
    const ScalpSiteCatalog c(layoutOf({{"Fp1", -0.3, 0.95, 0.05, std::nullopt},
                                       {"Cz", 0.01, 0, 1, std::nullopt},
                                       {"EEG Cz", 0.5, 0.5, 0, std::nullopt},
                                       {"O1", -0.3, -0.95, 0.05, std::nullopt},
                                       {"O1b", -0.31, -0.95, 0.05, std::string("O1")},
                                       {"T8", 1, 0, -1, std::nullopt}}));
    EXPECT_FALSE(c.drawsMissingStandardPositions);
    EXPECT_TRUE(c.knownLabels.empty());
    // Six positions leave four sites: "EEG Cz" reduces to the same canonical label as "Cz" and is
    // dropped, and "O1b" joins O1 through its given name. The first Cz wins, so its point near the
    // centre is the one that counts.
    ASSERT_EQ(c.sites.size(), 4u);
    const auto& cz = c.siteByID.at("Cz");
    EXPECT_EQ(cz.side, ScalpSide::midline);
    EXPECT_EQ(cz.region, ScalpRegion::midline);
    // The site id keeps the spelling of the layout, "Cz", while names hold the canonical
    // upper-case form. Look up siteByID with the former.
    EXPECT_EQ(cz.names, (std::vector<std::string>{"CZ"}));
    // Even a site with a 10-20 name is not flagged as standard here, in line with
    // drawsMissingStandardPositions being false: a layout shows its own positions and adds none.
    EXPECT_FALSE(cz.isStandard1020);
    EXPECT_EQ(c.siteIDByCompactLabel.at("O1"), "O1");
    // Compact labels are upper case, so "O1b" is found under "O1B" and leads to the site O1.
    EXPECT_EQ(c.siteIDByCompactLabel.at("O1B"), "O1");
    // The point (1, 0, -1) has a polar angle of 135 degrees, and 135 / 90 = 1.5. Points below the
    // equator thus fall outside the unit circle and must not be clipped to it.
    EXPECT_GT(std::hypot(c.siteByID.at("T8").x, c.siteByID.at("T8").y), 1.4);
    EXPECT_EQ(c.sites.front().id, "Fp1");

    // Names that are no standard system: lobe from the nearest standard direction, midline only
    // within 0.02 of the centre line.
    const ScalpSiteCatalog numbered(layoutOf({{"E1", 0.015, 0.3, 0.95, std::nullopt},
                                              {"E2", 0.03, -0.95, 0.3, std::nullopt},
                                              {"E3", -0.95, 0.3, 0.1, std::nullopt}}));
    // These directions are close to unit length, so x can be read directly against the limit:
    // 0.015 is within 0.02 and counts as midline, 0.03 is outside and counts as right. E2 points
    // almost straight back, which makes its lobe occipital; not being on the midline, its region
    // is the same.
    EXPECT_EQ(numbered.siteByID.at("E1").side, ScalpSide::midline);
    EXPECT_EQ(numbered.siteByID.at("E2").side, ScalpSide::right);
    EXPECT_EQ(numbered.siteByID.at("E2").lobe, ScalpRegion::occipital);
    EXPECT_EQ(numbered.siteByID.at("E2").region, ScalpRegion::occipital);
    EXPECT_EQ(numbered.siteByID.at("E3").side, ScalpSide::left);
}

// ---- rows ---------------------------------------------------------------------------------

Recording recordingOf(std::vector<EDFChannel> channels, std::vector<std::int64_t> selected) {
    auto r = testing::minimalRecording();
    r.channels = std::move(channels);
    r.selectedChannelIndexes = std::move(selected);
    return r;
}

// Joins id and label so that one comparison checks both, along with the order and number of rows.
std::vector<std::string> ids(const std::vector<ElectrodeMapRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.id + " " + row.label);
    return out;
}

// The flag marks the trigger, not the label. Trigger channels keep a plain row under the montages
// tested below, even where the voltage channels lose theirs.
EDFChannel trigger(std::int64_t index) {
    auto c = channel(index, "Status");
    c.physicalDimension = "";
    c.isTriggerStatusChannel = true;
    return c;
}

// Sets the rate and the samples per data record to the same number, which fits a record of one
// second. The cast drops a fraction, so pass whole rates.
EDFChannel at(std::int64_t index, std::string label, double rate) {
    auto c = channel(index, std::move(label));
    c.sampleRate = rate;
    c.samplesPerDataRecord = static_cast<std::int64_t>(rate);
    return c;
}

MontagePreset montage(MontageMode mode) {
    MontagePreset m;
    m.mode = mode;
    return m;
}

TEST(ElectrodeMapRowTest, RowsOfARecording) {
    // Nothing selected: no rows whatever the montage.
    EXPECT_TRUE(ElectrodeMapRow::rows(recordingOf({channel(0, "Fp1")}, {})).empty());

    auto r = recordingOf({channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "C3"), trigger(3)}, {0, 1, 2, 3});
    EXPECT_EQ(ids(ElectrodeMapRow::rows(r)), (std::vector<std::string>{"channel-0 Fp1", "channel-1 Fp2",
                                                                       "channel-2 C3", "channel-3 Status"}));

    // Only voltage channels take part in the average and get the suffix; the trigger codes keep
    // their own label.
    r.montagePreset = montage(MontageMode::averageReference);
    EXPECT_EQ(ids(ElectrodeMapRow::rows(r)),
              (std::vector<std::string>{"channel-0 Fp1-Avg", "channel-1 Fp2-Avg", "channel-2 C3-Avg",
                                        "channel-3 Status"}));
    // Mixed rates or a single voltage channel: no voltage rows; the trigger keeps its row.
    auto mixed = recordingOf({at(0, "Fp1", 256), at(1, "Fp2", 512), trigger(2)}, {0, 1, 2});
    mixed.montagePreset = montage(MontageMode::averageReference);
    EXPECT_EQ(ids(ElectrodeMapRow::rows(mixed)), (std::vector<std::string>{"channel-2 Status"}));
    // The average of one channel is the channel itself, and the difference would be zero
    // throughout.
    auto single = recordingOf({channel(0, "Fp1"), trigger(1)}, {0, 1});
    single.montagePreset = montage(MontageMode::averageReference);
    EXPECT_EQ(ids(ElectrodeMapRow::rows(single)), (std::vector<std::string>{"channel-1 Status"}));
}

TEST(ElectrodeMapRowTest, ReferentialRows) {
    // The reference has index 5 but stands third in the list, so it must be found by its index
    // field, not by its position. It is also not selected, and still serves as the reference for
    // the selected channels.
    auto r = recordingOf({channel(0, "Fp1"), channel(1, "Cz"), channel(5, "A1")}, {0, 1});
    r.montagePreset = montage(MontageMode::referential);
    r.montagePreset->referenceChannelIndex = 5;
    r.montagePreset->hideReferenceChannel = true;
    EXPECT_EQ(ids(ElectrodeMapRow::rows(r)),
              (std::vector<std::string>{"channel-0 Fp1-A1", "channel-1 Cz-A1"}));
    // Shown reference: a row of its own only while it is selected.
    r.montagePreset->hideReferenceChannel = false;
    EXPECT_EQ(ElectrodeMapRow::rows(r).size(), 2u);
    r.selectedChannelIndexes.push_back(5);
    // Once selected and not hidden, the reference is treated like the other channels and is
    // subtracted from itself, hence "A1-A1".
    EXPECT_EQ(ids(ElectrodeMapRow::rows(r)).back(), "channel-5 A1-A1");
    // A reference index no channel has: plain rows.
    r.montagePreset->referenceChannelIndex = 9;
    EXPECT_EQ(ids(ElectrodeMapRow::rows(r)).front(), "channel-0 Fp1");
    // A reference that is no voltage channel: voltage channels have no rows.
    auto t = recordingOf({channel(0, "Fp1"), trigger(1)}, {0, 1});
    t.montagePreset = montage(MontageMode::referential);
    t.montagePreset->referenceChannelIndex = 1;
    EXPECT_EQ(ids(ElectrodeMapRow::rows(t)), (std::vector<std::string>{"channel-1 Status"}));
}

TEST(ElectrodeMapRowTest, BipolarRows) {
    auto r = recordingOf({channel(0, "Fp1"), channel(1, "F3"), channel(2, "C3"), at(3, "X", 512), trigger(4)},
                         {0, 1, 2, 3, 4});
    r.montagePreset = montage(MontageMode::bipolar);
    const auto pair = [](int n, std::int64_t a, std::int64_t b, std::int64_t order) {
        return BipolarPair{testing::fixedId(n), a, b, "P" + std::to_string(n), order};
    };
    // The last number is the display order, which differs from the list order: pair 2 comes first,
    // then 1, 3 and 4. Pair 3 joins channels of different sample rates and gets no row, so three
    // pairs and the trigger make the four rows below. Channel 3 gets no row of its own either,
    // although it is selected.
    r.montagePreset->bipolarPairs = {pair(1, 0, 1, 2), pair(2, 1, 2, 1), pair(3, 2, 3, 3), pair(4, 2, 2, 4)};
    const auto rows = ElectrodeMapRow::rows(r);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].id, testing::fixedId(2).text());
    EXPECT_EQ(rows[0].channelIndexes, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(rows[1].label, "P1");
    EXPECT_EQ(rows[2].channelIndexes, (std::vector<std::int64_t>{2}));  // the same channel twice
    EXPECT_EQ(rows[3].id, "channel-4");                                 // others after the pairs
    // A pair whose first channel is not selected is dropped even when its second is.
    r.selectedChannelIndexes = {1, 2};
    EXPECT_EQ(ElectrodeMapRow::rows(r).front().id, testing::fixedId(2).text());
    EXPECT_EQ(ElectrodeMapRow::rows(r).size(), 2u);
}

TEST(ElectrodeMapRowTest, RowsFromTraces) {
    MontagePreset m = montage(MontageMode::bipolar);
    // The first two pairs share an id on purpose: the lookup must keep the first, 3 and 4, and not
    // let the later one overwrite it.
    m.bipolarPairs = {{testing::fixedId(1), 3, 4, "F3-C3", 0},
                      {testing::fixedId(1), 8, 9, "dup", 1},
                      {testing::fixedId(2), 6, 6, "Same", 2}};
    std::vector<SignalTrace> traces(4);
    // The four traces cover the ways to find a row's channels: no derived id gives "channel-" and
    // the index; a known id gives both channels of its pair; an unknown id is kept, with the
    // trace's own channel; a pair of one channel with itself gives that channel once. Rows stay in
    // trace order.
    traces[0].channelIndex = 7;
    traces[0].label = "Cz";
    traces[1].channelIndex = 3;
    traces[1].label = "F3-C3";
    traces[1].derivedChannelID = testing::fixedId(1).text();
    traces[2].channelIndex = 5;
    traces[2].label = "Odd";
    traces[2].derivedChannelID = "unknown-id";
    traces[3].channelIndex = 6;
    traces[3].derivedChannelID = testing::fixedId(2).text();
    const auto rows = ElectrodeMapRow::rows(traces, m);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (ElectrodeMapRow{"channel-7", "Cz", {7}}));
    EXPECT_EQ(rows[1].channelIndexes, (std::vector<std::int64_t>{3, 4}));  // the first pair of an id
    EXPECT_EQ(rows[2], (ElectrodeMapRow{"unknown-id", "Odd", {5}}));
    EXPECT_EQ(rows[3].channelIndexes, (std::vector<std::int64_t>{6}));

    // Hashable over all three fields.
    const std::unordered_set<ElectrodeMapRow> set(rows.begin(), rows.end());
    EXPECT_EQ(set.size(), 4u);
    EXPECT_TRUE(set.contains(ElectrodeMapRow{"channel-7", "Cz", {7}}));
    EXPECT_FALSE(set.contains(ElectrodeMapRow{"channel-7", "Cz", {7, 8}}));
}

// ---- label operations and classification ----------------------------------------------------

TEST(ElectrodeMapLabelsTest, LabelOperations) {
    // Prefixes such as EEG and POL are removed repeatedly and in either case, and inner spaces go
    // too, so "POL LAH 1" becomes "LAH1". A reference suffix stays for later steps to read. A
    // label that is nothing but a prefix is kept, so the result does not become empty.
    EXPECT_EQ(Map::coreLabel("EEG Fp1-REF"), "Fp1-REF");
    EXPECT_EQ(Map::coreLabel("POL LAH 1"), "LAH1");
    EXPECT_EQ(Map::coreLabel("EEG"), "EEG");
    EXPECT_EQ(Map::coreLabel("  eeg  POL C3 "), "C3");

    // A number at the end, a second name after a hyphen and lower case must not hide a sensor
    // name.
    for (const char* label : {"ECG2", "Resp Thorax", "LOC-A2", "DC07", "EKG1-EKG2", "spo2"})
        EXPECT_TRUE(Map::isNonElectrodeLabel(label)) << label;
    // ACC1 passes here because the name alone does not settle it. The map decides later, from how
    // many channels share the prefix.
    for (const char* label : {"C3", "Fp1", "LAH1", "ACC1"})
        EXPECT_FALSE(Map::isNonElectrodeLabel(label)) << label;

    EXPECT_EQ(Map::parseContact("LAH12"), (Map::ContactName{"LAH", 12}));
    EXPECT_EQ(Map::parseContact("B'3"), (Map::ContactName{"B'", 3}));
    // A contact is letters, perhaps with a prime after them, and then a number. Rejected are a
    // leading prime, a missing half, a hyphen in between, and a number too large to store, which
    // must fail instead of wrapping round.
    for (const char* text : {"'B3", "3", "LAH", "LA-1", "LAH99999999999999999999"})
        EXPECT_FALSE(Map::parseContact(text)) << text;
    // Only a known reference word may follow the hyphen, in either case. A second contact there
    // means a recorded pair, which parseContactPair handles.
    EXPECT_EQ(Map::parseContactWithReference("LAH3-REF"), (Map::ContactName{"LAH", 3}));
    EXPECT_EQ(Map::parseContactWithReference("LAH3-avg"), (Map::ContactName{"LAH", 3}));
    EXPECT_FALSE(Map::parseContactWithReference("LAH3-LAH4"));
    // Both halves must name the same shaft with the same case, joined by exactly one hyphen.
    // Otherwise two shafts could be merged into one.
    EXPECT_EQ(Map::parseContactPair("LAH1-LAH2"), (Map::ContactPair{"LAH", 1, 2}));
    EXPECT_FALSE(Map::parseContactPair("LAH1-LB2"));
    EXPECT_FALSE(Map::parseContactPair("LAH1-lah2"));
    EXPECT_FALSE(Map::parseContactPair("LAH1--LAH2"));

    // The pattern is wider than the catalog: it tests a known prefix with a number, where 12
    // passes and 0 and 13 do not, or with z. P11 passes though the map has no such site, which
    // lets build report it as outside the positions and not as an unknown name.
    for (const char* name : {"FP1", "p11", "Cz", "AF12", "N3"})
        EXPECT_TRUE(Map::matchesTenTwentyPattern(name)) << name;
    for (const char* name : {"X7", "P13", "P0", "FPZ1", "LA1"})
        EXPECT_FALSE(Map::matchesTenTwentyPattern(name)) << name;

    // Site ids are upper case; the display form lowers only the p of Fp and the final z. The F in
    // AFz must stay a capital.
    EXPECT_EQ(Map::siteDisplayName("FP1"), "Fp1");
    EXPECT_EQ(Map::siteDisplayName("FPZ"), "Fpz");
    EXPECT_EQ(Map::siteDisplayName("CZ"), "Cz");
    EXPECT_EQ(Map::siteDisplayName("AFZ"), "AFz");
}

TEST(ElectrodeMapLabelsTest, ClassifyChannel) {
    const auto& standard = ScalpSiteCatalog::standard();
    struct Case {
        EDFChannel channel;
        Map::Placement placement;
    };
    // The unit is judged before the name: the note speaks of the missing voltage unit, not of an
    // unknown name.
    auto press = channel(0, "Press");
    press.physicalDimension = "mmHg";
    // C3 is a valid site name, so this case proves that the trigger flag outranks the label.
    auto statusC3 = channel(0, "C3");
    statusC3.isTriggerStatusChannel = true;
    // A site stores the catalog id and the name as recorded, so T3 sits on T7 but is still shown
    // as T3. CH5 has the form of a contact, letters and a number, yet must not start a shaft named
    // CH; it counts as no electrode name. Foo, with no number, gets a different note.
    const std::vector<Case> cases = {
        {channel(0, "EEG Fp1-REF"), Map::Site{"FP1", "Fp1"}},
        {channel(0, "T3"), Map::Site{"T7", "T3"}},
        {channel(0, "Fp1-F3"), Map::RecordedPair{"FP1", "F3", "Fp1", "F3"}},
        {channel(0, "A2"), Map::Site{"A2", "A2"}},
        {statusC3, Map::Other{"Trigger codes, not EEG"}},
        {channel(0, "ECG"), Map::Other{"Not an electrode on the head"}},
        {channel(0, "EKG1-EKG2"), Map::Other{"Not an electrode on the head"}},
        {channel(0, "Resp"), Map::Other{"Not an electrode on the head"}},
        {channel(0, "CH5"), Map::Other{"No electrode name"}},
        {press, Map::Other{"No voltage unit"}},
        {channel(0, "LAH1-LAH2"), Map::Contact{"LAH", {1, 2}}},
        {channel(0, "POL LAH 3"), Map::Contact{"LAH", {3}}},
        {channel(0, "Foo"), Map::Other{"Not a 10-20 or 10-10 name"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Map::classifyChannel(c.channel, standard), c.placement) << c.channel.label;

    // A label resolved to an ear electrode sits there only when its core begins with it.
    const auto earCase = Map::classifyChannel(channel(0, "C3-A2"), standard);
    // The check rules out only the site A2 and leaves the other outcomes open. The order of the
    // conditions matters, since std::get throws when another alternative is held.
    EXPECT_FALSE(std::holds_alternative<Map::Site>(earCase) && std::get<Map::Site>(earCase).id == "A2");
}

// ---- the whole map ------------------------------------------------------------------------

std::vector<EDFChannel> channelsOf(const std::vector<std::string>& labels) {
    std::vector<EDFChannel> out;
    for (std::size_t i = 0; i < labels.size(); ++i)
        out.push_back(channel(static_cast<std::int64_t>(i), labels[i]));
    return out;
}

// Builds one row per channel with the same id form that ElectrodeMapRow::rows uses for a recording
// without a montage.
std::vector<ElectrodeMapRow> plainRows(const std::vector<EDFChannel>& channels) {
    std::vector<ElectrodeMapRow> rows;
    for (const auto& c : channels) rows.push_back({"channel-" + std::to_string(c.index), c.label, {c.index}});
    return rows;
}

// The pointer aims into the map's own vector, so fetch it again after the map is assigned anew. An
// id that is not on the map gives null.
const Map::Electrode* electrode(const ElectrodeMap& map, const std::string& id) {
    for (const auto& e : map.electrodes)
        if (e.id == id) return &e;
    return nullptr;
}

TEST(ElectrodeMapBuildTest, ScalpSitesPresenceAndMissingStandardSites) {
    auto channels = channelsOf({"Fp1", "Cz", "O2", "ECG", "EEG C3-REF"});
    auto annotation = channel(9, "EDF Annotations");
    annotation.isAnnotationChannel = true;
    auto broken = channel(10, "Pz");
    broken.physicalMax = broken.physicalMin;  // invalid calibration
    channels.push_back(annotation);
    channels.push_back(broken);
    // Rows show Fp1 and Cz only.
    const std::vector<ElectrodeMapRow> rows = {
        {"channel-0", "Fp1", {0}}, {"channel-1", "Cz", {1}}, {"channel-3", "ECG", {3}}};
    const auto map = ElectrodeMap::build(channels, std::nullopt, rows, ScalpSiteCatalog::spherical());
    EXPECT_TRUE(map.showsHead);
    EXPECT_TRUE(map.isProjected);
    EXPECT_FALSE(map.isFromLayout);
    EXPECT_EQ(electrode(map, "FP1")->presence, Map::Presence::shown);
    EXPECT_EQ(electrode(map, "FP1")->name, "Fp1");
    EXPECT_EQ(electrode(map, "FP1")->ownRowIDs, (std::vector<std::string>{"channel-0"}));
    EXPECT_EQ(electrode(map, "O2")->presence, Map::Presence::notShown);
    EXPECT_EQ(electrode(map, "C3")->channelLabels, (std::vector<std::string>{"EEG C3-REF"}));
    // Pz's channel is unusable: drawn as a missing 10-20 site, never listed.
    EXPECT_EQ(electrode(map, "PZ")->presence, Map::Presence::missing);
    EXPECT_EQ(map.electrodes.size(), 21u);  // every 10-20 site; no 10-10 site without channels
    ASSERT_EQ(map.otherChannels.size(), 1u);
    EXPECT_EQ(map.otherChannels[0],
              (Map::ListedChannel{3, "ECG", "Not an electrode on the head", {"channel-3"}}));
    // The title counts the rows, not the channels of the file, of which there are seven.
    EXPECT_EQ(map.montageTitle, "As recorded, 3 channels");
    EXPECT_EQ(map.montageSummary, "As recorded: each row is a channel from the file.");
    // Regions come from electrodes with a usable channel, shown or not: C3 supplies central
    // although it has no row. The frontal, temporal and parietal sites are drawn as missing and
    // add nothing. Cz counts under midline, not central.
    EXPECT_EQ(map.regionsInRecording,
              (std::vector<ScalpRegion>{ScalpRegion::prefrontal, ScalpRegion::central, ScalpRegion::occipital,
                                        ScalpRegion::midline}));

    // No usable channel at all: no head, the empty texts.
    const auto empty = ElectrodeMap::build({annotation}, std::nullopt, {}, ScalpSiteCatalog::standard());
    EXPECT_FALSE(empty.showsHead);
    EXPECT_TRUE(empty.electrodes.empty());
    EXPECT_TRUE(empty.otherChannels.empty());
    EXPECT_EQ(empty.montageTitle, "As recorded, 0 channels");
    EXPECT_EQ(ElectrodeMap::build(channelsOf({"Cz"}), std::nullopt, {{"channel-0", "Cz", {0}}},
                                  ScalpSiteCatalog::standard())
                  .montageTitle,
              "As recorded, 1 channel");
}

TEST(ElectrodeMapBuildTest, TenFiveOnlyNamesAreListedNotDropped) {
    // The projected catalog holds the 10-10 sites; a 10-5-only name has no site but is reported.
    const auto channels = channelsOf({"Cz", "AFF1h", "FCC3h"});
    const auto map =
        ElectrodeMap::build(channels, std::nullopt, plainRows(channels), ScalpSiteCatalog::spherical());
    ASSERT_EQ(map.otherChannels.size(), 2u);
    EXPECT_EQ(map.otherChannels[0],
              (Map::ListedChannel{1, "AFF1h", "Not a 10-20 or 10-10 name", {"channel-1"}}));
    EXPECT_EQ(map.otherChannels[1].label, "FCC3h");
}

TEST(ElectrodeMapBuildTest, RecordedPairsAndOutsidePositions) {
    const auto channels = channelsOf({"Fp1-F3", "P11", "X7", "Cz"});
    const auto map =
        ElectrodeMap::build(channels, std::nullopt, plainRows(channels), ScalpSiteCatalog::spherical());
    ASSERT_EQ(map.lines.size(), 1u);
    EXPECT_EQ(map.lines[0], (Map::Line{"channel-0", "Fp1-F3", "FP1", "F3", "Fp1", "F3", true}));
    EXPECT_EQ(map.montageSummary, "As recorded. Lines are pairs recorded in the file.");
    // A row that uses the electrode as half of a pair is in rowIDs. ownRowIDs is for a channel of
    // that electrode alone, and Fp1 has none here.
    EXPECT_EQ(electrode(map, "FP1")->rowIDs, (std::vector<std::string>{"channel-0"}));
    EXPECT_TRUE(electrode(map, "FP1")->ownRowIDs.empty());
    // P11 fits the 10-20 pattern but has no site, so it is listed with its own note. X7 does not
    // fit the pattern and reads as contact 7 of a shaft X, even though it stands alone.
    ASSERT_EQ(map.otherChannels.size(), 1u);
    EXPECT_EQ(map.otherChannels[0].label, "P11");
    EXPECT_EQ(map.otherChannels[0].note, "Outside the 10-20 and 10-10 positions on the map");
    ASSERT_EQ(map.shafts.size(), 1u);
    EXPECT_EQ(map.shafts[0].id, "X");
    EXPECT_EQ(map.shafts[0].summaryText(), "1 contact: 7");
}

TEST(ElectrodeMapBuildTest, ShaftsAndMotionSensors) {
    std::vector<std::string> labels{"Cz"};
    // The contacts are added from 8 down to 1, so LAH8 is channel 1. This separates the two orders
    // checked below: contact numbers are sorted, channel indexes and labels keep the file order.
    for (int i = 8; i >= 1; --i) labels.push_back("LAH" + std::to_string(i));
    labels.insert(labels.end(),
                  {"LB1-LB2", "LB2-LB3", "ACC1", "ACC2", "ACC3", "MAG1", "MAG2", "MAG3", "MAG4"});
    const auto channels = channelsOf(labels);
    auto rows = plainRows(channels);
    rows.push_back({"pair-lb", "LB1-LB2 minus LB2-LB3", {9, 10}});
    const auto map = ElectrodeMap::build(channels, std::nullopt, rows, ScalpSiteCatalog::spherical());
    ASSERT_EQ(map.shafts.size(), 3u);
    EXPECT_EQ(map.shafts[0].id, "LAH");
    EXPECT_EQ(map.shafts[0].contactNumbers, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(map.shafts[0].channelIndexes.front(), 1);
    EXPECT_EQ(map.shafts[0].channelLabels.front(), "LAH8");
    EXPECT_TRUE(map.shafts[0].isSingleContacts);
    EXPECT_EQ(map.shafts[1].id, "LB");
    // The pairs 1, 2 and 2, 3 share contact 2, which is counted once: two channels cover contacts
    // 1 to 3.
    EXPECT_EQ(map.shafts[1].summaryText(), "2 channels, contacts 1\u20133");
    EXPECT_EQ(map.shafts[1].rowIDs, (std::vector<std::string>{"channel-9", "channel-10", "pair-lb"}));
    // A motion sensor name with exactly three numbered channels, as for three axes, is listed as a
    // sensor. MAG has four channels, which does not fit, and so it stays a shaft.
    EXPECT_EQ(map.shafts[2].id, "MAG");
    std::vector<std::string> motion;
    for (const auto& c : map.otherChannels)
        if (c.note == "A motion sensor, not EEG") motion.push_back(c.label);
    EXPECT_EQ(motion, (std::vector<std::string>{"ACC1", "ACC2", "ACC3"}));
    EXPECT_TRUE(map.pairsNotDrawn.empty());
}

TEST(ElectrodeMapBuildTest, RunsOfContactNumbersNeedNoScalpNames) {
    // Each of these labels is also a scalp name. A run 1, 2, 3, 4 under one letter with no other
    // scalp name beside it is read as a shaft, and then no head is drawn.
    const auto only = channelsOf({"C1", "C2", "C3", "C4"});
    auto map = ElectrodeMap::build(only, std::nullopt, plainRows(only), ScalpSiteCatalog::spherical());
    ASSERT_EQ(map.shafts.size(), 1u);
    EXPECT_EQ(map.shafts[0].id, "C");
    EXPECT_FALSE(map.showsHead);

    // FZ has no number and cannot be a contact, so it is evidence of a scalp recording. That one
    // label turns C1 to C4 back into sites.
    const auto withFz = channelsOf({"C1", "C2", "C3", "C4", "FZ"});
    map = ElectrodeMap::build(withFz, std::nullopt, plainRows(withFz), ScalpSiteCatalog::spherical());
    EXPECT_TRUE(map.shafts.empty());
    EXPECT_EQ(electrode(map, "C3")->presence, Map::Presence::shown);
}

TEST(ElectrodeMapBuildTest, BipolarMontage) {
    const auto channels = channelsOf({"Fp1", "F3", "C3", "P3", "ECG1"});
    MontagePreset m = montage(MontageMode::bipolar);
    // Rows A and B join two sites and become lines. C ends at a channel that is not on the head,
    // and D at index 12, which no channel has; both are reported as not drawn. The last row holds
    // one channel and does not count as a pair, hence four pairs in the title.
    const std::vector<ElectrodeMapRow> rows = {{"A", "Fp1-F3", {0, 1}},
                                               {"B", "F3-C3", {1, 2}},
                                               {"C", "Fp1-ECG1", {0, 4}},
                                               {"D", "P3-X", {3, 12}},
                                               {"channel-4", "ECG1", {4}}};
    const auto map = ElectrodeMap::build(channels, m, rows, ScalpSiteCatalog::standard());
    EXPECT_EQ(map.montageTitle, "Bipolar, 4 pairs");
    ASSERT_EQ(map.lines.size(), 2u);
    // False because the montage forms this pair; true is for pairs that the file recorded as one
    // channel.
    EXPECT_FALSE(map.lines[0].isRecordedPair);
    ASSERT_EQ(map.pairsNotDrawn.size(), 2u);
    EXPECT_EQ(map.pairsNotDrawn[0],
              (Map::ListedRow{"C", "Fp1-ECG1", "Fp1 minus ECG1: not two positions on the head"}));
    // A channel that cannot be found is named by its index plus one: 12 becomes Channel 13.
    EXPECT_EQ(map.pairsNotDrawn[1].note, "P3 minus Channel 13: not two positions on the head");
    // At the largest index, adding one in the signed type would overflow, which is undefined
    // behaviour in C++. The expected text ends in 808, one above that limit.
    const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(ElectrodeMap::build(channels, m, {{"E", "P3-?", {3, largest}}}, ScalpSiteCatalog::standard())
                  .pairsNotDrawn.at(0)
                  .note,
              "P3 minus Channel 9223372036854775808: not two positions on the head");
    EXPECT_EQ(map.montageSummary, "Bipolar: 2 pairs drawn as lines; 2 pairs not drawn, listed below.");
    // The undrawn pair still links Fp1 and ECG1.
    EXPECT_EQ(electrode(map, "FP1")->rowIDs, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(map.otherChannels[0].rowIDs, (std::vector<std::string>{"C", "channel-4"}));

    // The row of a single channel is no pair, so the montage counts as having none, although a row
    // is passed in.
    const auto none =
        ElectrodeMap::build(channels, m, {{"channel-0", "Fp1", {0}}}, ScalpSiteCatalog::standard());
    EXPECT_EQ(none.montageTitle, "Bipolar, 0 pairs");
    EXPECT_EQ(none.montageSummary, "Bipolar: no pairs to show.");
    const auto one = ElectrodeMap::build(channels, m, {rows[0]}, ScalpSiteCatalog::standard());
    EXPECT_EQ(one.montageTitle, "Bipolar, 1 pair");
    EXPECT_EQ(one.montageSummary, "Bipolar: 1 pair drawn as a line.");

    // Pairs of contacts of one shaft are listed with it.
    const auto depth = channelsOf({"LA1", "LA2", "LA3"});
    // These pairs join contacts, not head positions. They are counted apart and must not appear as
    // pairs that could not be drawn.
    const auto shaftMap = ElectrodeMap::build(depth, m, {{"P", "LA1-LA2", {0, 1}}, {"Q", "LA2-LA3", {1, 2}}},
                                              ScalpSiteCatalog::standard());
    EXPECT_EQ(shaftMap.montageSummary, "Bipolar: 2 pairs of contacts, listed with their shafts.");
}

TEST(ElectrodeMapBuildTest, ReferentialMontage) {
    const auto channels = channelsOf({"Fp1", "Cz", "X1"});
    MontagePreset m = montage(MontageMode::referential);
    m.referenceChannelIndex = 1;
    m.hideReferenceChannel = true;
    // The hidden reference has no row, but its channel is in the file. That is why Cz is both the
    // reference and notShown.
    const std::vector<ElectrodeMapRow> rows = {{"channel-0", "Fp1-Cz", {0}}};
    auto map = ElectrodeMap::build(channels, m, rows, ScalpSiteCatalog::standard());
    EXPECT_EQ(map.montageTitle, "Referential to Cz");
    EXPECT_EQ(
        map.montageSummary,
        "Referential: each row is a channel minus Cz. It is marked Ref on the map. Its own row is hidden.");
    EXPECT_TRUE(electrode(map, "CZ")->isReference);
    EXPECT_EQ(electrode(map, "CZ")->presence, Map::Presence::notShown);

    m.referenceChannelIndex = 2;  // a reference without a place
    m.hideReferenceChannel = false;
    // X1 is a usable reference with no site in the catalog. The sentence about a hidden row goes
    // as well, since hiding is switched off.
    map = ElectrodeMap::build(channels, m, rows, ScalpSiteCatalog::standard());
    EXPECT_EQ(map.montageSummary, "Referential: each row is a channel minus X1. It is not on the map.");

    // The mode stays referential without a chosen channel, so title and summary must do without a
    // name.
    m.referenceChannelIndex.reset();
    map = ElectrodeMap::build(channels, m, rows, ScalpSiteCatalog::standard());
    EXPECT_EQ(map.montageTitle, "Referential");
    EXPECT_EQ(map.montageSummary, "Referential, with no reference chosen: rows as recorded.");

    map = ElectrodeMap::build(channels, montage(MontageMode::averageReference), rows,
                              ScalpSiteCatalog::standard());
    EXPECT_EQ(map.montageTitle, "Average reference");
    EXPECT_EQ(map.montageSummary,
              "Average reference: each row is a channel minus the average of the selected channels.");
}

TEST(ElectrodeMapBuildTest, LayoutCatalogPlacesByCompactLabel) {
    const ScalpSiteCatalog catalog(layoutOf({{"Front", 0, 0.9, 0.4, std::nullopt},
                                             {"Side", 0.9, 0, 0.4, std::nullopt},
                                             {"Back", 0, -0.9, 0.4, std::nullopt}}));
    // "EEG Side" finds its site once the prefix is removed, and "Front-Back" is split into two
    // layout names. Back has no channel of its own and is on the map through that pair. Fp1 is a
    // standard name, but this layout has no such position, so it goes to the list.
    const auto channels = channelsOf({"Front", "EEG Side", "Front-Back", "Fp1"});
    const auto map = ElectrodeMap::build(channels, std::nullopt, plainRows(channels), catalog);
    EXPECT_TRUE(map.isFromLayout);
    ASSERT_EQ(map.electrodes.size(), 3u);  // no missing standard sites from a layout
    EXPECT_EQ(electrode(map, "Side")->channelLabels, (std::vector<std::string>{"EEG Side"}));
    EXPECT_EQ(electrode(map, "Front")->name, "Front");
    ASSERT_EQ(map.lines.size(), 1u);
    EXPECT_EQ(map.lines[0].fromID, "Front");
    EXPECT_EQ(map.lines[0].toID, "Back");
    EXPECT_TRUE(map.lines[0].isRecordedPair);
    ASSERT_EQ(map.otherChannels.size(), 1u);
    EXPECT_EQ(map.otherChannels[0].label, "Fp1");

    // Numbered layout names whose numbers run 1, 2, 3 are a shaft's evidence: the recorded pair
    // E1-E3 becomes a contact pair, the layout-placed channels stay on their sites.
    const ScalpSiteCatalog numbered(layoutOf({{"E1", 0, 0.9, 0.4, std::nullopt},
                                              {"E2", 0.9, 0, 0.4, std::nullopt},
                                              {"E3", 0, -0.9, 0.4, std::nullopt}}));
    const auto numberedChannels = channelsOf({"E1", "E2", "E1-E3"});
    const auto shaftMap =
        ElectrodeMap::build(numberedChannels, std::nullopt, plainRows(numberedChannels), numbered);
    // E3 is used only by the recorded pair. Once that pair belongs to the shaft, nothing places
    // E3, and as a layout draws no missing sites, two electrodes remain. The shaft lists just the
    // pair's channel, not E1 and E2.
    EXPECT_EQ(shaftMap.electrodes.size(), 2u);
    ASSERT_EQ(shaftMap.shafts.size(), 1u);
    EXPECT_EQ(shaftMap.shafts[0].channelLabels, (std::vector<std::string>{"E1-E3"}));
}

}  // namespace
}  // namespace nevo
