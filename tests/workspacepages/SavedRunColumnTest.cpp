/*
 * Checks a saved run from its integrity check to its export. The seal check compares the snapshot
 * with its stored checksum, and its outcome decides which actions, facts and cautions the column
 * offers. Further tests cover the handoff key, which must survive being parsed and rebuilt, and
 * the export, which runs against an in-memory store reached through replaceable functions. The
 * last test steps a background check by hand, because a check must be started before its queued
 * job can be delayed, and a newer start must silence the older one.
 */
#include "workspacepages/analysis/SavedRunColumn.h"

#include <deque>

#include <gtest/gtest.h>

#include "workspacepages/WorkspacePagesFixture.h"
#include "workspacepages/analysis/SavedRunCheck.h"

namespace nevo::workspacepages {
namespace {

using nevo::testing::sealedSpectrumRun;
using nevo::testing::sectionRecording;

// A fixed time, zone and locale keep the date texts independent of the machine that runs the
// tests.
const DateContext kDates{Timestamp::fromUnixSeconds(1'767'000'000), "UTC", "en_US"};

// One digit of the saved numbers changed after sealing.
AnalysisRunRecord tampered(AnalysisRunRecord run) {
    // The stored checksum is left alone, so it no longer matches the changed number. The run must
    // have a snapshot that holds a power spectrum, since the get throws for another kind of
    // result. The parameter is a copy, so the caller's run stays intact.
    std::get<PowerSpectrumAnalysis>(run.completedSnapshot->mutableResult())
        .channelResults[0]
        .powerSpectralDensity[0] = 0.6;
    return run;
}

// A run without a snapshot is legacy and carries no error. A run with a snapshot is verified when
// the checksum matches, and fails both when it differs and when it is missing, with a separate
// sentence for each.
TEST(SavedRunSeal, StatesInTheirOrderWithTheSealsSentences) {
    const Recording recording = sectionRecording(1, "Sleep A", 600, 0);
    const auto sealed = sealedSpectrumRun(recording, {0, 2});
    auto summaryOnly = sealed;
    summaryOnly.completedSnapshot.reset();
    auto unsealed = sealed;
    unsealed.completedSnapshotSHA256.reset();
    struct Case {
        AnalysisRunRecord run;
        RunCheckState state;
        std::optional<std::string> error;
    };
    const std::vector<Case> cases{
        {summaryOnly, RunCheckState::legacy, std::nullopt},
        {sealed, RunCheckState::verified, std::nullopt},
        {tampered(sealed), RunCheckState::failed,
         "Saved result checksum mismatch. Preserve the file and recover from backup; do not present it as a "
         "verified result."},
        {unsealed, RunCheckState::failed,
         "Legacy snapshot has no checksum; its integrity has not been verified."},
    };
    for (const auto& c : cases) {
        const auto check = checkRunSeal(c.run);
        EXPECT_EQ(check.state, c.state) << runCheckStateName(c.state);
        EXPECT_EQ(check.error, c.error);
    }
    // Before the check has run, a snapshot means that a result is pending. Without one there is
    // nothing to compare, so the legacy state is final at once.
    EXPECT_EQ(initialRunCheck(sealed).state, RunCheckState::checking);
    EXPECT_EQ(initialRunCheck(summaryOnly).state, RunCheckState::legacy);
}

TEST(SavedRunColumn, WhatEachCheckStateShowsAndOffers) {
    const Recording recording = sectionRecording(1, "Sleep A", 600, 0);
    const auto run = sealedSpectrumRun(recording, {0, 2});
    auto summaryOnly = run;
    summaryOnly.completedSnapshot.reset();

    // While the check is pending the export and the preview are held back, so unverified numbers
    // are not presented as a result.
    const auto checking = runColumnView(run, {recording}, initialRunCheck(run), true, kDates);
    EXPECT_FALSE(checking.exportEnabled);
    EXPECT_FALSE(checking.showsGlance);
    EXPECT_FALSE(checking.caution);  // no caution while pending
    EXPECT_EQ(checking.actions.size(), 2u);
    EXPECT_EQ(checking.savedResultText, run_texts::verifying);

    const auto verified = runColumnView(run, {recording}, {RunCheckState::verified, {}}, true, kDates);
    EXPECT_TRUE(verified.exportEnabled);
    EXPECT_TRUE(verified.showsGlance);
    // The handoff is the third action and appears once the run is verified. The last-row mark
    // moves with the length of the list: the second row carries it in the failed case below but
    // not here.
    ASSERT_EQ(verified.actions.size(), 3u);
    EXPECT_EQ(verified.actions[2].identifier, "SavedAnalysisRunCreateResearchHandoffButton");
    EXPECT_FALSE(verified.actions[1].isLast);
    EXPECT_EQ(verified.actionsInfo, std::string(run_texts::actionsInfo));
    EXPECT_EQ(verified.savedResult, SavedResultContent::result);

    // The column gets the changed run together with that run's own check, because the view takes
    // the state as given and is not asked to work it out.
    const auto failed = runColumnView(tampered(run), {recording}, checkRunSeal(tampered(run)), true, kDates);
    EXPECT_FALSE(failed.exportEnabled);
    EXPECT_FALSE(failed.showsGlance);
    EXPECT_EQ(failed.actions.size(), 2u);
    EXPECT_TRUE(failed.actions[1].isLast);
    EXPECT_TRUE(failed.caution);
    EXPECT_EQ(failed.savedResult, SavedResultContent::error);

    const auto legacy = runColumnView(summaryOnly, {recording}, initialRunCheck(summaryOnly), true, kDates);
    EXPECT_TRUE(legacy.exportEnabled);  // a run without a snapshot can always be exported
    EXPECT_EQ(legacy.savedResultText, run_texts::legacySummary);
    EXPECT_TRUE(legacy.caution);

    // The recording left the library: no open-recording row, no handoff, the stored label.
    const auto gone = runColumnView(run, {}, {RunCheckState::verified, {}}, true, kDates);
    // Of the three actions of a verified run one remains. The missing recording also brings the
    // caution back, although the check itself succeeded.
    EXPECT_EQ(gone.actions.size(), 1u);
    EXPECT_TRUE(gone.caution);
    EXPECT_EQ(gone.chips[1].text, "Stored label");  // the title equals the module's: no title chip

    EXPECT_EQ(verified.facts[0].value, "Full recording");
    // Channels 0 and 2 were analysed, and the column shows them by label instead of by index.
    EXPECT_EQ(verified.facts[1].value, "C0, C2");
    EXPECT_EQ(verified.facts[2].value, "Raw | Original Recording Data");
    EXPECT_TRUE(verified.facts[3].isLast);
}

TEST(SavedRunColumn, HandoffChannelsOnlyOverTheRecipesOwnSignalChannels) {
    const Recording recording = sectionRecording(1, "Sleep A", 600, 0);
    const Recording other = sectionRecording(2, "Other", 600, 0);
    struct Case {
        std::vector<std::int64_t> analysed;
        const Recording* copy;
        std::vector<std::int64_t> expected;
    };
    // The first case shows sorting and the removal of repeats: 2, 0, 2 becomes 0, 2. One unusable
    // channel empties the whole list, so 0 and 4 give nothing rather than 0 alone, and a handoff
    // never covers just part of what was analysed.
    const std::vector<Case> cases{
        {{2, 0, 2}, &recording, {0, 2}},
        {{0}, &other, {}},         // the snapshot names another recording
        {{0, 4}, &recording, {}},  // 4 is the annotation channel
        {{0, 9}, &recording, {}},  // not in the copy
        {{}, &recording, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handoffChannelIndexes(sealedSpectrumRun(recording, c.analysed), *c.copy), c.expected);
    auto summaryOnly = sealedSpectrumRun(recording, {0});
    summaryOnly.completedSnapshot.reset();
    EXPECT_TRUE(handoffChannelIndexes(summaryOnly, recording).empty());
}

TEST(SavedRunColumn, FrozenHandoffKeyKeepsTheSavedRangeAndParsesBack) {
    const Recording recording = sectionRecording(1, "Sleep A", 100, 0);
    // The recording lasts 100 seconds, and the channels are given out of order to show that the
    // key sorts them.
    auto run = sealedSpectrumRun(recording, {3, 0, 2});
    run.provenance.startTime = 12.5;
    run.provenance.duration = 100;  // ends past the recording: the page clamps, the key does not
    const auto request = frozenHandoffRequest(run, *run.completedRecipe);
    // The end is 12.5 + 100 = 112.5, written with three decimals like the start. The two dashes
    // stand for parts that are not set.
    EXPECT_EQ(request.key, "handoff|" + recording.id.text() + "|-|-|12.500|112.500|0,2,3|frozen");
    const auto& inputs = std::get<workspace::ResearchHandoffPageInputs>(request.content);
    EXPECT_TRUE(inputs.sourceIsFrozen);
    // Here the end is limited to the recording's 100 seconds. The limit applies to the page's
    // starting values and leaves the key as it was.
    const auto start = workspace::researchHandoffPageStart({}, inputs);
    EXPECT_DOUBLE_EQ(start.customStart, 12.5);
    EXPECT_DOUBLE_EQ(start.customEnd, 100);

    const auto parsed = workspace::parseFrozenHandoffKey(request.key);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->recordingID, recording.id);
    EXPECT_EQ(parsed->range.channelIndexes, (std::vector<std::int64_t>{0, 2, 3}));
    // The parsed end is still 112.5. Had it been clamped, the rebuilt key would differ and the
    // same page would count as another one.
    EXPECT_DOUBLE_EQ(parsed->range.end, 112.5);
    // The key a parse rebuilds is the same page.
    EXPECT_EQ(
        workspace::WorkspacePageRequest::researchHandoff(recording, parsed->range, parsed->sourceRunID, {})
            .key,
        request.key);
    // The three keys fail for different reasons: a recording part that is not an id, a live key
    // without range or channels, and a frozen key whose channel list is empty.
    for (const std::string& bad : std::vector<std::string>{
             "handoff|x|-|-|1.000|2.000|0|frozen", "handoff|" + recording.id.text() + "|-|-|-|-|-|live",
             "handoff|" + recording.id.text() + "|-|-|1.000|2.000||frozen"})
        EXPECT_FALSE(workspace::parseFrozenHandoffKey(bad)) << bad;

    // The recipe's preprocessing snapshot and the provenance name different runs on purpose. The
    // key must carry the id from the snapshot, enclosed in its separators.
    PreprocessingRun cleaned;
    run.completedRecipe->preprocessingRunSnapshot = cleaned;
    run.provenance.preprocessingRunId = nevo::testing::fixedId(77);
    EXPECT_NE(frozenHandoffRequest(run, *run.completedRecipe).key.find("|" + cleaned.id.text() + "|"),
              std::string::npos);
}

struct FakeStore {
    std::vector<LocalExportRecord> records;
    bool saves = true;
    bool verifies = true;
    SavedRunExportPorts ports() {
        SavedRunExportPorts p;
        p.exportRun = [](const Recording&, const AnalysisRunRecord&) {
            return ResearchExportArtifact::make("Saved Analysis Run", "/tmp/run-files");
        };
        // New records go to the front, so firstExportRecord returns the latest one. When saving is
        // switched off, nothing is added and the caller is told by the false result.
        p.saveExportRecord = [this](const LocalExportRecord& r) {
            if (saves) records.insert(records.begin(), r);
            return saves;
        };
        p.firstExportRecord = [this]() -> std::optional<LocalExportRecord> {
            if (records.empty()) return std::nullopt;
            return records.front();
        };
        // Returns a path different from the one exportRun produces, so a test can tell the stored
        // copy from the files first written.
        p.savedExportURL = [this](const LocalExportRecord&) -> std::optional<std::filesystem::path> {
            if (!verifies) return std::nullopt;
            return std::filesystem::path("/store/run-files");
        };
        p.activeError = [] { return std::string("Saved asset is missing or unavailable."); };
        return p;
    }
};

TEST(SavedRunExport, StoresAndOffersTheVerifiedCopyOrSaysWhyNot) {
    const Recording recording = sectionRecording(1, "Sleep A", 600, 0);
    const auto run = sealedSpectrumRun(recording, {0});
    FakeStore store;
    ExportResultState state;
    exportSavedRunFiles(run, {recording}, store.ports(), state);
    EXPECT_EQ(state.status, std::string(run_texts::savedAndVerified));
    ASSERT_TRUE(state.artifact);
    // The offered path is the store's and not the /tmp path of the export, so the user gets the
    // copy that was saved and verified.
    EXPECT_EQ(state.artifact->url, "/store/run-files");
    ASSERT_EQ(store.records.size(), 1u);
    EXPECT_EQ(store.records[0].exportType, "Saved Analysis Run Files");
    EXPECT_EQ(store.records[0].provenanceId, run.provenance.id);

    // The recording left: the earlier artifact stays.
    exportSavedRunFiles(run, {}, store.ports(), state);
    EXPECT_EQ(state.status, "Recording is no longer available locally.");
    EXPECT_TRUE(state.artifact);

    // A store that cannot verify clears it and shows the model's text.
    store.verifies = false;
    // The export and the saving still succeed here, and only the verification fails. The artifact
    // must go anyway, because it would point to a copy that could not be confirmed.
    exportSavedRunFiles(run, {recording}, store.ports(), state);
    EXPECT_FALSE(state.artifact);
    EXPECT_EQ(state.status, "Saved asset is missing or unavailable.");

    // Changes one function in this copy of the ports. The store still refuses to verify, but the
    // exception comes first and its text becomes the status.
    auto failing = store.ports();
    failing.exportRun = [](const Recording&, const AnalysisRunRecord&) -> ResearchExportArtifact {
        throw UserFacingError("Folder could not be written.");
    };
    // The previous step cleared the artifact, so a new one is put in place; without it the last
    // check could not show that a failed export keeps the earlier file.
    state.artifact = ResearchExportArtifact::make("Earlier", "/tmp/earlier");
    exportSavedRunFiles(run, {recording}, failing, state);
    EXPECT_EQ(state.status, "Folder could not be written.");
    EXPECT_TRUE(state.artifact);
}

// Holds background jobs and main-thread posts until the test runs them.
class SteppedExecutor final : public Executor {
public:
    void postToMain(std::function<void()> job) override { main.push_back(std::move(job)); }
    void runInBackground(std::function<void()> job) override { background.push_back(std::move(job)); }
    // Runs until both queues are empty, since a background job may post to the main queue and a
    // main job may start background work. Jobs within a queue run in the order they were added.
    void runAll() {
        while (!background.empty() || !main.empty()) {
            while (!background.empty()) {
                // The job is taken out of the queue before it is called, so it can add further
                // jobs without disturbing the entry being removed.
                auto job = std::move(background.front());
                background.pop_front();
                job();
            }
            while (!main.empty()) {
                auto job = std::move(main.front());
                main.pop_front();
                job();
            }
        }
    }
    std::deque<std::function<void()>> background, main;
};

TEST(SavedRunCheckRunner, OnlyTheLatestRunsOutcomeArrives) {
    const Recording recording = sectionRecording(1, "Sleep A", 600, 0);
    const auto intact = std::make_shared<const AnalysisRunRecord>(sealedSpectrumRun(recording, {0}, 1));
    const auto broken =
        std::make_shared<const AnalysisRunRecord>(tampered(sealedSpectrumRun(recording, {0}, 2)));
    SteppedExecutor executor;
    SavedRunCheck check(executor);
    // Stores the run's id beside the state, so an outcome delivered for the wrong run would show
    // up.
    std::vector<std::pair<Uuid, RunCheckState>> seen;

    // A slowed check of the first run finishes after the column moved on to the second.
    check.start(intact, [&](const RunCheck& c) { seen.emplace_back(intact->id, c.state); });
    // Takes the queued job out by hand to call it later. This needs start to queue its job at
    // once, because front() on an empty queue is undefined.
    auto slowed = std::move(executor.background.front());
    // Removes the emptied entry left by the move; runAll would otherwise call a function with no
    // content.
    executor.background.clear();
    check.start(broken, [&](const RunCheck& c) { seen.emplace_back(broken->id, c.state); });
    // The first check finishes after the second has started. Its work still runs to the end, but
    // its callback must stay silent, so a single outcome for the changed run is expected.
    slowed();
    executor.runAll();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(broken->id, RunCheckState::failed));

    // A cancel changes nothing; coming back checks again.
    check.start(intact, [&](const RunCheck& c) { seen.emplace_back(intact->id, c.state); });
    // The job is already queued when the cancel comes, and runAll still runs it. The unchanged
    // count shows that its outcome is dropped on the way back.
    check.cancel();
    executor.runAll();
    EXPECT_EQ(seen.size(), 1u);
    check.start(intact, [&](const RunCheck& c) { seen.emplace_back(intact->id, c.state); });
    // The pending id is set from the start of a check until its outcome has been delivered, and is
    // empty again at the end of the test.
    EXPECT_EQ(check.pendingRun(), intact->id);
    executor.runAll();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], std::make_pair(intact->id, RunCheckState::verified));
    EXPECT_FALSE(check.pendingRun());
}

}  // namespace
}  // namespace nevo::workspacepages
