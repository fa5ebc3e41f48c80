/*
 * Pins the wording, ordering and column arithmetic of the analysis run lists by comparing results
 * with literals. Dates are read against a DateContext holding the current time, zone and locale,
 * so the tests fix all three themselves. Run records come from fixture builders and are then
 * altered field by field to reach a fallback. Text widths come from a measuring function passed
 * in, which turns the expected column widths into plain arithmetic.
 */
#include "workspacepages/analysis/AnalysisRunTexts.h"

#include <gtest/gtest.h>

#include "workspacepages/WorkspacePagesFixture.h"

namespace nevo::workspacepages {
namespace {

using nevo::testing::sealedSpectrumRun;
using nevo::testing::sectionRecording;

// Builds a UTC instant with the seconds at zero. The result is dereferenced unchecked, so pass
// only dates and times that exist.
Timestamp at(int y, int mo, int d, int h, int mi) {
    return *Timestamp::fromCivil(y, mo, d, h, mi, 0);
}

// ICU writes a narrow no-break space before "AM"/"PM" in newer data; compare with plain spaces.
std::string plain(std::string text) {
    // Each replacement swaps a multi-byte sequence for one byte, so the text shrinks and the
    // search from the start comes to an end.
    for (const std::string nbsp : {"\u202F", "\u00A0"})
        for (auto at = text.find(nbsp); at != std::string::npos; at = text.find(nbsp))
            text.replace(at, nbsp.size(), " ");
    return text;
}

// Measures without a font: 7 per byte plus 0.3, so a width is never whole and rounding up becomes
// visible.
double sevenPerCharacter(std::string_view text) {
    return 7.0 * static_cast<double>(text.size()) + 0.3;
}

TEST(ShortRelativeDate, ReadsTodayYesterdayThisYearAndEarlierInTheInjectedZone) {
    // 10 January 2026, 12:00 UTC is 07:00 in New York.
    const DateContext january{at(2026, 1, 10, 12, 0), "America/New_York", "en_US"};
    struct Case {
        Timestamp date;
        DateContext context;
        std::string expected;
    };
    // The year is left out when it matches that of the context: 5 March 2026 seen from June 2026
    // is "Mar 5", while December 2025 seen from January keeps its year.
    const std::vector<Case> cases{
        {at(2026, 1, 10, 11, 5), january, "Today 6:05 AM"},
        // 9 January 22:30 in New York is already 10 January in UTC: the zone decides.
        {at(2026, 1, 10, 3, 30), january, "Yesterday"},
        {at(2025, 12, 5, 15, 0), january, "Dec 5, 2025"},
        {at(2026, 3, 5, 15, 0), DateContext{at(2026, 6, 10, 12, 0), "America/New_York", "en_US"}, "Mar 5"},
        {at(2026, 1, 8, 15, 0), january, "Jan 8"},
    };
    for (const auto& c : cases) EXPECT_EQ(plain(shortRelativeDate(c.date, c.context)), c.expected);
}

TEST(RunRangeText, FullRecordingWithinHalfASecondElseTheClockRange) {
    const Recording recording = sectionRecording(1, "Sleep A", 600, 0);
    Recording empty = recording;
    empty.durationSeconds = 0;
    struct Case {
        double start, duration;
        const Recording* recording;
        bool withRecipe;
        std::string expected;
    };
    // The end is compared, not the length: 0.4 + 599.2 = 599.6 is within half a second of 600,
    // although the run is 0.8 s shorter. A start of 0.6 is outside the tolerance and rounds to
    // 00:01. A zero-length recording does not count as full.
    const std::vector<Case> cases{
        {0.4, 599.2, &recording, false, "Full recording"}, {0.6, 599.0, &recording, false, "00:01 to 10:00"},
        {0, 0, &empty, false, "00:00 to 00:00"},           {75, 30, nullptr, false, "01:15 to 01:45"},
        {0, 600, nullptr, true, "Full recording"},  // the recipe's copy stands in
    };
    for (const auto& c : cases) {
        auto run = sealedSpectrumRun(recording, {0});
        run.provenance.startTime = c.start;
        run.provenance.duration = c.duration;
        if (!c.withRecipe) run.completedRecipe.reset();
        EXPECT_EQ(runRangeText(run, c.recording), c.expected) << c.start << " " << c.duration;
    }
}

TEST(RunTexts, SmallJoinsAndWidths) {
    // The larger of the minimum and the widest text, rounded up, plus 2. "Dec 5, 2025" measures
    // 77.3, becomes 78 and ends at 80; no texts at all still give 2.
    EXPECT_EQ(fittedColumnWidth({}, 92, sevenPerCharacter), 92);
    EXPECT_EQ(fittedColumnWidth({}, 1, sevenPerCharacter), 2);
    EXPECT_EQ(fittedColumnWidth({"Yesterday", "Dec 5, 2025"}, 50, sevenPerCharacter), 7 * 11 + 1 + 2);

    EXPECT_EQ(channelListText({}), "None");
    EXPECT_EQ(channelListText({"Fz", "Cz", "Pz"}), "Fz, Cz, Pz");
    EXPECT_EQ(channelListText({"Fz", "Cz", "Pz", "Oz"}), "4 channels");

    // A full stop is added unless the second part ends in a question mark or is empty; the joining
    // space stays even then.
    EXPECT_EQ(guidedSentence("Which rhythm?", "Spectrum?"), "Which rhythm? Spectrum?");
    EXPECT_EQ(guidedSentence("Which rhythm?", "Spectrum"), "Which rhythm? Spectrum.");
    EXPECT_EQ(guidedSentence("Which rhythm?", ""), "Which rhythm? ");

    EXPECT_EQ(headedList({}), "");
    EXPECT_EQ(headedList({"A"}), "A");
    EXPECT_EQ(headedList({"A", "B", "C"}), "A: B; C");

    const auto chips =
        guidedChips(ResearchAnalysisModule::spectrogram, AnalysisHubCategory::signalChangeOverTime);
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_EQ(chips[0], (ChipText{"Signal and Change Over Time", ChipTone::blue}));
    EXPECT_EQ(chips[1], (ChipText{"STFT", ChipTone::neutral}));
}

TEST(RecentRuns, NewestFiveWithTiesByUpperCaseId) {
    const Recording recording = sectionRecording(1, "Sleep A", 600, 0);
    std::vector<AnalysisRunRecord> runs;
    for (int i = 0; i < 7; ++i) {
        auto run = sealedSpectrumRun(recording, {0}, i);
        run.savedAt = Timestamp::fromUnixSeconds(1000 + i);
        runs.push_back(run);
    }
    // Two saved at the same instant as the newest: ids ...CD and ...0A sort as "...0A" < "...CD".
    runs[0].id = *Uuid::parse("00000000-0000-4000-8000-0000000000cd");
    runs[0].savedAt = runs[6].savedAt;
    runs[1].id = *Uuid::parse("00000000-0000-4000-8000-00000000000a");
    runs[1].savedAt = runs[6].savedAt;
    const auto recent = recentRuns(runs, 5);
    ASSERT_EQ(recent.size(), 5u);
    // Three runs share the time 1006 and are ordered by ascending id: run 1, run 0, run 6. Runs 5
    // and 4 take the remaining places.
    EXPECT_EQ(recent[0].id, runs[1].id);
    EXPECT_EQ(recent[1].id, runs[0].id);
    EXPECT_EQ(recent[2].id, runs[6].id);
    EXPECT_EQ(recent[4].id, runs[4].id);
    EXPECT_TRUE(recentRuns(runs, -1).empty());
}

TEST(RunRowText, LabelsCountsAndSpokenValue) {
    Recording blank = sectionRecording(1, "   ", 600, 0);
    const DateContext dates{Timestamp::fromUnixSeconds(1'767'000'000), "UTC", "en_US"};
    auto one = sealedSpectrumRun(blank, {2});
    const auto row = runRowText(one, {blank}, dates);
    EXPECT_EQ(row.recording, "QVR-1");
    EXPECT_EQ(row.range, "Full recording | 1 ch");
    // The cut at 42 characters ends two letters into the saved date, which keeps the clock time
    // out of the comparison.
    EXPECT_EQ(plain(row.spoken).substr(0, 42), "QVR-1, Full recording, 1 channel, saved To");
    EXPECT_EQ(row.identifier, "ContinueAnalysisRun-" + std::string("AB000000-0000-4000-8000-0000000000C9"));

    auto two = sealedSpectrumRun(blank, {0, 1});
    const auto gone = runRowText(two, {}, dates);  // the recording left the library
    EXPECT_EQ(gone.recording, "Stored label");
    EXPECT_NE(gone.spoken.find(", 2 channels, "), std::string::npos);
}

TEST(GridColumns, WidthsSharedByWeightAfterFixedColumnsAndGaps) {
    struct Case {
        std::vector<GridColumn> columns;
        double gap, width;
        std::vector<double> expected;
    };
    // First row: 200 - 28 - 56 - 2 * 10 leaves 96 for the weighted column. Second: 332 - 92 - 20 =
    // 220, split 1.2 to 1.0 into 120 and 100. Fixed columns wider than the page leave a share of
    // 0, not a negative one, and weights summing to 0 must not lead to a division by zero.
    const std::vector<Case> cases{
        {{GridColumn::fixed(28), GridColumn::parts(1), GridColumn::fixed(56)}, 10, 200, {28, 96, 56}},
        {{GridColumn::parts(1.2), GridColumn::parts(1.0), GridColumn::fixed(92)}, 10, 332, {120, 100, 92}},
        {{GridColumn::fixed(150), GridColumn::parts(1), GridColumn::fixed(150)}, 10, 200, {150, 0, 150}},
        {{GridColumn::parts(0), GridColumn::parts(0)}, 10, 300, {0, 0}},
        {{GridColumn::parts(1)}, 10, 50, {50}},
    };
    for (const auto& c : cases) {
        const auto widths = columnWidths(c.columns, c.gap, c.width);
        ASSERT_EQ(widths.size(), c.expected.size());
        for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.expected[i], 1e-9);
    }

    const std::vector<GridColumn> fixedOnly{GridColumn::fixed(28), GridColumn::fixed(56)};
    EXPECT_EQ(idealRowWidth(fixedOnly, 10, {}), 94);
    // Content widths are matched by column position: 999 falls on a fixed column and is ignored,
    // 40 counts for the second, and the third has none and adds 0. 28 + 40 + 2 * 10 = 88.
    EXPECT_EQ(
        idealRowWidth({GridColumn::fixed(28), GridColumn::parts(1), GridColumn::parts(1)}, 10, {999, 40}),
        88);
}

TEST(ContinueColumns, RangeColumnFromItsThresholdAndSavedWidthFromItsTexts) {
    AnalysisRunRowText row;
    row.range = "Full recording | 19 ch";  // 22 characters: 154.3 -> 157
    // "Yesterday" measures 63.3 and needs only 66, so the saved column stays at its minimum of 92.
    row.saved = "Yesterday";
    // (W - 62 - 157 - 92) * 1.2 / 2.2 >= 170  <=>  W >= 622.67
    EXPECT_TRUE(continueColumns({row}, std::nullopt, sevenPerCharacter).hasRangeColumn);
    // At 622 the recording column would get 311 * 1.2 / 2.2 = 169.6, just short of 170; at 623 it
    // gets 170.2.
    EXPECT_FALSE(continueColumns({row}, 622, sevenPerCharacter).hasRangeColumn);
    const auto wide = continueColumns({row}, 623, sevenPerCharacter);
    EXPECT_TRUE(wide.hasRangeColumn);
    EXPECT_EQ(wide.titles, (std::vector<std::string>{"MODULE", "RECORDING", "RANGE", "SAVED"}));
    EXPECT_EQ(wide.columns[2], GridColumn::fixed(157));

    row.saved = "September 30, 2025";  // 18 characters: 126.3 -> 129
    const auto narrow = continueColumns({row}, 400, sevenPerCharacter);
    EXPECT_EQ(narrow.titles, (std::vector<std::string>{"MODULE", "RECORDING", "SAVED"}));
    EXPECT_EQ(narrow.columns.back(), GridColumn::fixed(129));
}

}  // namespace
}  // namespace nevo::workspacepages
