/*
 * Checks the wording and layout values that the electrode map shows: joined lists, name ranges,
 * selection and focus descriptions, chips, list rows and rod geometry. Most tests start from one
 * small map built by sampleMap and pass it, with a hand-written list of rows, to the text
 * functions. The map refers to rows by id and the texts take their labels from the rows, so the
 * ids in both must agree unless a test breaks the link on purpose. Expected texts are compared in
 * full, so a change of punctuation fails here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "electrodes/ElectrodeMapTexts.h"

namespace nevo {
namespace {

using Map = ElectrodeMap;

TEST(ElectrodeMapTextsTest, JoinedListsAndNameRanges) {
    EXPECT_EQ(joinedListText({}, 3), "");
    EXPECT_EQ(joinedListText({"A"}, 3), "A");
    EXPECT_EQ(joinedListText({"A", "B"}, 3), "A and B");
    EXPECT_EQ(joinedListText({"A", "B", "C"}, 3), "A, B and C");
    // The second argument is how many names are spelled out; the rest become a count. Four names
    // with a limit of 3 leave 4 - 3 = 1 more, and the seven below leave 4.
    EXPECT_EQ(joinedListText({"A", "B", "C", "D"}, 3), "A, B, C and 1 more");
    EXPECT_EQ(joinedListText({"A", "B", "C", "D", "E", "F", "G"}, 3), "A, B, C and 4 more");
    struct Case {
        std::vector<std::string> names;
        std::string text;
    };
    // A range needs at least three names with the same prefix and numbers that rise by one. C3,
    // C5, C6 has a gap, A1, B2, C3 changes prefix, C5, C4, C3 falls, and C3, C4 is too short, so
    // these stay lists. The number must end the name, which rules out 3A. Numbers are compared by
    // value, so 9 is followed by 10, and a sign belongs to the number, so -1, 0, +1 is a run.
    const std::vector<Case> cases = {
        {{"C3", "C4", "C5"}, "C3 to C5"},
        {{"C3", "C5", "C6"}, "C3, C5 and C6"},
        {{"C3", "Cz", "C4"}, "C3, Cz and C4"},
        {{"A1", "B2", "C3"}, "A1, B2 and C3"},
        {{"C5", "C4", "C3"}, "C5, C4 and C3"},
        {{"C3", "C4"}, "C3 and C4"},
        {{"\u00c9l9", "\u00c9l10", "\u00c9l11", "\u00c9l12"},
         "\u00c9l9 to \u00c9l12"},  // accented letters count
        {{"E-1", "E0", "E+1"}, "E-1 to E+1"},
        {{"3A", "4A", "5A"}, "3A, 4A and 5A"},
    };
    for (const auto& c : cases) EXPECT_EQ(compactNameRangeText(c.names), c.text) << c.text;
}

// Builds the shared map: C3 and C4 joined by one pair, Cz without rows, two shafts, one channel
// that is not EEG and two pairs that cannot be drawn. Each call returns a fresh copy, so a test
// may change its own.
Map sampleMap() {
    Map map;
    Map::Electrode c3;
    c3.id = "C3";
    c3.name = "C3";
    c3.side = ScalpSide::left;
    c3.region = ScalpRegion::central;
    c3.lobe = ScalpRegion::central;
    c3.presence = Map::Presence::shown;
    c3.rowIDs = {"channel-0", "pair-1"};
    c3.ownRowIDs = {"channel-0"};
    // C4 and Cz start as copies of C3 and keep what is not overwritten: region, lobe and presence,
    // and for Cz the left side as well.
    Map::Electrode c4 = c3;
    c4.id = c4.name = "C4";
    c4.side = ScalpSide::right;
    c4.rowIDs = {"channel-1", "pair-1"};
    c4.ownRowIDs = {"channel-1"};
    Map::Electrode cz = c3;
    cz.id = cz.name = "Cz";
    cz.rowIDs.clear();
    cz.ownRowIDs.clear();
    map.electrodes = {c3, c4, cz};
    map.lines = {{"pair-1", "C3-C4", "C3", "C4", "C3", "C4", true}};
    // LA has one contact with a row; RH has twelve contacts and no row, which gives the shown and
    // the not shown wording.
    map.shafts = {{"LA", {1}, {"LA1"}, {5}, {"channel-5"}, true},
                  {"RH", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, {}, {}, true}};
    map.otherChannels = {{7, "ECG", "Not EEG", {}}};
    // Both pairs carry the label X1-X2 and differ only by id, so code that tells them apart by
    // label would mix them up.
    map.pairsNotDrawn = {{"pair-9", "X1-X2", "No place on the head"}, {"pair-10", "X1-X2", "No place"}};
    return map;
}

TEST(ElectrodeMapTextsTest, SelectionAndFocusDescriptions) {
    const auto map = sampleMap();
    const std::vector<ElectrodeMapRow> rows = {{"channel-0", "C3", {0}},
                                               {"channel-1", "C4", {1}},
                                               {"pair-1", "C3-C4", {0, 1}},
                                               {"channel-7", "ECG", {7}}};
    EXPECT_EQ(electrodeMapSelectionDescription(map, rows, {}, std::nullopt), std::nullopt);
    // Both selected rows belong to C3, so the electrode gives the title and the rows move to the
    // subtitle.
    EXPECT_EQ(electrodeMapSelectionDescription(map, rows, {"channel-0", "pair-1"}, std::string("C3")),
              (ElectrodeMapDescription{"C3, left central", "C3 and C3-C4 selected"}));
    // The ECG row does not belong to C3, so the title falls back to a list of the selected rows,
    // even though the electrode is still passed.
    EXPECT_EQ(
        electrodeMapSelectionDescription(map, rows, {"channel-0", "pair-1", "channel-7"}, std::string("C3")),
        (ElectrodeMapDescription{"C3, C3-C4 and ECG", "3 rows selected"}));
    EXPECT_EQ(electrodeMapSelectionDescription(map, rows, {"channel-1"}, std::nullopt),
              (ElectrodeMapDescription{"C4", "1 row selected"}));

    using F = ElectrodeMapFocus;
    EXPECT_EQ(electrodeMapFocusDescription(map, F::electrode("C3"), rows),
              (ElectrodeMapDescription{"C3, left central", "Rows C3 and C3-C4"}));
    // Cz has no rows in the sample map, so the subtitle says only that it is recorded.
    EXPECT_EQ(electrodeMapFocusDescription(map, F::electrode("Cz"), rows)->subtitle, "In this recording");
    EXPECT_EQ(electrodeMapFocusDescription(map, F::line("pair-1"), rows),
              (ElectrodeMapDescription{"C3 to C4", "Row C3-C4, recorded as a pair"}));
    EXPECT_EQ(electrodeMapFocusDescription(map, F::shaft("LA"), rows),
              (ElectrodeMapDescription{"LA", "1 contact: 1"}));
    EXPECT_EQ(electrodeMapFocusDescription(map, F::channel(7), rows),
              (ElectrodeMapDescription{"ECG", "Not EEG"}));
    // A focus can name something the map does not hold; the result is then empty, not a blank
    // description.
    EXPECT_EQ(electrodeMapFocusDescription(map, F::line("gone"), rows), std::nullopt);
    EXPECT_EQ(electrodeMapFocusDescription(map, F::channel(8), rows), std::nullopt);
}

// The card's focus line standing alone, one case a kind and presence, with the former 10-20
// names beside missing electrodes and row ids that name no row skipped.
TEST(ElectrodeMapTextsTest, FocusDetailTexts) {
    auto map = sampleMap();
    map.electrodes[0].channelLabels = {"C3"};
    map.electrodes[1].channelLabels = {"C4", "EEG C4"};
    map.electrodes[1].isReference = true;
    // Copied after C3 got its channel labels, so they have to be cleared below. The left side and
    // the row ids stay, and the expected text shows that a missing electrode ignores its rows.
    Map::Electrode t7 = map.electrodes[0];
    t7.id = t7.name = "T7";
    t7.region = t7.lobe = ScalpRegion::temporal;
    t7.presence = Map::Presence::missing;
    t7.channelLabels.clear();
    Map::Electrode fp1 = t7;
    fp1.id = fp1.name = "Fp1";
    fp1.region = fp1.lobe = ScalpRegion::prefrontal;
    Map::Electrode o1 = t7;
    o1.id = o1.name = "O1";
    o1.region = o1.lobe = ScalpRegion::occipital;
    o1.presence = Map::Presence::notShown;
    o1.channelLabels = {"O1"};
    // Appending keeps C3, C4 and Cz at indexes 0 to 2, which the next lines rely on.
    map.electrodes.insert(map.electrodes.end(), {t7, fp1, o1});
    map.electrodes[2].rowIDs = {"channel-9"};  // Cz: a row id with no row
    map.electrodes[2].channelLabels = {"Cz"};
    map.electrodes[2].side = ScalpSide::midline;
    // The last value is false here and true for pair-1; it decides whether the text adds that the
    // row was recorded as a pair.
    map.lines.push_back({"pair-2", "C4-Cz", "C4", "Cz", "C4", "Cz", false});
    const std::vector<ElectrodeMapRow> rows = {{"channel-0", "C3", {0}},
                                               {"channel-1", "C4", {1}},
                                               {"pair-1", "C3-C4", {0, 1}},
                                               {"pair-2", "C4-Cz", {1, 2}}};
    using F = ElectrodeMapFocus;
    const std::vector<std::pair<F, std::optional<std::string>>> cases = {
        {F::electrode("C3"), "C3, left central: C3. Rows: C3, C3-C4."},
        {F::electrode("C4"), "C4, right central: C4, EEG C4. Rows: C4, C3-C4. It is the reference."},
        {F::electrode("Cz"), "Cz, midline central: Cz. Rows: ."},
        {F::electrode("T7"), "T7 (T3), left temporal: not in this recording."},
        {F::electrode("Fp1"), "Fp1, left prefrontal: not in this recording."},
        {F::electrode("O1"),
         "O1, left occipital: in this recording (O1), not shown in the Viewer. Choose it in Channels."},
        {F::line("pair-1"), "C3 to C4: row C3-C4, recorded as a pair in the file."},
        {F::line("pair-2"), "C4 to Cz: row C4-Cz."},
        {F::shaft("LA"), "LA: 1 contact: 1. 1 row in the Viewer."},
        {F::shaft("RH"), "RH: 12 contacts: 1\u201312. Not shown in the Viewer."},
        {F::channel(7), "ECG: Not EEG. Not shown in the Viewer."},
        {F::pairNotDrawn("pair-9"), "X1-X2: No place on the head."},
        {F::electrode("gone"), std::nullopt},
        {F::line("gone"), std::nullopt},
        {F::shaft("gone"), std::nullopt},
        {F::channel(8), std::nullopt},
        {F::pairNotDrawn("gone"), std::nullopt},
    };
    for (const auto& [focus, text] : cases)
        EXPECT_EQ(electrodeMapFocusDetailText(map, focus, rows), text) << text.value_or("(none)");
}

TEST(ElectrodeMapTextsTest, ListsChipsAndRods) {
    std::vector<std::string> labels;
    // One label more than the 52 chips shown while the list is collapsed, so exactly one is left
    // for the count.
    for (int i = 0; i < 53; ++i) labels.push_back("E" + std::to_string(i));
    const auto chips = electrodeMapChips(labels, false);
    EXPECT_EQ(chips.shown.size(), 52u);
    EXPECT_EQ(chips.moreText, std::optional<std::string>("and 1 more"));
    labels.pop_back();
    EXPECT_EQ(electrodeMapChips(labels, false).moreText, std::nullopt);
    // Grows the 52 labels to 80; with true as the second argument all of them are shown.
    labels.resize(80, "X");
    EXPECT_EQ(electrodeMapChips(labels, true).shown.size(), 80u);

    const auto map = sampleMap();
    const auto shafts = electrodeMapShaftRows(map);
    ASSERT_EQ(shafts.size(), 2u);
    EXPECT_EQ(shafts[0].subtitle, "1 contact");
    EXPECT_EQ(shafts[1].subtitle, "12 contacts");
    EXPECT_EQ(shafts[0].accessibilityValueText(true), "1 contact: 1. 1 row in the Viewer. Selected");
    EXPECT_EQ(shafts[0].identifier, "ElectrodeMapShaft-LA");
    // A separator stands between rows, so the last row has none, and neither has the single row of
    // other channels below.
    EXPECT_TRUE(shafts[0].hasSeparator);
    EXPECT_FALSE(shafts[1].hasSeparator);
    const auto pairs = electrodeMapPairNotDrawnRows(map);
    // The identifier comes from the label, which the two pairs share; the focus and the row ids
    // are what keep them apart.
    EXPECT_EQ(pairs[0].identifier, pairs[1].identifier);
    EXPECT_NE(pairs[0].focus, pairs[1].focus);
    EXPECT_EQ(pairs[1].rowIDs, std::vector<std::string>{"pair-10"});
    const auto others = electrodeMapOtherChannelRows(map.otherChannels);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].accessibilityValueText(false), "Not EEG. Not shown in the Viewer");
    EXPECT_FALSE(others[0].hasSeparator);

    EXPECT_TRUE(shaftRodGeometry(0, 140).contactX.empty());
    const auto one = shaftRodGeometry(1, 140);
    // The last contact sits 10 before the right edge, 140 - 10 = 130, and the line starts 6 before
    // the first contact.
    EXPECT_EQ(one.contactX, std::vector<double>{130});
    EXPECT_EQ(one.lineStart, 124);
    const auto many = shaftRodGeometry(40, 140);
    // Forty contacts have 39 gaps, which share the 120 between 10 and 130, so they stand about
    // 3.08 apart.
    EXPECT_DOUBLE_EQ(many.contactX[1] - many.contactX[0], 120.0 / 39);
    EXPECT_DOUBLE_EQ(many.contactX.back(), 130);
    EXPECT_DOUBLE_EQ(shaftRodGeometry(3, 140).contactX[0], 130 - 26);  // at most 13 apart
}

}  // namespace
}  // namespace nevo
