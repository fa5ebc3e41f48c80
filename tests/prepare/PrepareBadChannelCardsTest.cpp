/*
 * Pins the text, counts, identifiers and enabled states that the bad-channel cards, the electrode
 * maps and the status line derive from their inputs. The decisions live in BadChannelDecisionSets,
 * with the marked channels first and the kept ones second. withDecisions copies them onto the
 * suggestions, and the card and map builders read the result. After a change to the sets the
 * suggestions must therefore pass through withDecisions again, or a card is built from old
 * decisions. The last tests cover the width rules and the lookup of the electrode under a pointer.
 */
#include "prepare/PrepareBadChannelCards.h"

#include <gtest/gtest.h>

#include "prepare/PrepareBadChannelMaps.h"

namespace nevo::prepare {
namespace {

using D = SuggestedBadChannelDecision;
using C = BadChannelCriterion;

EDFChannel channelOf(std::int64_t index, std::string label) {
    EDFChannel c;
    c.index = index;
    c.label = std::move(label);
    return c;
}

// The default measurement, a deviation of 7.2 against a limit of 5, gives a suggestion one reason
// when a test does not care which.
SuggestedBadChannel suggestionOf(std::int64_t index, std::string label,
                                 std::vector<BadChannelMeasurement> m = {{C::deviation, 7.2, 5, {}}}) {
    SuggestedBadChannel s;
    s.channelIndex = index;
    s.channelLabel = std::move(label);
    s.measurements = std::move(m);
    return s;
}

// Fp1 F3 C3 P3 O1 Fz; the check suggests F3 (1) and O1 (4) and Fz (5).
BadChannelSectionInputs sectionInputs(BadChannelDecisionSets decisions, bool withScan = true) {
    BadChannelSectionInputs in;
    in.signalChannels = {channelOf(0, "Fp1"), channelOf(1, "F3"), channelOf(2, "C3"),
                         channelOf(3, "P3"),  channelOf(4, "O1"), channelOf(5, "Fz")};
    // The parameter is moved from here, so the code below has to read in.decisions and not
    // decisions.
    in.decisions = std::move(decisions);
    // Without a scan both the summary and the suggestions stay unset, which is how the inputs look
    // before a check has run.
    if (withScan) {
        BadChannelScanSummary scan;
        scan.windowCount = 3600;
        in.scan = scan;
        in.suggestions = withDecisions({suggestionOf(1, "F3"), suggestionOf(4, "O1"), suggestionOf(5, "Fz")},
                                       in.decisions);
    }
    // The locale decides how window counts are grouped: 3600 appears as "3,600" in the texts
    // below.
    in.locale = "en_US";
    return in;
}

TEST(ManualBadChannelSection, HeadingCountsAndHandMarkedRows) {
    // Before a check: every marked channel is hand-marked, in channel order, with its note.
    auto before = sectionInputs({{3, 0}, {}}, /*withScan*/ false);
    // Channel 2 has a note but no mark, so its note must not produce a row. Channel 0 is marked
    // without a note and gets an empty string.
    before.notes = {{3, "loose"}, {2, "not marked"}};
    const auto first = manualBadChannelSection(before);
    EXPECT_EQ(first.headingCounts, "2 marked");
    ASSERT_EQ(first.marking.rows.size(), 2u);
    EXPECT_EQ(first.marking.rows[0].label, "Fp1");
    EXPECT_EQ(first.marking.rows[0].note, "");
    EXPECT_FALSE(first.marking.rows[0].isLast);
    EXPECT_EQ(first.marking.rows[1].label, "P3");
    EXPECT_EQ(first.marking.rows[1].note, "loose");
    EXPECT_TRUE(first.marking.rows[1].isLast);
    EXPECT_EQ(first.marking.rows[1].noteIdentifier, "ManualBadChannelNote-P3");
    EXPECT_EQ(first.marking.rows[1].removeIdentifier, "ManualBadChannelRemove-P3");
    EXPECT_EQ(first.marking.rows[1].removeLabel, "Remove the bad marking of P3");
    // The row for marking a channel is the last one just when no hand-marked rows follow it, as
    // the empty case at the end of this test shows.
    EXPECT_FALSE(first.marking.markRowIsLast());
    EXPECT_FALSE(first.status.result);

    // After a check that suggests F3: a hand-marked F3 moves to the table, counted as marked only.
    const auto after = manualBadChannelSection(sectionInputs({{0, 1}, {5}}));
    EXPECT_EQ(after.headingCounts, "2 marked | 1 suggested");
    ASSERT_EQ(after.marking.rows.size(), 1u);
    EXPECT_EQ(after.marking.rows[0].label, "Fp1");

    // With no decisions all three suggestions are pending and no hand-marked row exists.
    const auto none = manualBadChannelSection(sectionInputs({{}, {}}));
    EXPECT_EQ(none.headingCounts, "0 marked | 3 suggested");
    EXPECT_TRUE(none.marking.markRowIsLast());
}

TEST(ManualBadChannelSection, MenuListsEverySignalChannelWithItsMarkAndTheButtonsFollowTheSets) {
    // Channel 4 is marked but nothing is selected, so Clear is available and Mark Selected is not.
    // The second half reverses both: selected enables the one button, the marked set the other.
    auto in = sectionInputs({{4}, {}});
    auto card = manualBadChannelCard(in);
    ASSERT_EQ(card.menu.size(), 6u);
    EXPECT_EQ(card.menu[4], (ManualBadChannelMenuItem{4, "O1", true, "ManualBadChannel-O1"}));
    EXPECT_FALSE(card.menu[0].isOn);
    EXPECT_FALSE(card.markSelectedEnabled);
    EXPECT_TRUE(card.clearEnabled);
    in.selected = {2};
    in.decisions = {};
    card = manualBadChannelCard(in);
    EXPECT_TRUE(card.markSelectedEnabled);
    EXPECT_FALSE(card.clearEnabled);
}

TEST(ManualBadChannelSection, CheckStatusShowsProgressElseResultAndTheErrorOnlyWithoutProgress) {
    auto in = sectionInputs({{}, {}});
    // The stored form "A1: reason" is rewritten as "A1 (reason)" in the result line.
    in.scan->notChecked = {"A1: not a scalp channel"};
    in.error = "Check stopped. Nothing was marked and the recording was not changed.";

    auto status = badChannelCheckStatus(in);
    ASSERT_TRUE(status.result);
    EXPECT_EQ(status.result->line, "3 suggested in 3,600 windows of 1 s.");
    EXPECT_EQ(status.result->pointer, "Each, with its reasons, in the table under the map.");
    EXPECT_EQ(status.result->notChecked, "Not checked: A1 (not a scalp channel).");
    EXPECT_EQ(status.error, in.error);  // a later failure stands under an earlier result

    // Only the wording of the pointer depends on this flag; it has to agree with where the table
    // stands.
    in.suggestionsBesideMap = true;
    EXPECT_EQ(badChannelCheckStatus(in).result->pointer,
              "Each, with its reasons, in the table beside the map.");

    // The scan and the error are both still set here. Progress hides them without clearing them,
    // so they can show again once it is reset.
    in.progress = AnalysisOperationProgress{};
    status = badChannelCheckStatus(in);
    EXPECT_TRUE(status.progress);
    EXPECT_FALSE(status.result);
    EXPECT_FALSE(status.error);

    // Nothing suggested: the same hint at every sensitivity, Strict included.
    in.progress.reset();
    in.suggestions.clear();
    // An empty list gives no "Not checked" line at all, not a line with nothing after the colon.
    in.scan->notChecked.clear();
    in.sensitivity = BadChannelSensitivity::strict;
    status = badChannelCheckStatus(in);
    EXPECT_EQ(status.result->line, "No channel meets the Strict limits in 3,600 windows of 1 s.");
    EXPECT_EQ(status.result->pointer, "Strict has lower limits, if you expected a channel here.");
    EXPECT_FALSE(status.result->notChecked);

    // Without scan, error and progress the status equals a default one, so nothing of an earlier
    // check remains visible.
    in.scan.reset();
    in.error.reset();
    EXPECT_EQ(badChannelCheckStatus(in), BadChannelCheckStatus{});
}

TEST(ManualBadChannelSection, SuggestAndInterpolateCards) {
    auto in = sectionInputs({{}, {}});
    // A running check blocks a second one, but the sensitivity stays adjustable.
    // sensitivityEnabled is called on the type itself, so it cannot depend on the state of a card.
    in.checkRunning = true;
    in.sensitivity = BadChannelSensitivity::standard;
    auto section = manualBadChannelSection(in);
    EXPECT_FALSE(section.suggest.suggestEnabled());
    EXPECT_TRUE(BadChannelSuggestCard::sensitivityEnabled());
    EXPECT_EQ(section.suggest.sensitivityTitle(), "Standard");
    EXPECT_EQ(section.interpolate.detail(), "Off: bad channels are left out");
    EXPECT_FALSE(section.interpolate.planLine);

    in.interpolates = true;
    in.rawTraces.resize(1);
    // The trace stands at position 0 but carries channel index 2, the number the plan uses.
    // Indices and positions must not be mixed up when the label is looked up.
    in.rawTraces[0].channelIndex = 2;
    in.rawTraces[0].label = "C3";
    in.plan = ChannelRebuildPlan{{2}, {}, {}};
    section = manualBadChannelSection(in);
    EXPECT_EQ(section.interpolate.detail(), "On: rebuilt from the channels around them");
    EXPECT_EQ(section.interpolate.planLine, "Rebuilt in the result: C3.");
    // With interpolation on, a plan that rebuilds nothing still gives no line, rather than a
    // sentence with an empty list.
    in.plan = ChannelRebuildPlan{};
    EXPECT_FALSE(manualBadChannelSection(in).interpolate.planLine);
}

// ---- the suggestions card ----

TEST(BadChannelSuggestionsCard, RowsControlsAndTheDecideMark) {
    // A measurement holds the criterion, the measured value, the limit and, for bridging, the
    // other channel. Clipping is stored as a fraction, so 0.0035 against 0.001 reads 0.35% against
    // 0.1%.
    const std::vector<BadChannelMeasurement> three = {
        {C::deviation, 7.26, 5, {}}, {C::lineNoise, 12.0, 4, {}}, {C::clipping, 0.0035, 0.001, {}}};
    // Only Fp1 is decided; the other three suggestions start out pending.
    BadChannelDecisionSets sets{{1}, {}};
    const auto suggestions = withDecisions(
        {suggestionOf(1, "Fp1", three), suggestionOf(2, "F3"), suggestionOf(3, "C3"), suggestionOf(4, "O1")},
        sets);
    auto card =
        badChannelSuggestionsCard(suggestions, "caption", BadChannelSensitivity::standard, false, true);
    ASSERT_EQ(card.rows.size(), 4u);
    const auto& fp1 = card.rows[0];
    EXPECT_TRUE(fp1.labelIsBad());
    EXPECT_EQ(fp1.decisionText(), "Marked bad");
    EXPECT_EQ(fp1.decisionIdentifier(), "SuggestionDecision-Fp1");
    EXPECT_EQ(fp1.undoIdentifier(), "SuggestionUndo-Fp1");
    EXPECT_EQ(fp1.undoLabel(), "Undo the decision on Fp1");
    ASSERT_EQ(fp1.measurements.size(), 3u);
    // The score 7.26 is rounded to 7.3, while 12.0 is shown as 12 without a decimal. The limit for
    // an unusual amplitude carries ± because it applies in both directions.
    EXPECT_EQ(fp1.measurements[0],
              (SuggestionMeasurementCells{"Amplitude unusual", "z 7.3", "z \u00B15",
                                          "Amplitude unusual: z 7.3 (limit z \u00B15)"}));
    EXPECT_EQ(fp1.measurements[1].measured, "z 12");
    EXPECT_EQ(fp1.measurements[2].line, "Clipping: 0.35% of samples (limit 0.1%)");
    // The decide mark goes to the first pending row. Fp1 is already marked bad, so F3 carries it.
    EXPECT_FALSE(fp1.carriesDecideMark);
    // rfind with position 0 tests for a prefix: the start of the spoken label is fixed and the
    // rest is left open.
    EXPECT_EQ(fp1.accessibilityLabel.rfind("Fp1, marked bad. Amplitude unusual: z 7.3", 0), 0u);

    const auto& f3 = card.rows[1];
    EXPECT_TRUE(f3.isPending());
    EXPECT_TRUE(f3.carriesDecideMark);
    EXPECT_EQ(f3.markBadLabel(), "Mark F3 bad");
    EXPECT_EQ(f3.markBadIdentifier(), "SuggestionMarkBad-F3");
    EXPECT_EQ(f3.keepLabel(), "Keep F3");
    EXPECT_EQ(f3.keepIdentifier(), "SuggestionKeep-F3");
    EXPECT_EQ(f3.channelIdentifier(), "SuggestedBadChannel-F3");
    EXPECT_TRUE(card.showsMarkAll());
    EXPECT_FALSE(card.emptyText());

    // Deciding F3 moves the mark on; "Kept" is not a bad label.
    sets.keepSuggestion(2);
    card = badChannelSuggestionsCard(withDecisions(suggestions, sets), {}, BadChannelSensitivity::standard,
                                     true, false);
    EXPECT_EQ(card.rows[1].decisionText(), "Kept");
    EXPECT_FALSE(card.rows[1].labelIsBad());
    EXPECT_FALSE(card.rows[1].carriesDecideMark);
    EXPECT_TRUE(card.rows[2].carriesDecideMark);

    // "Mark All" marks the pending ones; with none left it goes away.
    sets.markAllPending(withDecisions(suggestions, sets));
    EXPECT_EQ(sets, (BadChannelDecisionSets{{1, 3, 4}, {2}}));
    card = badChannelSuggestionsCard(withDecisions(suggestions, sets), {}, BadChannelSensitivity::standard,
                                     true, false);
    EXPECT_FALSE(card.showsMarkAll());
    for (const auto& row : card.rows) EXPECT_FALSE(row.carriesDecideMark);
}

TEST(BadChannelSuggestionsCard, EmptyCardAndMeasurementCells) {
    // The empty text names the sensitivity, so a reader can tell which limits found nothing.
    const auto empty = badChannelSuggestionsCard({}, {}, BadChannelSensitivity::strict, false, false);
    EXPECT_EQ(empty.emptyText(), "No channel meets the Strict limits.");
    EXPECT_FALSE(empty.showsMarkAll());

    struct Case {
        BadChannelMeasurement m;
        SuggestionMeasurementCells cells;
    };
    // The unit follows the criterion: seconds for flat, a percentage for fractions (0.004 gives
    // 0.4%), and a z score with one decimal below ten, so 6.04 reads "z 6.0". A bridged channel
    // names its partner if one is stored and otherwise says "a neighbour". Its cells are also
    // shorter than its full line, so the line cannot be joined together from the cells.
    const Case cases[] = {
        {{C::flat, 12.0, 5, {}}, {"Flat", "12 s", "5 s", "Flat: 12 s (limit 5 s)"}},
        {{C::uncorrelated, 0.004, 0.005, {}},
         {"Uncorrelated with other channels", "0.4% of windows", "0.5%",
          "Uncorrelated with other channels: 0.4% of windows (limit 0.5%)"}},
        {{C::highFrequencyNoise, 6.04, 5, {}},
         {"High-frequency noise", "z 6.0", "z 5", "High-frequency noise: z 6.0 (limit z 5)"}},
        {{C::bridged, 0.03, 0.05, "C4"},
         {"Bridged with C4", "distance 3%", "5%", "Bridged: with C4, 3% of the usual distance (limit 5%)"}},
        {{C::bridged, 0.03, 0.05, {}},
         {"Bridged with a neighbour", "distance 3%", "5%",
          "Bridged: with a neighbour, 3% of the usual distance (limit 5%)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(measurementCells(c.m), c.cells) << c.cells.line;
}

// ---- the maps and the status line ----

TEST(BadChannelMaps, MapRowWideTestIsNotMonotonic) {
    // The row is wide from 572 to 659, narrow from 660 to 926 and wide again from 927. The list
    // holds the whole numbers on both sides of each switch, so replacing the test with a single
    // threshold would fail in the middle band.
    const std::pair<double, bool> cases[] = {{0, false},   {-5, false}, {571, false}, {572, true},
                                             {600, true},  {659, true}, {660, false}, {900, false},
                                             {926, false}, {927, true}, {1200, true}, {5000, true}};
    for (const auto& [w, wide] : cases) EXPECT_EQ(badChannelMapRowIsWide(w), wide) << w;

    const std::vector<std::string> labels = {"Fp1", "Cz", "O2"};
    auto row = badChannelMapRow(1200, labels, std::nullopt, {"Cz"});
    EXPECT_EQ(row.mapCardWidth, 176);
    ASSERT_TRUE(row.map);
    // The map in this row shows the bad channels only: no names are marked and no suggestions are
    // ringed, unlike the review map in the next test.
    EXPECT_FALSE(row.map->namesMarked);
    EXPECT_TRUE(row.map->suggestedLabels.empty());
    EXPECT_EQ(row.map->badChannelLabels, std::set<std::string>{"Cz"});
    EXPECT_FALSE(row.emptyText());

    // Neither label names an electrode position, so there is no head to draw and a text takes its
    // place. A map and this text exclude each other.
    row = badChannelMapRow(900, {"EMG1", "ECG"}, std::nullopt, {});
    EXPECT_FALSE(row.mapCardWidth);
    EXPECT_FALSE(row.map);
    EXPECT_EQ(row.emptyText(), "No channel label names a 10-20 or 10-10 position.");
}

TEST(BadChannelMaps, ReviewRowRingsOnlyPendingSuggestionsAndFollowsTheWidthRules) {
    BadChannelReviewInputs in;
    in.labels = {"Fp1", "Fp2", "Cz", "O1", "O2"};
    in.markedBadLabels = {"Fp1", "O2"};
    // Fp1 (0) is marked, Fp2 (1) is kept and O1 (3) is pending. O2 (4) is marked without a
    // suggestion, so it appears among the bad labels but not among the suggestion rows.
    BadChannelDecisionSets sets{{0, 4}, {1}};
    in.suggestions =
        withDecisions({suggestionOf(0, "Fp1"), suggestionOf(1, "Fp2"), suggestionOf(3, "O1")}, sets);
    BadChannelScanSummary scan;
    scan.windowCount = 3735;
    in.scan = scan;
    in.locale = "en_US";
    in.beside = true;
    // The card comes out 40 wider than the map it holds: 220 gives 260.
    in.mapSize = 220;

    auto row = badChannelReviewRow(in);
    ASSERT_TRUE(row.map);
    EXPECT_TRUE(row.map->namesMarked);
    EXPECT_EQ(row.map->suggestedLabels, std::set<std::string>{"O1"});  // kept and marked are not ringed
    EXPECT_EQ(row.map->badChannelLabels, in.markedBadLabels);
    EXPECT_EQ(row.mapCardWidth, 260);
    EXPECT_TRUE(row.mapCardFillsHeight);
    EXPECT_TRUE(row.suggestions.fillsHeight);
    EXPECT_FALSE(row.suggestions.isCompact);
    EXPECT_EQ(row.suggestions.caption, "Whole recording | 3,735 windows of 1 s | Standard");

    // Several inputs change at once here, so this half checks their combined result. The
    // suggestion rows come from in.suggestions and not from the labels, which is why all three
    // remain although the new labels match none of them.
    in.beside = false;
    in.narrow = true;
    in.sensitivity = BadChannelSensitivity::lenient;
    in.labels = {"EMG1", "ECG"};
    row = badChannelReviewRow(in);
    EXPECT_FALSE(row.mapCardWidth);
    EXPECT_FALSE(row.mapCardFillsHeight);
    EXPECT_TRUE(row.suggestions.isCompact);
    EXPECT_EQ(row.suggestions.caption, "Whole recording | 3,735 windows of 1 s | Lenient");
    EXPECT_EQ(row.emptyText(), "No channel label names a 10-20 or 10-10 position.");
    EXPECT_EQ(row.suggestions.rows.size(), 3u);  // the card still works without a head
}

TEST(BadChannelMaps, StatusLine) {
    const auto artifact = ResearchExportArtifact{Uuid(), "Preprocessing Report CSV", "/tmp/r.csv"};
    // Nothing shown and nothing exported (a load's confirmation is not shown): no line at all.
    EXPECT_FALSE(prepareStatusLine(1000, std::nullopt, std::nullopt));

    // An artifact without a message still gives a line, with no text but with a share label. In
    // the reverse case below the share label is an empty string.
    auto line = prepareStatusLine(1000, std::nullopt, artifact);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->text);
    EXPECT_EQ(line->shareLabel(), "Share Preprocessing Report CSV");

    line = prepareStatusLine(1000, "Preview updated.", std::nullopt);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, "Preview updated.");
    EXPECT_EQ(line->shareLabel(), "");

    // Widths from 1 to 559 stack the parts and 560 puts them side by side. Zero is an exception:
    // it counts as not stacked, so a plain "less than 560" would be wrong.
    const std::pair<double, bool> widths[] = {
        {559, true}, {1, true}, {560, false}, {0, false}, {1200, false}};
    for (const auto& [w, stacked] : widths)
        EXPECT_EQ(prepareStatusLine(w, "Generated preprocessing report.", artifact)->stacked, stacked) << w;
}

// The pointer names the electrode under it, on the review map (the whole width) and on the map
// row's square centred across its card; away from every dot it names none.
TEST(BadChannelMapFigure, ThePointerFindsTheElectrodeUnderIt) {
    const WorkspaceBadChannelMap map{{"Fp1", "Fp2", "Cz", "O1", "O2"}, {"Fp1"}, std::nullopt, {}, true};
    const auto electrodes = map.electrodes();
    ASSERT_EQ(electrodes.size(), 5u);
    const auto& o1 = electrodes[3];
    // The electrodes follow the order of the labels given above. This check guards the fixed index
    // 3, since the pointer positions below are worked out from O1.
    ASSERT_EQ(o1.label, "O1");

    // This figure has a height of 300 and no square width, so the head is laid out in the full
    // view, here 500 wide. The expected dot comes from ScalpHeadGeometry for that same size, so no
    // pixel positions are written into the test.
    const BadChannelMapFigure review{map, 300, std::nullopt, std::nullopt};
    const auto head = ScalpHeadGeometry::inView(500, 300);
    const auto dot = head.dotCentre(o1.point);
    EXPECT_EQ(review.electrodeAt(500, dot), o1);
    // A shift of 0.3 head radii lands beside O1 and on no other dot. The lookup must not simply
    // return the nearest electrode.
    EXPECT_EQ(review.electrodeAt(500, {dot.x + 0.3 * head.radius, dot.y}), std::nullopt);

    // The square is 112 wide and centred in a card of 176, so its left edge lies at (176 - 112) /
    // 2 = 32. A pointer position in the card therefore needs 32 added to the dot's x. The last
    // check passes the unshifted point, which would hit O1 if the lookup ignored the centring.
    const BadChannelMapFigure row{map, 112, 112.0, std::nullopt};
    const auto square = ScalpHeadGeometry::inView(112, 112);
    const auto inSquare = square.dotCentre(o1.point);
    EXPECT_EQ(row.electrodeAt(176, {inSquare.x + 32, inSquare.y}), o1);
    EXPECT_EQ(row.electrodeAt(176, inSquare), std::nullopt);
}

}  // namespace
}  // namespace nevo::prepare
