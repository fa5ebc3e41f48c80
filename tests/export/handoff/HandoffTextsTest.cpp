/*
 * Checks the pieces of a handoff that are plain text or small tables: history steps and warnings,
 * channel statuses, the README and the signal unit. Each test builds a recording, window or run in
 * memory, passes it to one builder and compares the returned value, so the tests do not depend on
 * each other's order. A null run pointer stands for a window with no saved preprocessing run.
 * Passing a run changes which source the builders read, and several tests cover both sides.
 */
#include <gtest/gtest.h>

#include "export/handoff/HandoffFixture.h"
#include "export/handoff/HandoffHistoryTexts.h"
#include "export/handoff/HandoffReadme.h"
#include "preprocessing/BadChannelScanTexts.h"
#include "support/BadChannelScanFixture.h"

namespace nevo::ResearchExportEngine {
namespace {

using testing::handoffRecording;
using testing::handoffWindow;
using Lines = std::vector<std::string>;
const std::string kNote(kRetiredHistoryNote);

// Steps and warnings treat the same list differently. Steps keep repeats and hold the note only
// when nothing else is left; warnings drop repeats and end with the note whenever an entry was
// dropped. "High-pass 1 Hz" with "Automatic bad channels" therefore gives steps without the note
// but warnings with it. An empty list stays empty in both.
TEST(HandoffHistoryTexts, LegacyStepsAndWarningsDropRetiredMethodsForOneNote) {
    struct Case {
        Lines legacy;
        Lines steps;
        Lines warnings;
    };
    const std::vector<Case> cases = {
        {{}, {}, {}},
        {{"ASR cleaning", "Legacy ICA"}, {kNote}, {kNote}},
        {{"High-pass 1 Hz", "Automatic bad channels"}, {"High-pass 1 Hz"}, {"High-pass 1 Hz", kNote}},
        // "ica" inside a word, any case: "Physicality" counts as retired.
        {{"PHYSICALITY check", "Notch 50 Hz"}, {"Notch 50 Hz"}, {"Notch 50 Hz", kNote}},
        // The note names ASR and ICA itself: an earlier copy is dropped and it ends the warnings once.
        {{kNote, "Drift detection on", "Notch 50 Hz", "Notch 50 Hz"},
         {"Notch 50 Hz", "Notch 50 Hz"},
         {"Notch 50 Hz", kNote}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preprocessingSteps(nullptr, c.legacy), c.steps);
        EXPECT_EQ(preprocessingWarnings(nullptr, c.legacy), c.warnings);
    }
}

TEST(HandoffHistoryTexts, ARunsOwnTextsComeBackEvenWithRetiredWords) {
    PreprocessingRun run;
    // The repeated entry collapses to one, and its "ICA" wording survives because the filter for
    // retired methods applies to the legacy list, not to a run's own warnings.
    run.warnings = {"ICA removed 2 components", "ICA removed 2 components"};
    run.inputContract = PreprocessingInputContract{};
    EXPECT_EQ(preprocessingWarnings(&run, {"ignored"}), Lines{"ICA removed 2 components"});
}

TEST(HandoffChannelStatuses, MarksSuggestionsAndRebuiltChannelsOfTheTracesOnly) {
    Recording r = handoffRecording();
    r.channels.push_back(testing::channel(2, "O1"));
    auto flat = testsupport::clean(0, "Fp1");
    flat.flatSeconds = 200;
    auto pending = testsupport::clean(1, "Cz");
    // Same finding as Fp1, but Cz is not in markedBad below. It stays "good" and only its
    // description carries the suggestion.
    pending.flatSeconds = 200;
    RecordingBadChannelReview review;
    review.setScan(testsupport::scanWith({flat, pending, testsupport::clean(2, "O1")}));
    review.markedBad = {0, 2};  // O1 is not among the traces
    review.notes = {{0, "loose electrode"}};
    r.badChannelReview = review;
    ExportWindowContext w = handoffWindow();
    const auto statuses = handoffChannelStatuses(r, w.traces, nullptr);
    // The result is keyed by channel index and limited to the window's traces: O1 (index 2) is
    // marked bad, yet gets no entry.
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses.at(0).status, "bad");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(statuses.at(0).description.rfind("Marked bad in EEG Nevoscan: Flat: ", 0), 0u);
    EXPECT_NE(statuses.at(0).description.find(" (limit "), std::string::npos);
    // The reviewer's note comes last: "; loose electrode" is 17 characters long.
    EXPECT_EQ(statuses.at(0).description.substr(statuses.at(0).description.size() - 17), "; loose electrode");
    EXPECT_EQ(statuses.at(1).status, "good");
    EXPECT_EQ(statuses.at(1).description.rfind("Suggested bad, not decided: Flat: ", 0), 0u);

    // With a run only its rebuilt channels count; a derived trace never gets a status.
    PreprocessingRun run;
    run.inputContract = PreprocessingInputContract{};
    // Channel 1 is rebuilt but its trace becomes a derived one below, and channel 2 gains a trace,
    // so only index 2 is left. Fp1 is still marked bad in the review, which no longer counts once
    // a run is given.
    run.inputContract->interpolatedChannelIndexes = std::vector<std::int64_t>{1, 2};
    w.traces[1].derivedChannelID = "avg:Cz";
    w.traces.push_back(testing::handoffTrace(2, "O1"));
    const auto withRun = handoffChannelStatuses(r, w.traces, &run);
    ASSERT_EQ(withRun.size(), 1u);
    EXPECT_EQ(withRun.at(2), (ChannelStatus{"good", std::string(kRebuiltChannelDescription)}));

    // Without a scan or a note there is no reason to append, so the description ends after the
    // bare statement. The edited review has to be assigned to the recording again to take effect.
    review.markedBad = {0};
    review.notes.clear();
    review.setScan(std::nullopt);
    r.badChannelReview = review;
    EXPECT_EQ(handoffChannelStatuses(r, handoffWindow().traces, nullptr).at(0).description,
              "Marked bad in EEG Nevoscan");
}

TEST(HandoffWarnings, ListsWhatTheHandoffLeavesOutOnceEach) {
    const std::string disclaimer(kResearchHandoffDisclaimer);
    AnalysisProvenance raw;
    raw.dataSource = AnalysisDataSourceSnapshot::raw();
    ResearchHandoffBundleOptions options;
    // The disclaimer is also in the list by default, so passing it here shows that a repeated line
    // is kept once, at its first place.
    options.additionalWarnings = {disclaimer, "Check the montage."};
    const Lines list = handoffWarnings(nullptr, raw, nullptr, false, options);
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0], disclaimer);
    EXPECT_EQ(list[1], "Check the montage.");
    EXPECT_EQ(list[2], "PSD result files were not included in this Research Handoff.");
    EXPECT_EQ(list[3], "Raw source handoff.");
    EXPECT_EQ(list[4], "No preprocessing run included.");
    EXPECT_EQ(list[5].rfind("No saved analysis run included", 0), 0u);
    EXPECT_EQ(list[6].rfind("The core Research Handoff uses", 0), 0u);

    AnalysisProvenance processed = raw;
    // A processed source with a null run: the handoff can say that a run was used but has no
    // details of it to attach.
    processed.dataSource->kind = AnalysisDataSourceKind::processed;
    options.additionalWarnings.clear();
    options.includeAnonymisedEDFCopy = true;
    const Lines notAttached = handoffWarnings(nullptr, processed, nullptr, true, options);
    EXPECT_EQ(
        notAttached.back(),
        "This Handoff records a Saved Preprocessing Run, but the complete run details were not attached.");
    EXPECT_EQ(std::count(notAttached.begin(), notAttached.end(), "Raw source handoff."), 0);
}

TEST(HandoffReadme, PreprocessingSectionNamesBadLeftOutAndRebuiltChannels) {
    const AnalysisDataSourceSnapshot source = AnalysisDataSourceSnapshot::raw();
    const ExportWindowContext w = handoffWindow();
    // With a raw source, no run and no statuses there is nothing to report, and the section is an
    // empty string rather than a bare heading.
    EXPECT_EQ(readmePreprocessingSection(source, nullptr, w.traces, {}), "");
    EXPECT_TRUE(
        readmePreprocessingSection(source, nullptr, w.traces, {{1, {"bad", "x"}}})
            .starts_with("## Preprocessing\n\n- Data source: Raw recording\n- Channels marked bad in EEG "
                         "Nevoscan: Cz. They are in the data"));

    PreprocessingRun run;
    run.inputContract = PreprocessingInputContract{};
    run.inputContract->interpolatedChannelIndexes = std::vector<std::int64_t>{1};
    // T7 has index 7, which is not among the rebuilt indexes, so it is reported as left out. Cz
    // has index 1, which is, so it is reported as rebuilt.
    BadChannelMark t7{testing::fixedId(1), 7, "T7", "", {}, true};
    BadChannelMark cz{testing::fixedId(2), 1, "Cz", "", {}, true};
    run.badChannels = {t7, cz};
    EXPECT_EQ(
        readmePreprocessingSection(source, &run, w.traces, {}),
        "## Preprocessing\n\n- Data source: Raw recording\n- Bad channels of the saved run: T7, Cz. Left out "
        "of "
        "the data: T7. Rebuilt from the good channels around them (spherical splines): Cz; their status in "
        "metadata/channels.tsv says so.");
    // When each bad channel was rebuilt, the "Left out" sentence disappears instead of naming
    // nobody.
    run.badChannels = {cz};
    EXPECT_EQ(readmePreprocessingSection(source, &run, w.traces, {}).find("Left out"), std::string::npos);
}

TEST(HandoffReadme, ContextFilesAndWarningsInTheirFixedPlaces) {
    std::vector<ResearchHandoffFile> files(3);
    // Given out of order on purpose: the README sorts the list and adds the four files missing
    // from it, the disclaimer, checksums, manifest and warnings.
    files[0].path = "signals/selected-window-long.csv";
    files[1].path = "analysis/psd-results.csv";
    files[2].path = "README.md";
    const std::string text = handoffReadmeText(handoffRecording(), handoffWindow(10, 5),
                                               AnalysisDataSourceSnapshot::raw(), {"w1", "w2"}, files, "");
    EXPECT_NE(text.find("- Window: 10.000000 s to 15.000000 s\n- Duration: 5.000000 s\n"), std::string::npos);
    EXPECT_NE(text.find("- Channels: Fp1, Cz\n\n## Files\n\n- README.md\n- analysis/psd-results.csv\n- "
                        "disclaimer.txt\n- metadata/checksums.json\n- metadata/manifest.json\n- "
                        "signals/selected-window-long.csv\n- warnings.txt\n\n## Loader Scripts"),
              std::string::npos);
    EXPECT_NE(text.find("## Warnings\n\n- w1\n- w2\n\n## Safety Boundary\n\n"), std::string::npos);
    // The README ends with the disclaimer and no newline after it. The offset also fixes the
    // disclaimer's length at 1122 characters, so a change to its wording can fail here.
    EXPECT_EQ(text.substr(text.size() - 20), std::string(kResearchHandoffDisclaimer).substr(1102));
    EXPECT_EQ(text.find("Night"), std::string::npos);  // never the display name
    EXPECT_EQ(handoffWarningsText({}), "Research Handoff warnings\n");
    EXPECT_EQ(handoffWarningsText({"a", "b"}), "Research Handoff warnings\n\n- a\n- b");
}

TEST(HandoffSignalUnit, OneUnitMixedOrUnknown) {
    ExportWindowContext w = handoffWindow();
    EXPECT_EQ(handoffSignalUnit(w.traces), "uV");
    w.traces[1].unit = "mV";
    EXPECT_EQ(handoffSignalUnit(w.traces), "mixed");
    // No traces means no unit to agree on, which is told apart from traces that disagree.
    EXPECT_EQ(handoffSignalUnit({}), "unknown");
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
