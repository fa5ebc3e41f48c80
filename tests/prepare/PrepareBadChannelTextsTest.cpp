/*
 * Checks the sentences shown for a bad-channel scan and the rules by which channels move between
 * the marked and the kept set. The text tests pass small hand-built scans, plans and suggestions
 * to the text functions and compare whole strings, so punctuation and spacing count too. The
 * decision tests start from a pair of sets, run one action and compare both sets afterwards.
 * Suggestions take their decision from those sets, which is why the last test feeds in decisions
 * that disagree with them.
 */
#include "prepare/PrepareBadChannelTexts.h"

#include <gtest/gtest.h>

#include "prepare/PrepareBadChannelDecisions.h"

namespace nevo::prepare {
namespace {

// Fills just the window count and the entries that were not checked; the texts under test take the
// number of suggestions and the sensitivity as separate arguments.
BadChannelScanSummary scanOf(std::int64_t windows, std::vector<std::string> notChecked = {}) {
    BadChannelScanSummary scan;
    scan.windowCount = windows;
    scan.notChecked = std::move(notChecked);
    return scan;
}

// A trace without samples is enough here, because the plan line needs only indexes, labels and the
// order of the traces.
SignalTrace traceOf(int index, std::string label) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    return t;
}

// Absent measurements differ from an empty list of them. Passing {} for this parameter gives an
// absent value, as the decision tests do.
SuggestedBadChannel suggestionOf(std::int64_t index, std::string label, SuggestedBadChannelDecision decision,
                                 std::optional<std::vector<BadChannelMeasurement>> measurements) {
    SuggestedBadChannel s;
    s.channelIndex = index;
    s.channelLabel = std::move(label);
    s.userDecision = decision;
    s.measurements = std::move(measurements);
    return s;
}

TEST(BadChannelTexts, ResultLineAndCaptionGroupTheWindowCountInTheLocale) {
    using S = BadChannelSensitivity;
    struct Case {
        std::int64_t windows, suggested;
        S sensitivity;
        const char* locale;
        const char* expected;
    };
    // With at least one suggestion the line gives the count and leaves the sensitivity out; with
    // none it names the limits that no channel met. The locale changes only the digit grouping:
    // 3600 becomes 3,600 or 3.600 while the words stay English, and 120 needs no separator.
    const Case cases[] = {
        {3600, 2, S::standard, "en_US", "2 suggested in 3,600 windows of 1 s."},
        {3600, 1, S::standard, "en_US", "1 suggested in 3,600 windows of 1 s."},
        {3600, 0, S::strict, "en_US", "No channel meets the Strict limits in 3,600 windows of 1 s."},
        {120, 0, S::lenient, "en_US", "No channel meets the Lenient limits in 120 windows of 1 s."},
        {3600, 2, S::standard, "de_DE", "2 suggested in 3.600 windows of 1 s."},
        {1234567, 12, S::standard, "en_US", "12 suggested in 1,234,567 windows of 1 s."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkResultText(scanOf(c.windows), c.suggested, c.sensitivity, c.locale), c.expected)
            << c.expected;

    EXPECT_EQ(suggestionsCaption(scanOf(3735), S::standard, "en_US"),
              "Whole recording | 3,735 windows of 1 s | Standard");
    EXPECT_EQ(suggestionsCaption(scanOf(3735), S::lenient, "de_DE"),
              "Whole recording | 3.735 windows of 1 s | Lenient");
    EXPECT_EQ(noSuggestionText(S::strict), "No channel meets the Strict limits.");
}

TEST(BadChannelTexts, NotCheckedLineNamesFourThenCountsTheRest) {
    // An entry is a label, a colon and a reason. "EMG" has no colon and is shown without brackets,
    // and "X1:x" shows that the space after the colon is optional.
    const std::vector<std::string> six = {
        "A1: not a scalp channel", "ECG: not in a voltage unit", "EMG", "X1:x", "X2: y", "X3: z"};
    struct Case {
        std::vector<std::string> entries;
        const char* expected;
    };
    // Four entries are all named; a fifth becomes "and 1 more" and a sixth "and 2 more". The split
    // is at the first colon, so "A2: a: b" keeps "a: b" as its reason. Spaces and tabs around a
    // reason are trimmed but line breaks are not, and a blank reason leaves empty brackets.
    const Case cases[] = {
        {{six[0], six[1]}, "Not checked: A1 (not a scalp channel), ECG (not in a voltage unit)."},
        {{six.begin(), six.begin() + 4},
         "Not checked: A1 (not a scalp channel), ECG (not in a voltage unit), EMG, X1 (x)."},
        {{six.begin(), six.begin() + 5},
         "Not checked: A1 (not a scalp channel), ECG (not in a voltage unit), EMG, X1 (x), and 1 more."},
        {six, "Not checked: A1 (not a scalp channel), ECG (not in a voltage unit), EMG, X1 (x), and 2 more."},
        {{"A2:   "}, "Not checked: A2 ()."},
        {{"A2:\t two words \t"}, "Not checked: A2 (two words)."},
        {{"A2: a: b"}, "Not checked: A2 (a: b)."},
        {{"A2: \nline\n "}, "Not checked: A2 (\nline\n)."},
    };
    for (const auto& c : cases) EXPECT_EQ(notCheckedText(scanOf(10, c.entries)), c.expected) << c.expected;
}

TEST(BadChannelTexts, InterpolationPlanLine) {
    // The traces are deliberately out of index order, with P4 (index 4) before C3 (index 2), so
    // that the order of names in the line can be told from the order of the indexes.
    const std::vector<SignalTrace> traces = {traceOf(0, "Fp1"), traceOf(4, "P4"), traceOf(2, "C3"),
                                             traceOf(7, "T7")};
    struct Case {
        ChannelRebuildPlan plan;
        std::optional<std::string> expected;
    };
    // A plan lists the rebuilt indexes, the channels left out with their reasons, and a reason for
    // rebuilding none. When that last one is set it replaces the whole line and gains a full stop.
    // Otherwise each "label: reason" is written with a comma, and entries are joined by
    // semicolons. Index 9 has no trace, so alone it gives no line and next to 2 it is passed over.
    const Case cases[] = {
        {{{2, 4}, {"Fp1: its place on the head is not known", "T7: fewer than 3 good channels near it"}, {}},
         // Rebuilt channels follow the traces' order.
         "Rebuilt in the result: P4, C3. Not rebuilt: Fp1, its place on the head is not known; T7, fewer "
         "than 3 "
         "good channels near it."},
        {{{2, 4}, {"Fp1: x"}, "5 of 19 channels are bad, more than 20%, so none is rebuilt"},
         "5 of 19 channels are bad, more than 20%, so none is rebuilt."},
        {{{}, {}, {}}, std::nullopt},
        {{{9}, {}, {}}, std::nullopt},  // a rebuilt channel that is not loaded is not named
        {{{9, 2}, {}, {}}, "Rebuilt in the result: C3."},
        {{{}, {"T7: fewer than 3 good channels near it"}, {}},
         "Not rebuilt: T7, fewer than 3 good channels near it."},
    };
    for (const auto& c : cases) EXPECT_EQ(interpolationPlanText(c.plan, traces), c.expected);
}

TEST(BadChannelTexts, ReasonLineOfOneSuggestion) {
    using D = SuggestedBadChannelDecision;
    using C = BadChannelCriterion;
    // Each measurement holds the criterion, the measured value, its limit and, for a bridged pair,
    // the other channel's label.
    const std::vector<BadChannelMeasurement> two = {{C::deviation, 7.2, 5, {}}, {C::lineNoise, 4.5, 4, {}}};
    struct Case {
        SuggestedBadChannel suggestion;
        const char* expected;
    };
    // The unit follows the criterion. Shares are written as percentages, so 0.4 against 0.005
    // reads 40% and 0.5%; flat time is in seconds, and the others are z values. The deviation
    // limit carries a plus-minus sign, the line-noise limit does not. Without measurements the
    // line ends after the decision, trailing space included.
    const Case cases[] = {
        {suggestionOf(0, "Fp1", D::pending, two),
         "Fp1, suggested, not decided. Amplitude unusual: z 7.2 (limit z \u00B15); Line noise: z 4.5 (limit "
         "z 4)"},
        {suggestionOf(0, "Fp1", D::ignored, std::nullopt), "Fp1, kept. "},
        {suggestionOf(0, "O2", D::confirmed,
                      std::vector<BadChannelMeasurement>{{C::uncorrelated, 0.4, 0.005, {}}}),
         "O2, marked bad. Uncorrelated with other channels: 40% of windows (limit 0.5%)"},
        {suggestionOf(0, "C3", D::pending,
                      std::vector<BadChannelMeasurement>{{C::bridged, 0.03, 0.05, "C4"}}),
         "C3, suggested, not decided. Bridged: with C4, 3% of the usual distance (limit 5%)"},
        {suggestionOf(0, "T7", D::pending, std::vector<BadChannelMeasurement>{{C::flat, 12.0, 5, {}}}),
         "T7, suggested, not decided. Flat: 12 s (limit 5 s)"},
    };
    for (const auto& c : cases) EXPECT_EQ(suggestionReasonText(c.suggestion), c.expected);
}

// ---- decisions ----

TEST(BadChannelDecisions, EveryTransitionChangesOnlyItsSets) {
    using D = SuggestedBadChannelDecision;
    using Sets = BadChannelDecisionSets;
    // Four suggestions, 1 to 4, for the mark-all case. The index 9 used there is not among them
    // and stands for a channel marked by hand.
    const std::vector<SuggestedBadChannel> suggestions = {
        suggestionOf(1, "A", D::pending, {}), suggestionOf(2, "B", D::pending, {}),
        suggestionOf(3, "C", D::pending, {}), suggestionOf(4, "D", D::pending, {})};
    struct Case {
        const char* name;
        Sets before;
        std::function<void(Sets&)> action;
        Sets after;
    };
    // In each pair of sets the marked channels come first and the kept ones second. Deciding on a
    // suggestion moves it from one set to the other, whereas setMarked() touches only the marked
    // set, so channel 4 can stand in both and is kept again once unmarked. Marking all pending
    // adds 1, 2 and 3, skips the kept 4 and leaves 9 alone.
    const Case cases[] = {
        {"mark a pending one", {{}, {}}, [](Sets& s) { s.markSuggestionBad(1); }, {{1}, {}}},
        {"mark a kept one", {{}, {1}}, [](Sets& s) { s.markSuggestionBad(1); }, {{1}, {}}},
        {"keep a pending one", {{}, {}}, [](Sets& s) { s.keepSuggestion(2); }, {{}, {2}}},
        {"keep a marked one", {{2}, {}}, [](Sets& s) { s.keepSuggestion(2); }, {{}, {2}}},
        {"undo a mark", {{2, 3}, {4}}, [](Sets& s) { s.undoDecision(2); }, {{3}, {4}}},
        {"undo a keep", {{2}, {4}}, [](Sets& s) { s.undoDecision(4); }, {{2}, {}}},
        {"mark all leaves the kept",
         {{9}, {4}},
         [&](Sets& s) { s.markAllPending(suggestions); },
         {{1, 2, 3, 9}, {4}}},
        {"menu toggle on keeps the kept set", {{}, {4}}, [](Sets& s) { s.setMarked(4, true); }, {{4}, {4}}},
        {"menu toggle off", {{4, 5}, {4}}, [](Sets& s) { s.setMarked(4, false); }, {{5}, {4}}},
        {"mark selected also un-keeps",
         {{}, {4, 3}},
         [](Sets& s) {
             // Channel 1 is newly marked, 4 is marked and leaves the kept set, and 3 stays kept
             // because it is not selected.
             s.markSelected({1, 4});
         },
         {{1, 4}, {3}}},
        {"mark none selected", {{7}, {4}}, [](Sets& s) { s.markSelected({}); }, {{7}, {4}}},
        {"clear keeps the kept", {{1, 2}, {4}}, [](Sets& s) { s.clearMarkings(); }, {{}, {4}}},
    };
    for (const auto& c : cases) {
        // The action works on a copy, and both sets are compared afterwards, so a change to the
        // set an action should leave alone fails the case as well.
        Sets sets = c.before;
        c.action(sets);
        EXPECT_EQ(sets, c.after) << c.name;
    }
}

TEST(BadChannelDecisions, DecisionIsReadFromTheSetsAndAMarkWinsOverAKeep) {
    using D = SuggestedBadChannelDecision;
    // Channel 3 is in both sets, which the menu toggle can bring about; it reads as confirmed, and
    // channel 4, in neither, as pending.
    const BadChannelDecisionSets sets{{1, 3}, {2, 3}};
    EXPECT_EQ(sets.decision(1), D::confirmed);
    EXPECT_EQ(sets.decision(2), D::ignored);
    EXPECT_EQ(sets.decision(3), D::confirmed);
    EXPECT_EQ(sets.decision(4), D::pending);
    // The decisions passed in are overwritten from the sets: channel 4 arrives confirmed and
    // leaves pending. The list keeps its order, which the checks by position rely on.
    const auto decided =
        withDecisions({suggestionOf(4, "D", D::confirmed, {}), suggestionOf(2, "B", D::pending, {}),
                       suggestionOf(3, "C", D::pending, {})},
                      sets);
    EXPECT_EQ(decided[0].userDecision, D::pending);
    EXPECT_EQ(decided[1].userDecision, D::ignored);
    EXPECT_EQ(decided[2].userDecision, D::confirmed);
    EXPECT_EQ(pendingCount(decided), 1);
}

}  // namespace
}  // namespace nevo::prepare
