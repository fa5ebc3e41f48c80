/*
 * Fixes the stored texts of several enums and tests the workflow summary that tells a user what to
 * do next with a recording. expectRawTable() checks a whole table of enum and text pairs in both
 * directions. The summary tests go from the plain decision rule, through building a summary from
 * runs and export records, to building it from a stored recording. Summaries are compared as whole
 * values, so a wrong flag fails along with a wrong action.
 */
#include <gtest/gtest.h>

#include "model/analysis/AnalysisWindowPreset.h"
#include "model/research/BatchHandoffWindowMode.h"
#include "model/viewer/PhoneViewerTool.h"
#include "model/recording/RecordingFileExport.h"
#include "model/recording/RecordingWorkflowSummary.h"
#include "model/recording/Recording.h"
#include "model/viewer/TraceAccentColor.h"
#include "model/quality/ICADecomposition.h"
#include "base/json/Json.h"

namespace nevo {
namespace {

using json::Json;

// Table and expected texts are compared position by position, and each enumerator's number must
// equal its index, so reordering either the enum or the table fails.
template <class E, std::size_t N>
void expectRawTable(const std::array<std::pair<E, std::string_view>, N>& table,
                    const std::vector<std::string>& expected) {
    // Stops this helper before the loop could read past the end of expected; the calling test
    // still goes on to its next table.
    ASSERT_EQ(N, expected.size());
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(table[i].first), i) << "declaration order";
        EXPECT_EQ(toRaw(table[i].first), expected[i]);
        // Starts at the enumerator with value 0, so for the first entry only the return value of
        // fromRaw() proves a match.
        E back{};
        ASSERT_TRUE(fromRaw(expected[i], back)) << expected[i];
        EXPECT_EQ(back, table[i].first);
        EXPECT_EQ(json::decode<E>(json::encode(table[i].first)), table[i].first);
    }
    E unused{};
    EXPECT_FALSE(fromRaw("", unused));
}

TEST(ModelLabelTablesTest, RawValues) {
    expectRawTable(kRecordingWorkflowNextActionRawValues,
                   {"Open Viewer", "Preprocess Signal", "Analyze Signal", "Create Handoff Bundle",
                    "Open Workspace / Share Bundle"});
    expectRawTable(kBatchHandoffWindowModeRawValues,
                   {"Fixed window for all recordings", "Per-recording windows", "Full recording segments",
                    "Reviewed windows", "Saved Windows", "Manual window list"});
    expectRawTable(kTraceAccentColorRawValues, {"Blue", "Orange", "Green", "Purple", "Red", "Teal"});
    expectRawTable(kPhoneViewerToolRawValues,
                   {"annotate", "draw", "channels", "montage", "electrodes", "measure"});
    expectRawTable(kRecordingFileExportRawValues,
                   {"selectedChannelsCSV", "metadataJSON", "annotationCSV", "anonymisedEDFCopy",
                    "annotatedEDFCopy", "annotationEventsTSV"});
    expectRawTable(kAnalysisWindowPresetRawValues, {"Current Visible Window", "5 minutes", "10 minutes",
                                                    "20 minutes", "Custom", "Full Recording"});

    // The component labels have no pair table; they are checked through a list of enumerators and
    // a lookup that returns an optional.
    const std::vector<std::string> icaLabels = {"eye",        "heart",       "muscle",
                                                "line_noise", "one_channel", "brain"};
    ASSERT_EQ(std::size(kAllICAComponentLabels), icaLabels.size());
    for (std::size_t i = 0; i < icaLabels.size(); ++i) {
        EXPECT_EQ(toRaw(kAllICAComponentLabels[i]), icaLabels[i]);
        EXPECT_EQ(icaComponentLabelFromRaw(icaLabels[i]), kAllICAComponentLabels[i]);
    }
    // The stored text is line_noise; the camel case spelling is not accepted.
    EXPECT_EQ(icaComponentLabelFromRaw("lineNoise"), std::nullopt);

    BatchHandoffWindowMode mode{};
    EXPECT_FALSE(fromRaw("Saved windows", mode));  // capital W only
    // The enumerator's name and its text differ: analyzeSource is stored as "Analyze Signal", and
    // "Analyze Source" matches nothing.
    EXPECT_EQ(recordingWorkflowNextAction("Analyze Signal"), RecordingWorkflowNextAction::analyzeSource);
    EXPECT_EQ(recordingWorkflowNextAction("Analyze Source"), std::nullopt);
}

TEST(RecordingWorkflowSummaryTest, JsonForm) {
    // The flags follow in this order: anonymised, reviewed, preprocessed, analysed, handoff,
    // opened. Swapping two of these fields would still compile, since all are bool.
    RecordingWorkflowSummary s{
        true, false, true, false, false, true, RecordingWorkflowNextAction::openWorkspace};
    // The compact form sorts its keys and escapes the slash as \/, so the expected text depends on
    // both.
    EXPECT_EQ(
        json::serialize(json::encode(s), json::Style::compact),
        "{\"hasAnalysisRun\":false,\"hasBeenOpened\":true,\"hasBeenReviewed\":false,\"hasHandoffBundle\":"
        "false,\"hasPreprocessingRun\":true,\"isAnonymised\":true,\"nextBestAction\":\"Open Workspace \\/ "
        "Share Bundle\"}");
    EXPECT_EQ(json::decode<RecordingWorkflowSummary>(json::encode(s)), s);
    for (const char* key : {"isAnonymised", "hasBeenReviewed", "hasPreprocessingRun", "hasAnalysisRun",
                            "hasHandoffBundle", "hasBeenOpened", "nextBestAction"}) {
        Json missing = json::encode(s);
        missing.erase(key);
        EXPECT_THROW(json::decode<RecordingWorkflowSummary>(missing), json::DecodeError) << key;
    }
    Json unknown = json::encode(s);
    // Just the beginning of the stored text "Open Workspace / Share Bundle"; a partial match must
    // be refused.
    unknown["nextBestAction"] = "Open Workspace";
    EXPECT_THROW(json::decode<RecordingWorkflowSummary>(unknown), json::DecodeError);
}

TEST(RecordingWorkflowSummaryTest, NextBestAction) {
    using A = RecordingWorkflowNextAction;
    struct Case {
        bool handoff, reviewed, preprocessed, analysed;
        A expected;
    };
    // The first open step decides. A handoff leads to the workspace whatever the other flags say;
    // then a missing review, preprocessing run or analysis run is asked for in that order. So a
    // reviewed recording with an analysis but no preprocessing still gets preprocessSignal.
    const std::vector<Case> cases = {
        {true, false, false, false, A::openWorkspace},     {true, true, true, true, A::openWorkspace},
        {false, false, true, true, A::openViewer},         {false, true, false, true, A::preprocessSignal},
        {false, true, false, false, A::preprocessSignal},  {false, true, true, false, A::analyzeSource},
        {false, true, true, true, A::createHandoffBundle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextBestWorkflowAction(c.handoff, c.reviewed, c.preprocessed, c.analysed), c.expected)
            << c.handoff << c.reviewed << c.preprocessed << c.analysed;
}

TEST(RecordingWorkflowSummaryTest, BuiltFromRunsAndExports) {
    const Uuid mine = Uuid::random();
    const Uuid other = Uuid::random();
    RecordingWorkflowFacts recording{mine, true, Timestamp::fromUnixSeconds(100), std::nullopt};

    // A reviewed recording with a preprocessing run but no analysis run of its own.
    auto s = makeRecordingWorkflowSummary(recording, {other, mine}, {other}, {});
    // The analysis list holds only the other recording, so that flag stays false. hasBeenOpened
    // follows lastOpenedAt alone and is false although the recording was reviewed.
    EXPECT_EQ(s, (RecordingWorkflowSummary{true, true, true, false, false, false,
                                           RecordingWorkflowNextAction::analyzeSource}));

    // Handoff checks are asked only for this recording's records, in order, up to the first pass;
    // a record without recording id never counts.
    std::vector<std::string> asked;
    auto check = [&](std::string name, bool result) {
        // The name is captured by value because the returned check outlives this call; asked is
        // captured by reference so that all checks write to one list.
        return [&asked, name, result] {
            asked.push_back(name);
            return result;
        };
    };
    const std::vector<WorkflowExportRecordFacts> exports = {
        {std::nullopt, check("no recording", true)},
        {other, check("other", true)},
        {mine, check("incomplete", false)},
        {mine, check("complete", true)},
        {mine, check("after", true)},
    };
    recording.reviewedAt.reset();
    recording.lastOpenedAt = Timestamp::fromUnixSeconds(200);
    s = makeRecordingWorkflowSummary(recording, {}, {}, exports);
    // The first two records would pass but are never asked, and "after" is skipped because
    // "complete" has already settled the answer.
    EXPECT_EQ(asked, (std::vector<std::string>{"incomplete", "complete"}));
    // With a handoff present the action is openWorkspace, even though the review time was cleared
    // and no runs were given.
    EXPECT_EQ(s, (RecordingWorkflowSummary{true, false, false, false, true, true,
                                           RecordingWorkflowNextAction::openWorkspace}));

    // Never reviewed and no handoff of its own.
    recording.isAnonymized = false;
    s = makeRecordingWorkflowSummary(recording, {}, {}, {{std::nullopt, check("x", true)}});
    EXPECT_FALSE(s.hasHandoffBundle);
    EXPECT_EQ(s.nextBestAction, RecordingWorkflowNextAction::openViewer);
}

TEST(RecordingWorkflowSummaryTest, FromAStoredRecording) {
    Recording recording;
    recording.id = Uuid::random();
    // A failed anonymisation counts as not anonymised.
    recording.anonymizationStatus = AnonymizationStatus::failed;
    recording.reviewedAt = Timestamp::fromUnixSeconds(1000);
    recording.lastOpenedAt = Timestamp::fromUnixSeconds(2000);
    const Uuid other = Uuid::random();
    const std::vector<WorkflowExportRecordFacts> otherHandoff = {{other, [] { return true; }}};

    auto s = workflowSummary(recording, {recording.id}, {recording.id}, otherHandoff);
    // The only export belongs to another recording, so there is no handoff. Review and both runs
    // are done, which leaves creating the bundle.
    EXPECT_EQ(s, (RecordingWorkflowSummary{false, true, true, true, false, true,
                                           RecordingWorkflowNextAction::createHandoffBundle}));

    recording.anonymizationStatus = AnonymizationStatus::anonymized;
    recording.lastOpenedAt.reset();
    s = workflowSummary(recording, {}, {}, {});
    // Reviewed but without runs, so preprocessing comes next; clearing lastOpenedAt turns the
    // opened flag off again.
    EXPECT_EQ(s, (RecordingWorkflowSummary{true, true, false, false, false, false,
                                           RecordingWorkflowNextAction::preprocessSignal}));
}

}  // namespace
}  // namespace nevo
