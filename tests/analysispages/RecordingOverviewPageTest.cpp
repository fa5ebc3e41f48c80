// The Recording Overview page: its debounced compute, status, restores, viewer opening, saving,
// exports and the panel's presentation state, with fake engines on a hand-run executor.

#include "analysispages/RecordingOverviewPage.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::analysispages {
namespace {

using nevo::testing::channel;
using overview::OverviewExportKind;

// Keeps everything in memory. Tests set the public fields to decide what the page sees, and read
// savedRuns and exports to learn what it stored.
class FakeModel final : public AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    EDFHeader fileHeader;
    std::vector<AnalysisRunRecord> savedRuns;
    std::vector<LocalExportRecord> exports;
    std::optional<Recording> current;

    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    EDFHeader header(const Recording&) override { return fileHeader; }
    // The path is fixed and need not exist, because the fake engines ignore the file they are
    // given.
    std::filesystem::path recordingFile(const Recording&) const override { return "/stored/recording.edf"; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return {}; }
    // Empty unless a test sets it; the annotation test does so to supply an edited copy of the
    // recording.
    std::optional<Recording> currentRecording(const Uuid&) const override { return current; }
    bool saveAnalysisRun(const AnalysisRunRecord& run) override {
        savedRuns.push_back(run);
        return true;
    }
    bool saveExportRecord(const LocalExportRecord& record) override {
        exports.push_back(record);
        return true;
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& r : exports)
            if (r.id == id) return r;
        return std::nullopt;
    }
    // Keeps the file name and swaps the folder, so "/private/tmp/bundle.out" becomes
    // "/docs/bundle.out". A test can then tell the stored copy from the temporary one by its path.
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return "/docs/" + std::filesystem::path(record.localPath).filename().string();
    }
};

// Leaves the decibel limits and member labels for overviewOf to fill in. Rows that stand for
// several channels pass no channelIndex.
RecordingOverviewRow overviewRow(std::string id, std::string label, RecordingOverviewRowKind kind,
                                 std::optional<std::int64_t> channelIndex) {
    RecordingOverviewRow row;
    row.id = std::move(id);
    row.label = std::move(label);
    row.kind = kind;
    row.channelIndex = channelIndex;
    return row;
}

// Two channel rows under one average row, three columns of four bins.
RecordingOverviewAnalysis overviewOf(const Recording& recording, double start, double duration, int stamp) {
    RecordingOverviewAnalysis a;
    a.recordingId = recording.id;
    // The stamp moves the time on by one second per result, so two results can be told apart by
    // computedAt.
    a.computedAt = Timestamp::fromUnixSeconds(1'750'000'000 + stamp);
    a.parameters.startTime = start;
    a.parameters.duration = duration;
    a.parameters.grouping = "none";
    a.frequencies = {1, 2, 3, 4};
    // The columns cover 30 seconds from start whatever duration is passed, so for a 180 second
    // request they do not reach the end.
    a.columns = {{start, start + 10, 9}, {start + 10, start + 20, 0}, {start + 20, start + 30, 9}};
    a.rows = {overviewRow("average", "Average", RecordingOverviewRowKind::average, std::nullopt),
              overviewRow("ch0", "Fp1", RecordingOverviewRowKind::channel, 0),
              overviewRow("ch1", "Fp2", RecordingOverviewRowKind::channel, 1)};
    a.rows[0].memberLabels = std::vector<std::string>{"Fp1", "Fp2"};
    // The grid must hold rows times columns times frequencies, here 3 * 3 * 4 = 36 values. The
    // damaged grid test breaks this rule by removing one.
    a.power.values.assign(3 * 3 * 4, 1.0f);
    // Replaces the fill with values that repeat from 1 to 7: index 6 gives 7 and index 7 gives 1
    // again.
    for (std::size_t i = 0; i < a.power.values.size(); ++i)
        a.power.values[i] = 1.0f + static_cast<float>(i % 7);
    // The shared limits, -2 to 9, differ from the 0 to 8 of each row, so the two colour scales
    // have different bounds.
    a.sharedLowerDB = -2;
    a.sharedUpperDB = 9;
    for (auto& row : a.rows) {
        row.lowerDB = 0;
        row.upperDB = 8;
    }
    a.warnings = {"result warning"};
    return a;
}

// Shared between the fake engines and the test: the engines count their calls here, and the test
// sets failure or exportFails to make later calls throw.
struct EngineLog {
    int waits = 0;
    int streams = 0;
    int loads = 0;
    // Raised before each result is built, by the streamed and the loaded path alike, so no two
    // results of one test share a stamp.
    int stamp = 0;
    RecordingOverviewComputation::StreamedRequest lastRequest;
    std::vector<std::pair<std::int64_t, std::int64_t>> progressReports;
    // While set, a streamed compute throws this text as a UserFacingError. The loaded path does
    // not look at it.
    std::optional<std::string> failure;
    bool exportFails = false;
};

// Each engine holds its own shared pointer to the log, so work still queued after a page is gone
// can go on using it.
RecordingOverviewPageEngines fakeEngines(std::shared_ptr<EngineLog> log) {
    RecordingOverviewPageEngines e;
    // Returns at once instead of sleeping, and checks that the page asks for a 0.3 second delay.
    // It ignores the cancellation token, so stopping an overtaken compute after the wait is left
    // to the page.
    e.wait = [log](double seconds, const CancellationToken&) {
        EXPECT_EQ(seconds, 0.3);
        ++log->waits;
    };
    e.loadWindow = [log](const Recording&, const std::filesystem::path&, const EDFHeader&,
                         const std::vector<std::int64_t>& channels, double, double,
                         const std::optional<MontagePreset>&, const FilterSettings&,
                         const AnalysisDataSourceSnapshot& source, const PreprocessingRun* run,
                         const CancellationToken&) {
        ++log->loads;
        // This path is for saved preprocessing runs; raw data goes through computeStreamed. A null
        // run here would mean the page chose the wrong path.
        EXPECT_NE(run, nullptr);
        AnalysisSignalLoader::LoadedWindow w;
        for (const auto index : channels) {
            // The traces carry a channel index and no samples, which is enough because
            // computeLoaded does not read them.
            SignalTrace t;
            t.channelIndex = static_cast<int>(index);
            w.traces.push_back(t);
        }
        w.dataSource = source;
        return w;
    };
    e.computeLoaded = [log](const Recording& recording, const std::vector<SignalTrace>&,
                            const std::optional<MontagePreset>&, const AnalysisDataSourceSnapshot& source,
                            const std::vector<std::string>&, double start, double duration, double, double,
                            const CancellationToken&) {
        auto a = overviewOf(recording, start, duration, ++log->stamp);
        // Copies the source into the result's parameters, so the result names the data it was
        // computed from.
        a.parameters.dataSource = source;
        return a;
    };
    e.computeStreamed = [log](const EDFHeader&, const Recording& recording, const std::filesystem::path&,
                              const RecordingOverviewComputation::StreamedRequest& request,
                              const RecordingOverviewComputation::Progress& progress,
                              const CancellationToken&) {
        // Counted before the possible throw, so a failed read counts as a stream too.
        ++log->streams;
        log->lastRequest = request;
        if (log->failure) throw UserFacingError(*log->failure);
        // Reports the start and the end of 40 windows. The last report, 40 of 40, leaves the
        // fraction of 1.0 that the first test reads.
        progress(0, 40);
        progress(40, 40);
        return overviewOf(recording, request.startTime, request.duration, ++log->stamp);
    };
    // Shared by the three export engines. It reads exportFails when the export runs, not when the
    // engines are built, so a test can switch it between two exports.
    const auto artifact = [log](const std::string& title) {
        if (log->exportFails) throw UserFacingError("The export could not be written.");
        return ResearchExportArtifact::make(title, "/private/tmp/" + title + ".out");
    };
    e.exportCSV = [artifact](const Recording&, const RecordingOverviewAnalysis&) { return artifact("csv"); };
    // The title carries the chosen format, which lets a test see from the artifact which figure
    // was written.
    e.exportFigure = [artifact](const Recording&, const RecordingOverviewAnalysis&, figures::FigureFormat f,
                                bool,
                                bool) { return artifact(f == figures::FigureFormat::png ? "png" : "pdf"); };
    e.exportAllResults = [artifact](const Recording&, const RecordingOverviewAnalysis&,
                                    const AnalysisProvenance&, bool, bool) { return artifact("bundle"); };
    return e;
}

// GoogleTest builds a new fixture for each test, so the model, queue and log start empty every
// time. Tests that need page actions set them before calling page(), which hands them over.
class RecordingOverviewPageTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    // Holds background and main work until the test runs it, so the states between starting and
    // finishing can be checked without threads or sleeping.
    std::shared_ptr<nevo::testing::QueuedExecutor> queue = std::make_shared<nevo::testing::QueuedExecutor>();
    std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
    Recording recording;
    RecordingOverviewPageActions actions;

    void SetUp() override {
        recording = nevo::testing::minimalRecording();
        recording.displayName = "Night 02";
        recording.durationSeconds = 180;
        recording.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz")};
        // Cz, index 2, is left out of the selection, so a request for {0, 1} shows that not every
        // channel is taken.
        recording.selectedChannelIndexes = {0, 1};
    }
    AnalysisLaunchContext context() const {
        AnalysisLaunchContext c;
        c.recording = recording;
        c.origin = AnalysisLaunchOrigin::viewer;
        // The visible window, 30 to 90 seconds, differs from the whole recording, so a page that
        // opened on the wrong range would show it in the request.
        c.visibleStart = 30;
        c.visibleDuration = 60;
        c.initialChannelIndexes = {0, 1};
        c.filterSettings.kind = PreviewFilterKind::bandPass;  // the viewer's display filter
        return c;
    }
    // Passing saved reopens a stored run, and passing from replaces the default launch context.
    // The page starts no work until appear() is called, so a test can look at it first.
    std::shared_ptr<RecordingOverviewPage> page(bool wide = true, std::optional<AnalysisRunRecord> saved = {},
                                                std::optional<AnalysisLaunchContext> from = {}) {
        AnalysisPageContext host;
        host.model = model;
        host.executor = queue;
        host.clock = [] { return Timestamp::fromUnixSeconds(1'760'000'000); };
        host.usesWorkspacePanels = wide;
        return RecordingOverviewPage::make(from ? *from : context(), std::move(saved), host, actions,
                                           fakeEngines(log));
    }
    // Repeats until both queues are empty, because a background task can post to the main queue
    // and a main task can start more background work, as when a finished result leads to
    // rendering.
    void run() {
        while (!queue->background.empty() || !queue->main.empty()) {
            queue->runBackground();
            queue->runMain();
        }
    }
    // Gives a page whose first result has arrived, so tests using it start with log->streams at 1.
    std::shared_ptr<RecordingOverviewPage> computed(bool wide = true) {
        auto p = page(wide);
        p->appear();
        run();
        return p;
    }
};

// Opening the page and the two frequency changes each start a compute, three in all, before the
// queue has run anything.
TEST_F(RecordingOverviewPageTest, QuickChangesReadTheRecordingOnceFromTheLastValues) {
    auto p = page();
    p->appear();
    p->setLowFrequency(1);
    p->setHighFrequency(20);
    // Nothing has run yet, so the page must report computing from the moment a compute is queued.
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::computing);
    run();
    // Each compute waited first; the two overtaken ones stopped there without reading.
    EXPECT_EQ(log->waits, 3);
    EXPECT_EQ(log->streams, 1);
    EXPECT_EQ(log->lastRequest.lowFrequencyHz, 1);
    EXPECT_EQ(log->lastRequest.highFrequencyHz, 20);
    // 192 * 1024 * 1024 = 201,326,592.
    EXPECT_EQ(log->lastRequest.memoryBudgetBytes, 201'326'592);
    EXPECT_EQ(log->lastRequest.analysedChannelIndexes, (std::set<std::int64_t>{0, 1}));
    // The launch context has no scope: the whole recording.
    EXPECT_EQ(log->lastRequest.startTime, 0);
    EXPECT_EQ(log->lastRequest.duration, 180);
    ASSERT_TRUE(p->analysis());
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::upToDate);
    // The recipe records unfiltered samples whatever the viewer showed; the result's own warnings
    // stay with the result.
    EXPECT_EQ(p->completedRecipe()->filterSettings, FilterSettings::defaults);
    EXPECT_TRUE(p->inlineWarnings().empty());
    EXPECT_EQ(p->notices().size(), 1u);
    EXPECT_EQ(p->progress().fraction, 1.0);
}

TEST_F(RecordingOverviewPageTest, ProgressAndItsTexts) {
    // A total of zero gives a fraction of 0 instead of dividing by zero.
    const auto none = overview::overviewProgress(0, 0, {});
    EXPECT_EQ(none.fraction, 0.0);
    EXPECT_EQ(none.detail, "0 of 0 windows");
    // The counts in the user's locale, here one that groups thousands with a comma.
    const auto grouped = overview::overviewProgress(1500, 1200, [](std::int64_t v) {
        // Adding 1000 before cutting the first digit keeps leading zeros: 1500 gives "1" and
        // "500", and 1005 would give "1" and "005".
        return std::to_string(v / 1000) + "," + std::to_string(v % 1000 + 1000).substr(1);
    });
    // 1500 of 1200 would be 1.25; the fraction is held at 1.0 while the text keeps the real
    // counts.
    EXPECT_EQ(grouped.fraction, 1.0);
    EXPECT_EQ(grouped.detail, "1,500 of 1,200 windows");
    EXPECT_EQ(
        overview::overviewProgressText({}),
        "Reading the recording in chunks, computing window spectra and averaging them into time columns");
    EXPECT_EQ(overview::overviewProgressText(grouped), "Reading in chunks: 1,500 of 1,200 windows");
}

TEST_F(RecordingOverviewPageTest, StatusAfterCancelFailureAndDataSourceChanges) {
    PreprocessingRun saved;
    saved.id = nevo::testing::fixedId(7);
    saved.recordingId = recording.id;
    saved.name = "Cleaned";
    // The run must be known to the model and belong to this recording, otherwise the page refuses
    // it as a data source.
    model->runs = {saved};

    auto p = computed();
    // The change starts a compute that Cancel stops while it is still queued.
    p->setLowFrequency(2);
    p->cancelCompute();
    // A result made stale by Cancel is no result, not a prompt to recompute.
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::noResult);
    EXPECT_EQ(p->actionStatus(), std::string(texts::cancelled));
    // The old result is still on show but no longer matches the controls, so it cannot be saved as
    // their result.
    EXPECT_FALSE(p->canSave());
    ASSERT_TRUE(p->analysis());
    run();
    // Still the one read from computed(): draining the queue after Cancel must not start the
    // stopped compute.
    EXPECT_EQ(log->streams, 1);

    // Unlike a frequency change, a new data source does not compute by itself; it asks for an
    // explicit recompute.
    p->setDataSourceID(saved.id.text());
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::needsRecompute);
    EXPECT_EQ(p->status().message, "Data source changed. Recompute to update the overview.");
    EXPECT_EQ(p->actionStatus(), "Data source changed. Recompute to update the overview.");
    p->setDataSourceID("raw");
    // Returning to the raw data does not make the result current again, since the low frequency of
    // 2 set before Cancel was never computed.
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::noResult);

    // A failure keeps the shown result and says why.
    log->failure = "Channels with different sample rates.";
    // Each new result has its own time, so an equal computedAt afterwards proves that the old one
    // was kept.
    const auto shown = p->analysis()->computedAt;
    p->recompute();
    run();
    EXPECT_EQ(p->analysis()->computedAt, shown);
    EXPECT_EQ(p->inlineWarnings(),
              std::vector<std::string>{"Recompute failed; previous completed result retained. Channels with "
                                       "different sample rates."});
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::noResult);

    // A saved run computes from its own data, loaded in one piece.
    log->failure.reset();
    p->setDataSourceID(saved.id.text());
    p->recompute();
    run();
    EXPECT_EQ(log->loads, 1);
    // The recipe holds a full copy of the run, not just its id.
    EXPECT_EQ(p->completedRecipe()->preprocessingRunSnapshot, saved);
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::upToDate);
}

TEST_F(RecordingOverviewPageTest, RefusalsNeverStartACompute) {
    auto p = page();
    p->appear();
    // Completes the one permitted compute, the 1 that log->streams must still show at the end.
    run();
    // Five minutes is 300 seconds, longer than the 180 second recording. The page refuses the
    // range with a message and does not shorten it.
    const std::pair<AnalysisWindowPreset, std::string> ranges[] = {
        {AnalysisWindowPreset::fiveMinutes,
         "The selected analysis range is outside this recording. It was not adjusted; change the start or "
         "duration."},
        {AnalysisWindowPreset::custom, "Custom duration must be greater than 0 seconds."},
    };
    // Set before the loop, so the custom preset is already invalid when it is chosen.
    p->setCustomDuration(0);
    for (const auto& [preset, message] : ranges) {
        p->setWindowPreset(preset);
        EXPECT_EQ(p->inlineWarnings(), std::vector<std::string>{message});
        EXPECT_FALSE(p->isComputing());
    }
    // A missing channel selection is reported as a notice with an identifier, not through
    // inlineWarnings.
    p->clearChannels();
    EXPECT_EQ(p->notices().at(0).identifier, "RecordingOverviewNoChannelsWarning");
    EXPECT_EQ(p->notices().at(0).text, "Select at least one channel before running the Recording Overview.");
    // Channels and range are made valid again, which leaves the data source as the sole reason for
    // the refusal below.
    p->setSelectedChannels({0});
    p->setWindowPreset(AnalysisWindowPreset::fullRecording);
    // Text that is no id gets the same refusal as a run that is gone; the page does not fall back
    // to the raw data.
    p->setDataSourceID("not-a-uuid");
    p->recompute();
    EXPECT_EQ(
        p->inlineWarnings().at(0),
        "Recompute failed; previous completed result retained. The selected Saved Preprocessing Run is "
        "unavailable or no longer belongs to this recording. Choose an existing run; Original Raw Data was "
        "not substituted.");
    run();
    // Covers the setters above as well: a compute they queued before the bad source was chosen
    // must not have read the recording.
    EXPECT_EQ(log->streams, 1);
}

TEST(RecordingOverviewRange, PresetsAndMessages) {
    AnalysisLaunchContext c;
    c.recording.durationSeconds = 180;
    // The visible window of 30 to 90 seconds runs past the first segment into the gap, yet the
    // range below comes back unchanged.
    c.recording.recordedSegments = std::vector<RecordedSegment>{{0, 6, 0, 60}, {6, 6, 120, 60}};
    c.origin = AnalysisLaunchOrigin::viewer;
    c.visibleStart = 30;
    c.visibleDuration = 60;
    using P = AnalysisWindowPreset;
    // The overview never tests a range against the gaps: it leaves them blank.
    EXPECT_EQ(overview::resolveOverviewRange(c, P::currentVisible, 0, 0), (AnalysisWindowRange{30, 60, {}}));
    EXPECT_EQ(overview::resolveOverviewRange(c, P::fullRecording, 0, 0), (AnalysisWindowRange{0, 180, {}}));
    // With a duration of 0 the start of -3 comes back as 0; with a duration of 10 the same start
    // gives a message.
    EXPECT_EQ(overview::resolveOverviewRange(c, P::custom, -3, 0).start, 0);
    EXPECT_EQ(overview::resolveOverviewRange(c, P::custom, -3, 10).message,
              "Start must be 0 or later and duration must be greater than 0 seconds.");
    // An empty recording makes even the full range 0 seconds long, so it is refused like any other
    // zero duration.
    c.recording.durationSeconds = 0;
    EXPECT_EQ(overview::resolveOverviewRange(c, P::fullRecording, 0, 0).message,
              "Start must be 0 or later and duration must be greater than 0 seconds.");
    // The preset a page opens with.
    c.scopeKind = ResearchScopeKind::savedWindow;
    // A saved window opens as a custom range, while a launch from the current viewer window still
    // opens on the whole recording.
    EXPECT_EQ(overview::initialOverviewPreset(c), P::custom);
    c.scopeKind = ResearchScopeKind::currentViewerWindow;
    EXPECT_EQ(overview::initialOverviewPreset(c), P::fullRecording);
}

TEST_F(RecordingOverviewPageTest, OpenViewerAtTheFlooredTimeByTheFirstWayThereIs) {
    // Times are cut down to tenths, not rounded: 12.37 becomes 123 tenths, so 12.3, and 59.99
    // stays below 60. Negative times become 0.
    EXPECT_EQ(overview::overviewViewerTime(12.37), 12.3);
    EXPECT_EQ(overview::overviewViewerTime(-0.4), 0);
    EXPECT_EQ(overview::overviewViewerTime(59.99), 59.9);

    std::vector<std::pair<Uuid, double>> opened;
    actions.openRecording = [&](const Uuid& id, double t) { opened.emplace_back(id, t); };
    auto tab = page();
    tab->openViewer(12.37);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(recording.id, 12.3));
    // A request is left on the page when no action or callback could open the viewer, so here
    // there is none.
    EXPECT_FALSE(tab->viewerRequest());

    // Starts at -1 so that the expected 0 can come only from a call to the callback.
    double moved = -1;
    auto withCallback = context();
    withCallback.openViewerAt = [&](double t) { moved = t; };
    page(true, {}, withCallback)->openViewer(-0.4);
    EXPECT_EQ(moved, 0);
    // The count stays at 1 although openRecording is still set: the callback of the launch context
    // goes first.
    EXPECT_EQ(opened.size(), 1u);

    // With neither callback nor action, the page keeps the request itself until clearViewerRequest
    // is called.
    actions.openRecording = nullptr;
    auto alone = page();
    alone->openViewer(7.25);
    ASSERT_TRUE(alone->viewerRequest());
    EXPECT_EQ(alone->viewerRequest()->time, 7.2);
    alone->clearViewerRequest();
    EXPECT_FALSE(alone->viewerRequest());
}

TEST_F(RecordingOverviewPageTest, SaveRestoreAndFigureSettings) {
    auto p = computed();
    // Both settings change after the compute and affect the drawing alone, so the result stays
    // current and can still be saved.
    p->setPerRowScale(true);
    p->setShowAnnotations(false);
    p->saveCompletedRun();
    EXPECT_EQ(p->actionStatus(), "Saved immutable completed overview.");
    ASSERT_EQ(model->savedRuns.size(), 1u);
    const auto& record = model->savedRuns[0];
    EXPECT_EQ(record.title, "Recording Overview");
    EXPECT_EQ(record.analysisModule, ResearchAnalysisKind::recordingOverview);
    // The three rows count as two channels and one summary row, and 180 seconds reads as 03:00.
    // The fake columns are 10 seconds long, so the "0 s" is not measured from them.
    EXPECT_EQ(record.summary, "2 channels, 1 summary row | 00:00 to 03:00 | 3 columns of 0 s");
    EXPECT_FALSE(record.completedSnapshotSHA256);
    EXPECT_EQ(record.snapshotSchemaVersion, 2);
    EXPECT_EQ(record.warnings, std::vector<std::string>{"result warning"});
    EXPECT_EQ(record.completedFigureSettings,
              (std::map<std::string, std::string>{{"colourScale", "perRow"}, {"showAnnotations", "false"}}));

    auto reopened = page(true, record);
    EXPECT_FALSE(reopened->needsCompute());
    EXPECT_TRUE(reopened->controls().perRowScale);
    EXPECT_FALSE(reopened->controls().showAnnotations);
    // The record brings its own range, 0 to 180, so the page reopens with a custom window although
    // it equals the full recording.
    EXPECT_EQ(reopened->controls().windowPreset, AnalysisWindowPreset::custom);
    EXPECT_EQ(reopened->controls().customDuration, 180);
    reopened->appear();
    run();
    EXPECT_EQ(log->streams, 1);  // only the row images of the saved overview
    // The first drawing of the row images waits for appear() and the queue; restoring the record
    // does not do it.
    EXPECT_EQ(reopened->images().renderCount(), 1);
    EXPECT_EQ(reopened->status().kind, AnalysisWorkspaceStatus::Case::upToDate);

    // Settings that name the shared scale, or leave the annotations out, restore as such.
    auto shared = record;
    shared.completedFigureSettings = std::map<std::string, std::string>{{"colourScale", "shared"}};
    auto again = page(true, shared);
    EXPECT_FALSE(again->controls().perRowScale);
    EXPECT_TRUE(again->controls().showAnnotations);
}

TEST_F(RecordingOverviewPageTest, ADamagedStoredGridShowsAsUnavailable) {
    auto p = computed();
    p->saveCompletedRun();
    auto record = model->savedRuns.at(0);
    // Changes the test's copy of the record in place, as if the stored snapshot had been damaged.
    auto& stored = std::get<RecordingOverviewAnalysis>(record.completedSnapshot->mutableResult());
    // Leaves 35 values where rows, columns and frequencies call for 36.
    stored.power.values.pop_back();

    RecordingOverviewPageEngines engines = fakeEngines(log);
    engines.rowPixels = nullptr;  // the figure's own: it draws no row of a grid of the wrong size
    // Built by hand because page() passes the unchanged fake engines, and this test needs its own
    // rowPixels setting.
    AnalysisPageContext host;
    host.model = model;
    host.executor = queue;
    auto reopened = RecordingOverviewPage::make(context(), record, host, actions, engines);
    // The result is still restored; the figure alone is withheld, because its grid does not have
    // the expected size.
    EXPECT_TRUE(reopened->analysis());
    EXPECT_FALSE(reopened->figureAvailable());
    reopened->appear();
    run();
    // Rendering ends with an empty set of images and no error, so the status below is still up to
    // date.
    EXPECT_TRUE(reopened->images().images()->empty());
    EXPECT_EQ(reopened->status().kind, AnalysisWorkspaceStatus::Case::upToDate);
    // The page that made the result keeps its complete grid, so damaging the record did not reach
    // it.
    EXPECT_TRUE(p->figureAvailable());
}

TEST_F(RecordingOverviewPageTest, ExportsCommitAndOneFinishingAfterThePageClosedWritesNoPageState) {
    auto p = computed();
    p->startExport(OverviewExportKind::allResults);
    run();
    ASSERT_EQ(model->exports.size(), 1u);
    EXPECT_EQ(model->exports[0].exportType, "Recording Overview All Results");
    // The bundle of all results is linked to a provenance record; the CSV export further down is
    // not.
    EXPECT_TRUE(model->exports[0].provenanceId);
    EXPECT_EQ(p->actionStatus(), "Saved durable export: Recording Overview All Results.");
    // The offered artifact points to the stored copy in /docs, not to the temporary file that the
    // engine returned.
    EXPECT_EQ(p->exportArtifact()->url, "/docs/bundle.out");

    p->startExport(OverviewExportKind::csv);
    // Drops the page while its export is still queued. The record must reach the model all the
    // same, so the queued work cannot depend on the page being alive.
    p.reset();
    run();
    ASSERT_EQ(model->exports.size(), 2u);
    EXPECT_EQ(model->exports[1].exportType, "Recording Overview CSV");
    EXPECT_FALSE(model->exports[1].provenanceId);

    // A failed write keeps the export offered before.
    auto q = computed();
    q->startExport(OverviewExportKind::png);
    run();
    // Set after the PNG export has finished, so the PDF export alone fails.
    log->exportFails = true;
    q->startExport(OverviewExportKind::pdf);
    run();
    EXPECT_EQ(q->actionStatus(), "The export could not be written.");
    EXPECT_EQ(q->exportArtifact()->title, "png");
}

TEST_F(RecordingOverviewPageTest, LeavingDuringAComputeComputesAgainOnReturn) {
    auto p = page();
    p->appear();
    // Leaves before the queue has run, which stops the compute and keeps needsCompute set, so the
    // next appear() starts it again.
    p->disappear();
    EXPECT_FALSE(p->isComputing());
    EXPECT_TRUE(p->needsCompute());
    run();
    EXPECT_EQ(log->streams, 0);
    p->appear();
    run();
    EXPECT_EQ(log->streams, 1);
    p->disappear();
    // Leaving after a finished compute keeps the result, and nothing is due on return.
    EXPECT_FALSE(p->needsCompute());
}

TEST_F(RecordingOverviewPageTest, PresentationStateOfThePanel) {
    auto p = computed();
    // Only an average row and two channels: every channel shows.
    EXPECT_TRUE(p->showsEachChannel());
    // Placed before the group changes and checked after them, so opening and closing groups must
    // leave the cursor alone.
    p->placeCursor(42);
    // Closing the group while all show leaves the others open (here none) and turns show-all off.
    p->toggleGroup("average");
    EXPECT_FALSE(p->showsEachChannel());
    EXPECT_TRUE(p->expandedRows().empty());
    p->toggleGroup("average");
    EXPECT_EQ(p->expandedRows(), std::set<std::string>{"average"});
    p->toggleGroup("average");
    EXPECT_TRUE(p->expandedRows().empty());
    p->toggleGroup("ch0");  // not a group
    EXPECT_TRUE(p->expandedRows().empty());
    p->toggleGroup("average");
    // Turning show-all off also closes a group that was opened by hand.
    p->setShowEachChannel(false);
    EXPECT_TRUE(p->expandedRows().empty());
    // Opened again so that the recompute below has a group to close.
    p->toggleGroup("average");

    // A new result clears the cursor and closes the groups; a scale change renders without recomputing.
    EXPECT_EQ(p->cursorTime(), 42);
    p->setPerRowScale(true);
    run();
    // The first rendering came with the result and the second with the scale change, while the
    // stream count stays at 1.
    EXPECT_EQ(p->images().renderCount(), 2);
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::upToDate);
    EXPECT_EQ(log->streams, 1);
    p->recompute();
    run();
    EXPECT_FALSE(p->cursorTime());
    EXPECT_TRUE(p->expandedRows().empty());

    // Marks come from the model's current copy of the recording, and only when shown.
    Recording edited = recording;
    EDFAnnotation note;
    note.id = Uuid::random();
    note.onsetSeconds = 12;
    note.text = "Arousal";
    edited.annotations = {note};
    // Set long after the page was made; the marks must follow without a new launch or compute.
    model->current = edited;
    ASSERT_EQ(p->annotationMarks().size(), 1u);
    EXPECT_EQ(p->annotationMarks()[0].text, "Arousal");
    // Hiding the annotations empties the list, although the model still holds the note.
    p->setShowAnnotations(false);
    EXPECT_TRUE(p->annotationMarks().empty());
}

}  // namespace
}  // namespace nevo::analysispages
