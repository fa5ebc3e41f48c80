/*
 * Covers the review of an independent component analysis: the sentences and numbers it shows, the
 * states of its step cards, the page layout, and the geometry of its plots and head maps. Most
 * tests build a small decomposition with chosen labels, overwrite the fields a rule depends on,
 * and compare the result with a literal. The head figure is also rendered, once to pixels to check
 * clipping and colour, and once to a recording surface to count shapes. Limits are probed exactly
 * on their value as well as to either side, because which side an equal value falls on is part of
 * the rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "prepare/PrepareICAReview.h"
#include "prepare/PrepareICATexts.h"
#include "preprocessing/ICAComponentScoring.h"

namespace nevo::prepare {
namespace {

ICAComponentScores scoresOf(ICAComponentLabel label) {
    ICAComponentScores s;
    s.label = label;
    return s;
}

// k channels with labels C0 …, m components; identity-like matrices unless given.
ICADecomposition decompositionOf(std::size_t k, std::vector<ICAComponentLabel> labels) {
    // Both matrices start at zero: mixing is indexed by channel, then component, and unmixing by
    // component, then channel. Tests that need weights write them in. The variance shares are
    // equal and add up to 1, and there is one score per component, a match in length that the
    // readers of the scores insist on.
    ICADecomposition d;
    const std::size_t m = labels.size();
    for (std::size_t c = 0; c < k; ++c) {
        d.channelIndexes.push_back(static_cast<std::int64_t>(c));
        d.channelLabels.push_back("C" + std::to_string(c));
        d.mixing.emplace_back(m, 0.0);
    }
    for (std::size_t i = 0; i < m; ++i) {
        d.unmixing.emplace_back(k, 0.0);
        d.varianceShare.push_back(1.0 / static_cast<double>(m));
        d.scores.push_back(scoresOf(labels[i]));
    }
    return d;
}

TEST(ICATexts, RuleRowsFollowTheLabellerLimits) {
    ICAComponentScores s;  // the example of a forehead blink component
    s.foreheadShare = 0.62;
    s.sideShare = 0.2;
    s.sideBalance = -0.1;
    s.lowFrequencyShare = 0.71;
    s.highFrequencyShare = 0.05;
    s.spectralSlope = -1.84;
    s.focality = 1.3;
    // Limit and counts are separate facts. The limit text says on which side of the limit the
    // value lies, while counts says whether the rule is met. The balance rule is met below its
    // limit, so -0.10 reads "over" and does not count, while the forehead share is met above its
    // own. Measures left unset, here the mains peak and the two correlations, give no row.
    const auto rows = icaReasonRows(s);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], (ICAReasonRow{"Signal on the forehead (Fp, AF)", "62%", "over 45%", true}));
    EXPECT_EQ(rows[2], (ICAReasonRow{"F7 side against F8 side", "\u22120.10", "over \u22120.5", false}));
    EXPECT_EQ(rows[3], (ICAReasonRow{"Power below 4 Hz", "71%", "over 50%", true}));
    EXPECT_EQ(rows[5], (ICAReasonRow{"Spectral slope, 7 to 45 Hz", "\u22121.84", "under \u22120.5", false}));
    EXPECT_EQ(rows[6], (ICAReasonRow{"Largest map weight over the next", "1.3", "under 3", false}));

    // Exactly on a limit reads "under" and does not count.
    ICAComponentScores edge;
    edge.highFrequencyShare = 0.45;
    edge.spectralSlope = -0.5;
    edge.sideShare = 0.5;  // without a balance: no side rows, L stays 50%
    const auto plain = icaReasonRows(edge);
    // With no forehead share and no balance, four rows remain: low frequencies, high frequencies,
    // slope and focality.
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_EQ(plain[0].limit, "under 50%");
    EXPECT_EQ(plain[1], (ICAReasonRow{"Power above 20 Hz", "45%", "under 45%", false}));
    EXPECT_EQ(plain[2].limit, "under \u22120.5");
    EXPECT_FALSE(plain[2].counts);

    // A lateral eye lowers the low-frequency limit to 40%; a balance of exactly −0.5 does not count.
    ICAComponentScores side;
    side.sideShare = 0.5;
    side.sideBalance = -0.7;
    // 45% lies between the two low-frequency limits, so it counts under the lateral 40% and would
    // not under the usual 50%.
    side.lowFrequencyShare = 0.45;
    side.linePeakRatio = 9;
    // 0.6 sits exactly on the correlation limit and does not count; 0.61 does.
    side.eogCorrelation = 0.6;
    side.ecgCorrelation = 0.61;
    const auto lateral = icaReasonRows(side);
    ASSERT_EQ(lateral.size(), 9u);
    EXPECT_EQ(lateral[1].counts, true);
    EXPECT_EQ(lateral[1].limit, "under \u22120.5");
    EXPECT_EQ(lateral[2], (ICAReasonRow{"Power below 4 Hz", "45%", "over 40%", true}));
    EXPECT_EQ(lateral[5], (ICAReasonRow{"50 or 60 Hz peak over its sides", "9.0", "over 8", true}));
    EXPECT_EQ(lateral[6].title, "Largest map weight over the next");
    EXPECT_EQ(lateral[7], (ICAReasonRow{"Correlation with the EOG channel", "0.60", "under 0.6", false}));
    EXPECT_EQ(lateral[8], (ICAReasonRow{"Correlation with the ECG channel", "0.61", "over 0.6", true}));
    // Moving the balance from -0.7 to exactly -0.5 turns off two things at once: its own row stops
    // counting, and the low-frequency limit returns to 50%, because the lowered limit depends on
    // the same condition.
    side.sideBalance = -0.5;
    EXPECT_FALSE(icaReasonRows(side)[1].counts);
    EXPECT_EQ(icaReasonRows(side)[2].limit, "under 50%");
    EXPECT_TRUE(icaReasonRows(std::nullopt).empty());
    // The rows and the labeller agree on which rule fires.
    EXPECT_EQ(ICALabelLimits::foreheadShare, 0.45);
}

TEST(ICATexts, NumbersNamesAndDurations) {
    struct Case {
        std::string got, expected;
    };
    // 0.125 is exact in binary, so 12.5 is a true tie; the expected 13% means that ties round up,
    // where printf would round to the even 12. The choice of unit looks at the unrounded seconds:
    // 99.6 is under 100 and prints as 100 s, while 100 itself changes to minutes, cut to whole
    // ones, so 1.67 becomes 1.
    const Case cases[] = {
        {icaPercentText(0.125), "13%"},     {icaPercentText(0.4449), "44%"},
        {icaPercentText(0.456), "46%"},     {icaShareText(0.04449), "4.4%"},
        {icaShareText(1), "100.0%"},        {icaComponentName(3), "IC03"},
        {icaComponentName(100), "IC100"},   {icaFitDurationText(99.6), "100 s"},
        {icaFitDurationText(100), "1 min"}, {icaFitDurationText(3600), "1.0 h"},
        {icaFitDurationText(40), "40 s"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(ICATexts, ShortFitNoteNamesTheDecimationOrdinal) {
    auto d = decompositionOf(19, std::vector(9, ICAComponentLabel::brain));
    d.fitSeconds = 40;
    // Without decimation the note blames the length of the recording and advises a longer one.
    EXPECT_EQ(icaShortFitNote(d),
              "40 s is short for 19 channels: 9 components fitted (about 20 samples a weight). A "
              "longer recording separates more.");
    d = decompositionOf(64, std::vector(40, ICAComponentLabel::brain));
    // With samples skipped, the limit is the number of values the fit can hold, so a longer
    // recording would not help and the advice turns to fewer channels.
    d.decimation = 3;
    d.fitSeconds = 2.1 * 3600;
    EXPECT_EQ(icaShortFitNote(d),
              "64 channels: 40 components fitted. The fit holds at most 24 million values, every "
              "3rd sample of 2.1 h, about 20 samples a weight for 40. Fewer channels fit more of "
              "their components.");
    // The teens need the last two digits: 11, 12, 13 and 112 take "th" although they end in 1, 2
    // or 3, while 21 takes "st".
    for (const auto& [n, text] : std::vector<std::pair<int, std::string>>{{2, "every 2nd"},
                                                                          {11, "every 11th"},
                                                                          {12, "every 12th"},
                                                                          {13, "every 13th"},
                                                                          {21, "every 21st"},
                                                                          {112, "every 112th"}}) {
        d.decimation = n;
        // The search text includes the word after the ordinal, so a wrong or doubled ending cannot
        // match by its first letters.
        EXPECT_NE(icaShortFitNote(d).find(text + " sample"), std::string::npos) << n;
    }
}

TEST(ICATexts, FitLineAndNotes) {
    auto d = decompositionOf(21, std::vector(19, ICAComponentLabel::brain));
    std::vector<EDFChannel> channels;
    for (const char* label : {"Fp1", "Fp2", "T7", "T8", "O1"}) {
        EDFChannel c;
        // The index is the size before the push, so it equals the position; the left-out lists
        // below refer to channels by it.
        c.index = static_cast<std::int64_t>(channels.size());
        c.label = label;
        channels.push_back(c);
    }
    // Names come out in channel order whatever the order given: {3, 2} reads T7 and T8. Up to
    // three are named in full; with four, two names and a count keep the line short.
    const std::pair<std::vector<std::int64_t>, std::string> cases[] = {
        {{}, "19 components from 21 channels"},
        {{3, 2}, "19 components from 21 channels, T7 and T8 left out"},
        {{0, 2, 3}, "19 components from 21 channels, Fp1, T7 and T8 left out"},
        {{0, 1, 2, 3}, "19 components from 21 channels, Fp1, Fp2 and 2 more left out"},
    };
    for (const auto& [leftOut, expected] : cases) {
        d.leftOut = leftOut;
        EXPECT_EQ(icaFitLine(d, channels), expected);
    }

    // A rank of 21 against 19 fitted components is what raises the short-recording note. Together
    // with the missed convergence and the stale flag it gives all three notes, in a fixed order.
    d.rank = 21;
    d.passes = 2000;
    d.converged = false;
    // The locale is passed in so that the grouping in "2,000" does not depend on the machine that
    // runs the test.
    const auto notes = icaFitNotes(d, true, "en_US");
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].id, "ICAShortRecording");
    EXPECT_EQ(notes[1], (ICAFitNote{"ICANotSettled",
                                    "The weights were still changing after 2,000 passes; a longer "
                                    "recording settles better."}));
    EXPECT_EQ(notes[2].id, "ICAStale");
    // Rank equal to the component count, a converged fit and no stale flag: each of the three
    // conditions is off, so nothing is listed.
    d.rank = 19;
    d.converged = true;
    EXPECT_TRUE(icaFitNotes(d, false).empty());
}

TEST(ICATexts, RemovalSummaryAndRemovedLine) {
    using L = ICAComponentLabel;
    // Every label other than brain counts as suggested, here components 0, 3 and 4.
    const auto d = decompositionOf(6, {L::eye, L::brain, L::brain, L::muscle, L::eye});
    const std::pair<std::set<std::int64_t>, std::string> cases[] = {
        {{0, 3, 4}, "3 suggested and ticked: IC00, IC03, IC04. Untick any to keep it."},
        {{0, 1, 3, 4}, "4 ticked: IC00, IC01, IC03, IC04. 3 were suggested."},
        {{}, "None ticked: nothing is removed. 3 were suggested."},
        {{0, 3, 4, 40, -1},
         "3 suggested and ticked: IC00, IC03, IC04. Untick any to keep it."},  // past the last
    };
    // The wording depends on whether the ticked set equals the suggested set, not on the counts.
    // Indexes outside the decomposition are dropped before that comparison, so 40 and -1 change
    // nothing.
    for (const auto& [ticked, expected] : cases) EXPECT_EQ(icaRemovalSummary(d, ticked), expected);
    EXPECT_EQ(icaRemovalSummary(decompositionOf(3, {L::brain}), {}),
              "None suggested and none ticked: nothing is removed.");
    EXPECT_EQ(icaRemovalSummary(decompositionOf(3, {L::eye}), {}),
              "None ticked: nothing is removed. 1 were suggested.");

    // The counts in brackets are grouped by label, eye before muscle, whatever the order of the
    // indexes.
    EXPECT_EQ(icaRemovedLine(d, {4, 3, 0}),
              "3 components removed (2 eye, 1 muscle). The recording itself is unchanged.");
    EXPECT_EQ(icaRemovedLine(d, {0}), "1 component removed (1 eye). The recording itself is unchanged.");
    // Unlike the removal summary, this line still counts an index past the end: 9 has no label
    // here and is listed as "other", so the bracket adds up to the total.
    EXPECT_EQ(icaRemovedLine(d, {9, 1}),
              "2 components removed (1 brain, 1 other). The recording itself is unchanged.");
    auto lineNoise = decompositionOf(2, {L::lineNoise, L::oneChannel});
    EXPECT_EQ(icaRemovedLine(lineNoise, {0, 1}),
              "2 components removed (1 line noise, 1 one channel). The recording itself is unchanged.");
}

TEST(ICATexts, DetailSummaryAndSpectrumTitle) {
    using L = ICAComponentLabel;
    auto d = decompositionOf(3, {L::eye, L::brain, L::lineNoise});
    d.varianceShare = {0.1234, 0.5, 0.02};
    // The title takes its upper end from the length of the spectrum, one value per hertz from 1 Hz
    // on, so 44 values read "1 to 44 Hz".
    d.scores[0].spectrum.assign(44, 0.0);
    EXPECT_EQ(icaDetailSummary(d, 0), "12.3% of the signal | suggested: eye blinks or movements");
    EXPECT_EQ(icaDetailSummary(d, 1), "50.0% of the signal | none of the rules is met");
    EXPECT_EQ(icaDetailSummary(d, 2), "2.0% of the signal | suggested: mains hum");
    EXPECT_EQ(icaSpectrumTitle(icaScoresOf(d, 0)), "Spectrum, 1 to 44 Hz (dB)");
    EXPECT_EQ(icaReasonsTitle(icaLabelOf(d, 1)), "Why it is kept");
    // Scores of the wrong length are not read: brain, 45 Hz, no rows.
    d.scores.pop_back();
    // Component 0 still has an eye score, but two scores for three components cannot be matched up
    // with certainty, so the whole list is ignored and the label falls back to brain.
    EXPECT_EQ(icaLabelOf(d, 0), L::brain);
    EXPECT_EQ(icaSpectrumTitle(icaScoresOf(d, 0)), "Spectrum, 1 to 45 Hz (dB)");
    EXPECT_TRUE(icaSpectrumDecibels(icaScoresOf(d, 0)).empty());
}

TEST(ICATexts, BadStretchSummary) {
    BadStretchScanSummary scan;
    scan.rangeDuration = 600;
    // Sets the start and duration alone; the other fields keep their defaults because the summary
    // text does not depend on them here.
    const auto stretch = [](double start, double duration) {
        BadStretch s;
        s.start = start;
        s.duration = duration;
        return s;
    };
    using S = BadChannelSensitivity;
    EXPECT_EQ(badStretchSummaryText(scan, {}, S::lenient), "None found in 10 min (Lenient).");
    // The total adds the unrounded durations, 2 + 2.6 + 1.5 = 6.1, while each clock time is
    // rounded to a second: 102.6 reads 01:43. Standard is the one sensitivity that is not named in
    // the text.
    EXPECT_EQ(badStretchSummaryText(scan, {stretch(10, 2), stretch(100, 2.6), stretch(400, 1.5)}, S::strict),
              "3 found (Strict), 6.1 s of 10 min: 00:10 to 00:12, 01:40 to 01:43, 06:40 to 06:42");
    // Covers both ends of the clock: a start of -0.2 reads 00:00, and 3599 + 1.4 = 3600.4 gains an
    // hours field.
    std::vector<BadStretch> four = {stretch(-0.2, 1), stretch(20, 1), stretch(30, 1), stretch(3599, 1.4)};
    EXPECT_EQ(badStretchSummaryText(scan, four, S::standard),
              "4 found, 4.4 s of 10 min: 00:00 to 00:01, 00:20 to 00:21, 00:30 to 00:31, 59:59 to 01:00:00");
    // The fifth stretch goes into the count and the total but not the list, which stops at four in
    // the order given, not in order of time.
    four.push_back(stretch(40, 1));
    EXPECT_EQ(badStretchSummaryText(scan, four, S::standard),
              "5 found, 5.4 s of 10 min: 00:00 to 00:01, 00:20 to 00:21, 00:30 to 00:31, 59:59 to 01:00:00, "
              "and 1 more");
    // A range of 60 s is short enough for plain seconds, so the ends keep their tenths instead of
    // becoming clock times.
    scan.rangeDuration = 60;
    EXPECT_EQ(badStretchSummaryText(scan, {stretch(5, 1.5)}, S::standard),
              "1 found, 1.5 s of 60 s: 5 to 6.5 s");
    scan.rangeDuration = 3600;
    EXPECT_EQ(badStretchSummaryText(scan, {}, S::standard), "None found in 1.0 h.");
}

TEST(ICAReview, TimelineMarks) {
    const auto stretch = [](double start, double duration) {
        BadStretch s;
        s.start = start;
        s.duration = duration;
        return s;
    };
    // 600 s on 300 points make half a point a second. A mark is at least 3 points wide and is
    // pushed left to fit: 0.1 s at 300 s gives {150, 3}, and a start at 600 s gives {297, 3}. A
    // mark that begins inside is cut at the right edge: 590 s gives x = 295 and 15 points, of
    // which 5 remain. A start before the range moves to 0 and keeps its width.
    const auto marks = badStretchTimelineMarks(
        {stretch(300, 0.1), stretch(-60, 60), stretch(600, 5), stretch(590, 30), stretch(0, 600)}, 0, 600,
        300);
    const std::vector<ICATimelineMark> expected = {{150, 3}, {0, 30}, {297, 3}, {295, 5}, {0, 300}};
    EXPECT_EQ(marks, expected);
    // A range of zero length must not divide by zero; the mark ends up at the right edge.
    EXPECT_EQ(badStretchTimelineMarks({stretch(5, 1)}, 0, 0, 300), (std::vector<ICATimelineMark>{{297, 3}}));
    EXPECT_TRUE(badStretchTimelineMarks({}, 0, 600, 300).empty());
    // When the whole line is narrower than the least mark width, the mark shrinks to the line
    // instead of starting left of 0.
    EXPECT_EQ(badStretchTimelineMarks({stretch(5, 1)}, 0, 10, 2), (std::vector<ICATimelineMark>{{0, 2}}));
}

using Line = std::optional<std::string>;

// Fills the inputs by position, so the order of the arguments has to match the order of the
// struct's fields. Several neighbours are bools, and a swapped pair would still compile.
BadStretchStepInputs stepOne(Line line, std::size_t found, bool allExcluded = false, bool isStale = false,
                             bool isRunning = false, Line running = {}, Line waiting = {}) {
    return {std::move(line), found, allExcluded, isStale, isRunning, std::move(running), std::move(waiting)};
}

// The same positional fill for the second step, which carries notes in place of the stretch count
// and the two stretch flags.
RunICAStepInputs stepTwo(Line fitLine, std::vector<ICAFitNote> notes = {}, bool isRunning = false,
                         Line running = {}, Line waiting = {}) {
    return {std::move(fitLine), std::move(notes), isRunning, std::move(running), std::move(waiting)};
}

TEST(ICAReview, StepCardStates) {
    const std::string line = "1 found, 1 s of 60 s: 5 to 6 s";
    struct Case {
        const char* name;
        BadStretchStepInputs in;
        std::string status, button;
        bool prominent, enabled, timeline, addButton;
    };
    // The button is prominent until there is a first result. A running line replaces the result in
    // the status, but timeline and add button stay while an earlier result exists. The button is
    // disabled both while running and while waiting. In the last case the add button goes because
    // all stretches are already excluded, not because of the waiting.
    const Case cases[] = {
        {"not searched", stepOne({}, 0), "Not looked for yet.", "Find Bad Stretches", true, true, false,
         false},
        {"first search", stepOne({}, 0, false, false, true, "Looking"), "Looking", "Find Bad Stretches", true,
         false, false, false},
        {"done, nothing found", stepOne(line, 0), line, "Find Again", false, true, false, false},
        {"done", stepOne(line, 1), line, "Find Again", false, true, true, true},
        {"searching again", stepOne(line, 1, false, false, true, "Reading"), "Reading", "Find Again", false,
         false, true, true},
        {"waiting", stepOne(line, 1, true, false, false, {}, std::string(kBadStretchWaitsForICA)), line,
         "Find Again", false, false, true, false},
    };
    for (const auto& c : cases) {
        const auto s = badStretchStepState(c.in);
        EXPECT_EQ(s.statusLine, c.status) << c.name;
        EXPECT_EQ(s.buttonTitle, c.button) << c.name;
        EXPECT_EQ(s.buttonProminent, c.prominent) << c.name;
        EXPECT_EQ(s.buttonEnabled, c.enabled) << c.name;
        EXPECT_EQ(s.showsTimeline, c.timeline) << c.name;
        EXPECT_EQ(s.showsAddButton, c.addButton) << c.name;
        // The waiting line shows exactly when something is waited for, checked against the input
        // so that each case covers it.
        EXPECT_EQ(s.waitingLine.has_value(), c.in.waitingFor.has_value()) << c.name;
    }
    EXPECT_TRUE(badStretchStepState(stepOne(line, 1, true)).showsExcludedLabel);
    EXPECT_EQ(badStretchStepState(stepOne(line, 1, false, true)).staleLine,
              std::string(kBadStretchStaleLine));

    const std::vector<ICAFitNote> notes = {{"ICAStale", "x"}};
    EXPECT_EQ(runICAStepState(stepTwo({})).statusLine, "Not run yet.");
    EXPECT_EQ(runICAStepState(stepTwo({})).buttonTitle, "Run ICA");
    // Notes describe the earlier fit, so they are held back while a new one runs and return when
    // it is idle.
    const auto running = runICAStepState(stepTwo("19 components", notes, true, "Starting"));
    EXPECT_EQ(running.statusLine, "Starting");
    EXPECT_EQ(running.buttonTitle, "Run Again");
    EXPECT_FALSE(running.buttonEnabled);
    EXPECT_TRUE(running.notes.empty());
    EXPECT_EQ(runICAStepState(stepTwo("19 components", notes)).notes, notes);
    EXPECT_FALSE(
        runICAStepState(stepTwo({}, {}, false, {}, std::string(kICAWaitsForBadStretches))).buttonEnabled);
}

TEST(ICAReview, AllExcludedUsesAMicrosecondTolerance) {
    BadStretch s;
    s.start = 10;
    s.duration = 2;
    // With no stretches the answer is false, not vacuously true, so an empty result is not
    // reported as already excluded.
    EXPECT_FALSE(allStretchesExcluded({}, {{0, 100}}));
    EXPECT_FALSE(allStretchesExcluded({s}, {}));
    // Exclusions are pairs of start and duration. This one runs from 10.0000005 to 11.9999995,
    // half a microsecond short at both ends of the stretch from 10 to 12, and still covers it; the
    // next starts 10 microseconds late and does not.
    EXPECT_TRUE(allStretchesExcluded({s}, {{10.0000005, 1.999999}}));
    EXPECT_FALSE(allStretchesExcluded({s}, {{10.00001, 2}}));
    BadStretch t = s;
    t.start = 50;
    // Every stretch needs cover, and an exclusion may be larger than the stretch: 49 to 59 takes
    // in 50 to 52.
    EXPECT_FALSE(allStretchesExcluded({s, t}, {{10, 2}}));
    EXPECT_TRUE(allStretchesExcluded({s, t}, {{10, 2}, {49, 10}}));
}

TEST(ICAReview, TiersWidthsAndSelection) {
    // Each limit belongs to the wider tier, so 726 is wide and 486 is medium.
    EXPECT_EQ(icaDetailTier(726), ICADetailTier::wide);
    EXPECT_EQ(icaDetailTier(725.9), ICADetailTier::medium);
    EXPECT_EQ(icaDetailTier(486), ICADetailTier::medium);
    EXPECT_EQ(icaDetailTier(485.9), ICADetailTier::narrow);
    EXPECT_EQ(icaDetailHeadSize(ICADetailTier::wide), 150);
    EXPECT_EQ(icaDetailHeadSize(ICADetailTier::medium), 132);

    struct Case {
        double page;
        bool grid;
        ICAReviewLayout expected;
    };
    // The usable width is the page less 32 at 650 and less 387 in the cases from 1000 to 1700, so
    // 1700 leaves 1313; it is capped at 2400, and a page of 0 stays at 0. The tier follows the
    // width left to the detail, not the usable width: at 1177 that is 566, so medium, although 790
    // would be wide. Choosing the grid turns off the side by side form even on a wide page.
    const Case cases[] = {
        {0, false, {0, false, 240, 0, ICADetailTier::narrow}},
        {650, false, {618, false, 240, 618, ICADetailTier::medium}},
        {1000, false, {613, false, 240, 613, ICADetailTier::medium}},
        {1700, false, {1313, true, 520, 214, ICADetailTier::wide}},
        {1700, true, {1313, false, 240, 1313, ICADetailTier::wide}},
        {1177, false, {790, true, 520, 214, ICADetailTier::medium}},  // w = 790 exactly: detail 566
        {9000, false, {2400, true, 520, 214, ICADetailTier::wide}},
    };
    for (const auto& c : cases) EXPECT_EQ(icaReviewLayout(c.page, c.grid), c.expected) << c.page;

    // A width of 232 splits into two cells of 116, while 100 is too narrow to split and stays one
    // cell.
    EXPECT_DOUBLE_EQ(icaGridCellWidth(100), 100);
    EXPECT_DOUBLE_EQ(icaGridCellWidth(232), 116);
    EXPECT_DOUBLE_EQ(icaGridCellWidth(0), 0);

    // With no components there is no last index to clamp to, and the result is 0 instead of -1, so
    // callers must still check for an empty list.
    EXPECT_EQ(icaClampedSelection(-3, 19), 0);
    EXPECT_EQ(icaClampedSelection(40, 19), 18);
    EXPECT_EQ(icaClampedSelection(5, 0), 0);
}

TEST(ICAReview, LinePlotKeepsSpikesAndBreaksAtGaps) {
    std::vector<double> values(1000, 0.0);
    // Taking every third value would skip this one, since 517 is not a multiple of 3. The thinning
    // has to keep the extremes of each column.
    values[517] = 5;  // a one-sample spike thinned to 300 columns
    const auto strokes = icaLinePlotStrokes(values, 300, 10);
    ASSERT_EQ(strokes.size(), 1u);
    // Four points a column for 300 columns. Y grows downwards, so the spike at the top of the
    // range has y = 0.
    EXPECT_EQ(strokes[0].size(), 1200u);
    double top = 10;
    for (const auto& p : strokes[0]) top = std::min(top, p.y);
    EXPECT_EQ(top, 0);

    const std::vector<double> flat(600, 3.0);  // 600 on 300 points: every value, along the bottom
    const auto line = icaLinePlotStrokes(flat, 300, 10);
    // Two values a point are still drawn in full. Equal values leave a range of zero height, which
    // must not be divided by; the line lies on the bottom edge.
    ASSERT_EQ(line[0].size(), 600u);
    EXPECT_EQ(line[0].front(), (ICAPlotPoint{0, 10}));
    EXPECT_EQ(line[0].back(), (ICAPlotPoint{300, 10}));

    // A single value makes no line, and neither does a plot 2 points wide.
    EXPECT_TRUE(icaLinePlotStrokes(std::vector<double>{1}, 300, 10).empty());
    EXPECT_TRUE(icaLinePlotStrokes(std::vector<double>{1, 2}, 2, 10).empty());

    // Seven values on 60 points lie 10 apart, and each keeps the x of its own index, so the gaps
    // stay visible. The strokes hold {0, 1}, {3} and {4, 2}. The last value, 2 in a range of 0 to
    // 4, falls at half the height of 8, hence y = 4.
    const std::vector<double> gap = {0, 1, NAN, 3, INFINITY, 4, 2};
    const auto broken = icaLinePlotStrokes(gap, 60, 8);
    ASSERT_EQ(broken.size(), 3u);  // the fitted range is 0 … 4, the finite values only
    EXPECT_EQ(broken[0].front(), (ICAPlotPoint{0, 8}));
    EXPECT_EQ(broken[2].back(), (ICAPlotPoint{60, 4}));
    // A given range replaces the fitted one: in -1 to 1 the value 0 lies in the middle, at y = 5.
    const auto given = icaLinePlotStrokes(std::vector<double>{0, 1}, 10, 10, ICAPlotRange{-1, 1});
    EXPECT_EQ(given[0], (std::vector<ICAPlotPoint>{{0, 5}, {10, 0}}));
}

TEST(ICAReview, HeadPlan) {
    const ScalpSphericalLayout::Point top{0, 0, 1}, nose{0, 1, 0}, below{1, 0, -0.5};
    // The radius is 0.42 of the shorter side, 0.42 x 100 = 42, about the centre at 75, 50. The top
    // of the head falls on that centre.
    const auto big = icaComponentHeadPlan(150, 100, {top, nose, below});
    EXPECT_DOUBLE_EQ(big.radius, 42);
    EXPECT_TRUE(big.drawsEarsAndNose);
    EXPECT_EQ(big.outlineWidth, 1.2);
    ASSERT_EQ(big.dots.size(), 3u);
    EXPECT_NEAR(big.dots[0].x, 75, 1e-12);
    EXPECT_NEAR(big.dots[1].y, 50 - 42, 1e-12);  // +y is the nose, on the rim
    EXPECT_GT(big.dots[2].x - 75, 42);           // the lower hemisphere lies outside the disc
    const auto small = icaComponentHeadPlan(40, 40, {});
    EXPECT_FALSE(small.drawsEarsAndNose);
    EXPECT_EQ(small.outlineWidth, 0.8);
    EXPECT_TRUE(icaComponentHeadPlan(40.5, 40.5, {}).drawsEarsAndNose);
}

// The head figure on a raster: the map fills the disc and stops at its edge; the plain head has its
// fill and outline only; ears and nose from above 40 points; dots at 80 % opacity in the dot colour.
TEST(ICAReview, HeadFigureDrawsTheMapInsideTheDisc) {
    // A plain opaque red map makes any pixel it reaches easy to recognise, whatever the scaling
    // does.
    figures::Image red;
    red.width = red.height = 4;
    for (int i = 0; i < 16; ++i) red.bytes.insert(red.bytes.end(), {255, 0, 0, 255});
    ICAComponentHeadFigure head;
    head.image = std::make_shared<const figures::Image>(red);
    figures::Raster raster(150, 150, 1);
    EXPECT_DOUBLE_EQ(head.height(raster.surface(), 150), 150);
    head.draw(raster.surface(), 150, false);
    const auto image = raster.image();
    // Reads one pixel from rows stored top to bottom, four bytes each in the order red, green,
    // blue, alpha.
    const auto pixel = [&](int x, int y) {
        const auto at = static_cast<std::size_t>((y * image.width + x) * 4);
        return std::array<int, 4>{image.bytes[at], image.bytes[at + 1], image.bytes[at + 2],
                                  image.bytes[at + 3]};
    };
    EXPECT_EQ(pixel(75, 75), (std::array<int, 4>{255, 0, 0, 255}));
    // The square's corner lies outside the disc (radius 63 about 75, 75): nothing of the map.
    EXPECT_EQ(pixel(75 - 60, 75 - 60)[3], 0);
    // The nose above the disc is drawn on a head this wide.
    int nose = 0;
    for (int y = 0; y < 75 - 63; ++y) nose += pixel(75, y)[3] > 0;
    EXPECT_GT(nose, 0);

    ICAComponentHeadFigure small;
    figures::Raster little(40, 40, 1);
    small.draw(little.surface(), 40, true);
    const auto plain = little.image();
    // The middle pixel lies well inside the disc and away from the outline, so it shows the plain
    // fill.
    const auto at = static_cast<std::size_t>((20 * 40 + 20) * 4);
    EXPECT_EQ(plain.bytes[at], 0x26);  // the dark head fill, no map
    int above = 0;
    // The disc reaches up to 20 - 0.42 x 40 = 3.2, so the first two rows stay transparent unless a
    // nose is drawn.
    for (int y = 0; y < 2; ++y) above += plain.bytes[static_cast<std::size_t>((y * 40 + 20) * 4 + 3)] > 0;
    EXPECT_EQ(above, 0);  // no nose at 40 points

    ICAComponentHeadFigure dotted;
    dotted.electrodes = {{0, 0, 1}, {0, 1, 0}, {1, 0, -0.5}};
    figures::testing::RecordingSurface drawn;
    dotted.draw(drawn, 100, false);
    int dots = 0;
    for (const auto& p : drawn.paths)
        if (!p.stroke && std::fabs(p.colour.alpha - 0.8) < 1e-12) ++dots;
    EXPECT_EQ(dots, 3);  // the one below the equator is drawn too
    // The outline is found by its width, 1.2 on a head of 100 points; a small head would use 0.8.
    const auto outline = std::find_if(drawn.paths.begin(), drawn.paths.end(),
                                      [](const auto& p) { return p.stroke && p.stroke->width == 1.2; });
    EXPECT_NE(outline, drawn.paths.end());
}

TEST(ICAReview, ComponentRows) {
    using L = ICAComponentLabel;
    auto d = decompositionOf(120, std::vector(101, L::brain));
    // Component 100 checks that names, labels and ticks still line up past two digits. Its share
    // of 1 / 101 reads 1.0%, and the ticked index 400 has no row to mark.
    d.scores[100].label = L::eye;
    d.varianceShare[0] = 0.04449;
    const auto rows = icaComponentRows(d, {0, 100, 400}, 40);
    ASSERT_EQ(rows.size(), 101u);
    EXPECT_EQ(rows[0], (ICAComponentRow{0, "IC00", L::brain, "4.4%", true, false}));
    EXPECT_EQ(rows[100], (ICAComponentRow{100, "IC100", L::eye, "1.0%", true, false}));
    EXPECT_TRUE(rows[40].isSelected);
    EXPECT_TRUE(icaComponentRows(d, {}, 500)[100].isSelected);  // clamped to the last
    d.scores.pop_back();  // scores of the wrong length: every chip reads brain
    EXPECT_EQ(icaComponentRows(d, {}, 0)[100].label, L::brain);
    EXPECT_TRUE(icaComponentRows(ICADecomposition{}, {0}, 0).empty());
    // The count comes from the components, not the scores, so it still reads 101 after a score was
    // taken away.
    EXPECT_EQ(icaReviewCountLine(d), "101 | by share of the signal | ticked: removed");
}

TEST(ICAReview, TimeCourseLength) {
    // Ten seconds at the sampling rate, or the whole recording if that is shorter. A rate of 0
    // gives no samples.
    EXPECT_EQ(icaTimeCourseLength(100000, 256), 2560u);
    EXPECT_EQ(icaTimeCourseLength(100000, 250.5), 2505u);
    EXPECT_EQ(icaTimeCourseLength(1000, 256), 1000u);
    EXPECT_EQ(icaTimeCourseLength(1000, 0), 0u);
}

TEST(ICAReview, BeforeAfterRows) {
    using L = ICAComponentLabel;
    auto d = decompositionOf(5, {L::eye, L::brain});
    // Component 0 weighs most on channel 3, then 1 and 4 alike, then 0; component 1 only on 2.
    const double a0[] = {0.5, 1, 0, 2, 1};
    // Removing component 0 takes mixing x unmixing x signal from each channel. It reads channel 3
    // alone with weight 0.5, and 2 x 0.5 = 1 there, so channel 3 is removed in full.
    for (std::size_t c = 0; c < 5; ++c) {
        d.mixing[c][0] = a0[c];
        d.unmixing[0][c] = c == 3 ? 0.5 : 0;
    }
    // Component 1 is not ticked, so the weight it puts on channel 2 must not bring C2 into the
    // rows.
    d.mixing[2][1] = 1;
    d.unmixing[1][2] = 1;
    std::vector<std::vector<float>> x(5);
    for (std::size_t c = 0; c < 5; ++c)
        for (int i = 0; i < 7; ++i) x[c].push_back(static_cast<float>((static_cast<int>(c) + 1) * (i - 3)));
    x[4].push_back(99);  // longer than the others: rows run over the shortest

    const auto rows = icaBeforeAfterRows(d, {0, 40}, x);
    // Four of the five channels are shown, ordered by the size of the ticked component's weight;
    // the tie between C1 and C4 keeps channel order. The ticked index 40 does not exist and is
    // ignored.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].label, "C3");
    EXPECT_EQ(rows[1].label, "C1");
    EXPECT_EQ(rows[2].label, "C4");
    EXPECT_EQ(rows[3].label, "C0");
    // After = x_c − a0[c] · 0.5 · x_3; channel 3 itself loses exactly its own signal.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(rows[0].after[i], 0);
    // At the first sample channel 1 holds 2 x -3 = -6 and channel 3 holds 4 x -3 = -12, so the two
    // parts cancel to 0.
    EXPECT_DOUBLE_EQ(rows[1].after[0], -6 + 1 * 0.5 * 12);
    EXPECT_EQ(rows[2].before.size(), 7u);
    // The bound belongs to the row: C3 peaks at 4 x 3 = 12, while C4 reaches 15 and would have
    // raised a shared one.
    EXPECT_DOUBLE_EQ(rows[0].bound, 12);

    // A zero mixing column: channel order, after equals before; an all-zero stretch: ±1e-9.
    const auto zero =
        icaBeforeAfterRows(decompositionOf(5, {L::eye}), {0}, std::vector(5, std::vector<float>(3)));
    ASSERT_EQ(zero.size(), 4u);
    EXPECT_EQ(zero[0].label, "C0");
    EXPECT_EQ(zero[3].label, "C3");
    EXPECT_EQ(zero[0].after, zero[0].before);
    // The tiny floor keeps a silent row from being scaled by a division by zero.
    EXPECT_EQ(zero[0].bound, 1e-9);

    // Input that cannot be worked with gives no rows instead of a partial result: nothing ticked,
    // four signals for five channels, a single sample, or a mixing matrix with a row too few.
    EXPECT_TRUE(icaBeforeAfterRows(d, {}, x).empty());
    EXPECT_TRUE(icaBeforeAfterRows(d, {0}, std::vector(4, std::vector<float>(7))).empty());
    EXPECT_TRUE(icaBeforeAfterRows(d, {0}, std::vector(5, std::vector<float>(1))).empty());
    auto broken = d;
    broken.mixing.pop_back();
    EXPECT_TRUE(icaBeforeAfterRows(broken, {0}, x).empty());
    // The text tells apart the two reasons for having no rows: nothing to remove, or signals still
    // being read.
    EXPECT_EQ(icaBeforeAfterWaitingText({}), "No component is ticked: nothing changes.");
    EXPECT_EQ(icaBeforeAfterWaitingText({1}), "Reading the channels from the recording.");
}

}  // namespace
}  // namespace nevo::prepare
