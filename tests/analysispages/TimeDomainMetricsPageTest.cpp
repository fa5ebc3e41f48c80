/*
 * Drives the time-domain page with an in-memory model, fake engines and a queue that runs work on
 * demand, so a test decides when and in what order jobs finish. A page action queues a job, run()
 * or runJob() carries it through the background and main sides, and the test then reads the page's
 * cycle, the model's saved records and the engine log. The model and the log are shared with the
 * page, and their switches are read when a call happens, so a switch has to be set before the job
 * runs, not before the page is built.
 */
#include "analysispages/TimeDomainMetricsPage.h"

#include <gtest/gtest.h>

#include <map>

#include "model/trace/ScientificSignalError.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::analysispages {
namespace {

using nevo::testing::channel;
using nevo::testing::fixedId;

// The application model as the page sees it, in memory; its saves can be refused.
class FakeModel final : public AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    // When set, header() throws this text as a UserFacingError, which stands for a file that
    // cannot be read.
    std::optional<std::string> headerFailure;
    EDFHeader fileHeader;
    std::vector<ExcludedAnalysisWindow> windows;
    std::vector<AnalysisRunRecord> savedRuns;
    bool refusesRuns = false;
    std::vector<LocalExportRecord> exports;
    bool refusesExports = false;

    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    EDFHeader header(const Recording&) override {
        if (headerFailure) throw UserFacingError(*headerFailure);
        return fileHeader;
    }
    // The path need not exist, because the fake engines ignore it.
    std::filesystem::path recordingFile(const Recording&) const override { return "/stored/recording.edf"; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return windows; }
    bool saveAnalysisRun(const AnalysisRunRecord& run) override {
        if (refusesRuns) return false;
        savedRuns.push_back(run);
        return true;
    }
    // Mimics a store that takes its own copy: the kept record differs from the one passed in by
    // its path. A file /private/tmp/probe-X.out is recorded as ResearchExports/<id>/probe-X.out. A
    // refusal returns before anything is added, so exports.back() remains the last successful
    // export.
    bool saveExportRecord(const LocalExportRecord& record) override {
        if (refusesExports) return false;
        LocalExportRecord stored = record;
        stored.localPath = "ResearchExports/" + record.id.text() + "/" +
                           std::filesystem::path(record.localPath).filename().string();
        exports.push_back(stored);
        return true;
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& r : exports)
            if (r.id == id) return r;
        return std::nullopt;
    }
    // Builds the path from whichever record it is given. A page that passed its own unsaved record
    // would get a /docs path ending in the temporary one, and the comparison with the stored copy
    // would fail.
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return "/docs/" + record.localPath;
    }
};

// Engines that say what they were asked: the result names the analysed traces, and the loader can
// refuse a window as too large.
struct EngineLog {
    // Counted on entry, so a load that then throws for size is included.
    int loads = 0;
    int streams = 0;
    std::vector<std::int64_t> loadedChannels;
    bool loadTooLarge = false;
    bool computeCancels = false;
    // The provenance last handed to the JSON export, kept so a test can match its id with the one
    // in the stored record.
    std::optional<AnalysisProvenance> jsonProvenance;
    bool exportFails = false;
};

// The lambdas hold the log by shared pointer, so a test can flip a switch on a page that is
// already running and the page can outlive the test's own handle.
TimeDomainMetricsPageEngines fakeEngines(std::shared_ptr<EngineLog> log) {
    TimeDomainMetricsPageEngines e;
    e.loadWindow = [log](const Recording& recording, const std::filesystem::path&, const EDFHeader&,
                         const std::vector<std::int64_t>& channels, double, double,
                         const std::optional<MontagePreset>&, const FilterSettings&,
                         const AnalysisDataSourceSnapshot& source, const PreprocessingRun*,
                         const CancellationToken&) {
        ++log->loads;
        log->loadedChannels = channels;
        if (log->loadTooLarge) throw ScientificSignalError::resourceLimit(2'000'000'000, 201'326'592);
        AnalysisSignalLoader::LoadedWindow w;
        // Traces follow the order of the requested channels. An index the recording lacks still
        // gives a trace, with its label left at the default.
        for (const auto index : channels) {
            SignalTrace t;
            t.channelIndex = static_cast<int>(index);
            for (const auto& c : recording.channels)
                if (c.index == index) t.label = c.label;
            w.traces.push_back(t);
        }
        // The source is handed back as received, which lets a test see from the result whether raw
        // or processed data was asked for.
        w.dataSource = source;
        w.warnings = {"loader warning"};
        w.effectiveFilterSettings = FilterSettings::defaults;
        w.effectiveFilterSettings.downsample = DownsampleOption::hz256;  // tells the loaded path's recipe
        return w;
    };
    e.compute = [log](const Recording& recording, const std::vector<SignalTrace>& traces,
                      const std::optional<MontagePreset>&, const FilterSettings&,
                      const AnalysisDataSourceSnapshot& source, double start, double duration,
                      const CancellationToken&) {
        // Thrown from inside the engine, unlike cancelCompute(), which acts on the page. The page
        // has to treat it as a cancellation and not as a failure to report.
        if (log->computeCancels) throw CancelledError();
        TimeDomainAnalysis a;
        // A new id per compute keeps two results over the same window and channels from being
        // identical objects.
        a.id = Uuid::random();
        a.recordingId = recording.id;
        a.parameters.startTime = start;
        a.parameters.duration = duration;
        a.parameters.dataSource = source;
        // One metrics entry and one label per trace, so the labels in the result show which
        // selection was computed.
        for (const auto& t : traces) {
            TimeDomainChannelMetrics m;
            m.channelIndex = t.channelIndex;
            m.channelLabel = t.label;
            a.channelResults.push_back(m);
            a.parameters.selectedChannelLabels.push_back(t.label);
        }
        a.warnings = {"result warning"};
        return a;
    };
    e.stream = [log](
                   const EDFHeader&, const std::vector<std::int64_t>& channels, double start, double duration,
                   const std::optional<MontagePreset>&, std::int64_t budget, const Recording& recording,
                   const std::filesystem::path&, const std::set<std::int64_t>&, const FilterSettings&,
                   const CancellationToken&) -> std::optional<AnalysisStreaming::Result<TimeDomainAnalysis>> {
        ++log->streams;
        // An ASSERT would not compile here, because it returns void from a lambda that returns a
        // value.
        EXPECT_EQ(budget, kAnalysisStreamingBudgetBytes);
        AnalysisStreaming::Result<TimeDomainAnalysis> r;
        r.analysis.recordingId = recording.id;
        r.analysis.parameters.startTime = start;
        r.analysis.parameters.duration = duration;
        // Labels such as S0 and S1 mark a streamed result, since the loaded path would give Fp1
        // and Fp2.
        for (const auto index : channels)
            r.analysis.parameters.selectedChannelLabels.push_back("S" + std::to_string(index));
        r.warnings = {"streamed"};
        r.chunkCount = 3;
        return r;
    };
    // Shared by the four exports. It makes an artifact that names a path without writing a file,
    // and exportFails makes all four throw the same sentence.
    const auto artifact = [log](const std::string& title) {
        if (log->exportFails) throw UserFacingError("The export could not be written.");
        return ResearchExportArtifact::make(title, "/private/tmp/probe-" + title + ".out");
    };
    e.exportCSV = [artifact](const Recording&, const TimeDomainAnalysis&) {
        return artifact("Time-Domain Metrics CSV");
    };
    e.exportJSON = [artifact, log](const Recording&, const TimeDomainAnalysis&, const AnalysisProvenance& p) {
        // Recorded before artifact() can throw, so the log holds the provenance even when the
        // export fails.
        log->jsonProvenance = p;
        return artifact("Time-Domain Metrics JSON");
    };
    e.exportPNG = [artifact](const Recording&, const TimeDomainAnalysis&) {
        return artifact("Time-Domain Metrics PNG");
    };
    e.exportAllResults = [artifact](const Recording&, const TimeDomainAnalysis&, const AnalysisProvenance&) {
        return artifact("Time-Domain Metrics All Results");
    };
    return e;
}

class TimeDomainMetricsPageTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    std::shared_ptr<nevo::testing::QueuedExecutor> queue = std::make_shared<nevo::testing::QueuedExecutor>();
    std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
    int changes = 0;
    Recording recording;

    void SetUp() override {
        recording = nevo::testing::minimalRecording();
        recording.displayName = "Sleep 01";
        // Ten minutes leaves room for the 30 to 90 second launch window and for a five-minute
        // preset, but not for the twenty-minute one that the refusal test uses.
        recording.durationSeconds = 600;
        recording.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz")};
        recording.selectedChannelIndexes = {0, 1};
    }

    AnalysisLaunchContext context(std::vector<std::int64_t> channels = {0, 1}) const {
        AnalysisLaunchContext c;
        c.recording = recording;
        c.origin = AnalysisLaunchOrigin::viewer;
        c.visibleStart = 30;
        c.visibleDuration = 60;
        c.initialChannelIndexes = std::move(channels);
        c.scopeKind = ResearchScopeKind::currentViewerWindow;
        return c;
    }

    // Builds a page over the shared model, queue and log; wide stands for the layout with
    // workspace panels. Two pages made in one test therefore use the same queue, and an empty
    // channel list leaves the choice to the recording's own selection.
    std::shared_ptr<TimeDomainMetricsPage> page(bool wide = true, std::optional<AnalysisRunRecord> saved = {},
                                                std::vector<std::int64_t> channels = {0, 1}) {
        AnalysisPageContext host;
        host.model = model;
        host.executor = queue;
        // A fixed time, so nothing a test checks depends on when it runs.
        host.clock = [] { return Timestamp::fromUnixSeconds(1'750'000'000); };
        host.usesWorkspacePanels = wide;
        host.onChange = [this] { ++changes; };
        return TimeDomainMetricsPage::make(context(std::move(channels)), std::move(saved), host,
                                           fakeEngines(log));
    }
    // Loops because either side may queue more work for the other: a background job posts its
    // result to the main side, and a main callback may start another job. Returns at once when
    // both queues are empty.
    void run() {
        while (!queue->background.empty() || !queue->main.empty()) {
            queue->runBackground();
            queue->runMain();
        }
    }
    // Runs the background job at `index` and then the main side.
    void runJob(std::size_t index) {
        // The job is moved out and erased before it runs, since a job that queues more work would
        // otherwise change the vector while it is being executed from it. The index must be below
        // the queue's size.
        auto job = std::move(queue->background[index]);
        queue->background.erase(queue->background.begin() + static_cast<std::ptrdiff_t>(index));
        job();
        queue->runMain();
    }
    PreprocessingRun savedRun(const Uuid& id) const {
        PreprocessingRun run;
        run.id = id;
        // The run belongs to the fixture's recording, so a lookup by recording can find it.
        run.recordingId = recording.id;
        run.name = "Cleaned";
        return run;
    }
};

TEST_F(TimeDomainMetricsPageTest, OpensOnTheLaunchChoicesAndComputesOnFirstAppearance) {
    // No launch channels, so the selection has to come from the recording's {0, 1}.
    const auto p = page(true, std::nullopt, {});
    EXPECT_EQ(p->controls().selectedChannelIndexes,
              (std::set<std::int64_t>{0, 1}));  // the recording's choice
    EXPECT_EQ(p->controls().windowPreset, AnalysisWindowPreset::currentVisible);
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::noResult());
    EXPECT_EQ(p->analyzedChannelsText(), "Fp1, Fp2");
    p->appear();
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::computing);
    EXPECT_EQ(p->status().title, "Recomputing Time-Domain Signal Metrics");
    EXPECT_TRUE(p->notices().empty());  // none while computing
    run();
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::upToDate());
    // The launch window starts at 30 s and lasts 60 s, which gives 00:30 to 01:30.
    EXPECT_EQ(p->subtitle(), "Sleep 01 | 00:30 to 01:30 | 2 channels");
    EXPECT_EQ(log->loadedChannels, (std::vector<std::int64_t>{0, 1}));
    ASSERT_TRUE(p->cycle().completedRecipe);
    EXPECT_EQ(p->cycle().completedRecipe->filterSettings.downsample,
              DownsampleOption::hz256);  // the loader's
    EXPECT_EQ(p->cycle().completedRecipe->recordingSnapshot, recording);
    EXPECT_EQ(p->notices(), (std::vector<PageNotice>{{"loader warning", "TimeDomainSafetyNotice"},
                                                     {"result warning", "TimeDomainSafetyNotice"}}));
    p->appear();  // again: nothing more
    EXPECT_EQ(log->loads, 1);
}

TEST_F(TimeDomainMetricsPageTest, OfTwoRecomputesOnlyTheNewerWritesWhateverFinishesLast) {
    const auto p = page();
    p->appear();  // channels {0, 1}
    // Changing the selection queues a second job while the first is still waiting, and the first
    // stays in the queue, which lets the test finish them in reverse.
    p->setSelectedChannels({2});
    ASSERT_EQ(queue->background.size(), 2U);
    runJob(1);  // the newer finishes first
    ASSERT_TRUE(p->analysis());
    EXPECT_EQ(p->analysis()->parameters.selectedChannelLabels, (std::vector<std::string>{"Cz"}));
    EXPECT_FALSE(p->cycle().isComputing);
    runJob(0);  // the older one ends later and changes nothing
    EXPECT_EQ(p->analysis()->parameters.selectedChannelLabels, (std::vector<std::string>{"Cz"}));
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::upToDate());
}

TEST_F(TimeDomainMetricsPageTest, CancelDisappearanceAndAnEngineCancellationKeepTheResult) {
    const auto p = page();
    p->appear();
    run();
    const auto first = p->analysis();
    // Starts a recompute for the new window, so there is a pending job for the cancel to act on.
    p->setWindowPreset(AnalysisWindowPreset::fiveMinutes);
    p->cancelCompute();
    EXPECT_FALSE(p->cycle().isComputing);
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::needsRecompute);
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::cancelled));
    run();  // the cancelled compute's late result is dropped
    EXPECT_EQ(p->analysis(), first);

    // Going back to the first preset queues another recompute, which disappear() then stops. The
    // page stays dirty because that recompute never delivered.
    p->setWindowPreset(AnalysisWindowPreset::currentVisible);
    p->disappear();  // leaving stops it: not computing, still dirty
    EXPECT_FALSE(p->cycle().isComputing);
    EXPECT_TRUE(p->cycle().isAnalysisDirty);
    run();
    EXPECT_EQ(p->analysis(), first);

    log->computeCancels = true;  // cancellation raised inside the engine: only the flag clears
    p->recompute();
    run();
    EXPECT_FALSE(p->cycle().isComputing);
    // The streamed text is evaluated on failure alone, so front() is not reached while the list is
    // empty.
    EXPECT_TRUE(p->cycle().inlineWarnings.empty()) << p->cycle().inlineWarnings.front();
    EXPECT_TRUE(p->cycle().isAnalysisDirty);
    EXPECT_EQ(p->analysis(), first);
}

// Refusals found before any read and failures met while preparing the read must look alike to the
// user: one warning, the earlier result still shown, and the page dirty but idle.
TEST_F(TimeDomainMetricsPageTest, RefusalsAndFailuresSaySoAndKeepTheResult) {
    const std::string failed(texts::recomputeFailedPrefix);
    const auto p = page();
    p->appear();
    run();
    const auto first = p->analysis();
    const int loads = log->loads;
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string warning;
    };
    const Uuid gone = fixedId(42);
    // The cases run in this order on one page, and each starts from the controls the previous one
    // left, so they cannot be reordered freely.
    const Case cases[] = {
        {"no channel", [&] { p->clearChannels(); }, std::string(timedomain::kNoChannel)},
        {"past the end",
         [&] {
             // 1200 seconds cannot fit in a 600-second recording. The channel is put back
             // afterwards, because the previous case left none and that refusal would otherwise
             // hide this one.
             p->setWindowPreset(AnalysisWindowPreset::twentyMinutes);
             p->setSelectedChannels({0});
         },
         std::string(texts::rangeOutsideRecording)},
        {"custom of no length",
         [&] {
             // The zero length is set before the preset is switched to custom, so the switch
             // itself meets the bad value.
             p->setCustomDuration(0);
             p->setWindowPreset(AnalysisWindowPreset::custom);
         },
         std::string(texts::customDurationNotPositive)},
        {"a deleted run",
         [&] {
             // A source change alone starts nothing in the wide layout. The new duration, which
             // counts because the preset is still custom, starts the recompute and also removes
             // the zero length.
             p->setDataSourceID(gone.text());
             p->setCustomDuration(10);
         },
         failed + AnalysisDataSourceResolutionError(
                      AnalysisDataSourceResolutionError::Code::missingPreprocessingRun)
                      .what()},
        {"an unreadable file",
         [&] {
             p->setDataSourceID("raw");
             model->headerFailure = "The recording file could not be read.";
             p->recompute();
         },
         failed + "The recording file could not be read."},
    };
    for (const auto& c : cases) {
        c.act();
        run();
        // Compares the whole list, so a warning left over from the previous case would fail the
        // check.
        EXPECT_EQ(p->cycle().inlineWarnings, (std::vector<std::string>{c.warning})) << c.name;
        EXPECT_EQ(p->analysis(), first) << c.name;
        EXPECT_TRUE(p->cycle().isAnalysisDirty) << c.name;
        EXPECT_FALSE(p->cycle().isComputing) << c.name;
    }
    // The loader was not called in any case: even the missing run and the header failure stop the
    // recompute ahead of it.
    EXPECT_EQ(log->loads, loads);  // nothing was read
    EXPECT_EQ(p->notices().front().identifier, "TimeDomainSafetyNotice");
    p->clearChannels();
    EXPECT_EQ(p->notices().front().identifier, "TimeDomainNoChannelsWarning");
}

TEST_F(TimeDomainMetricsPageTest, OnlyRawStreamsAWindowTooLargeToLoad) {
    log->loadTooLarge = true;
    const auto p = page();
    p->appear();
    run();
    ASSERT_TRUE(p->analysis());
    EXPECT_EQ(log->streams, 1);
    // The loader threw before it could return a recipe with the 256 Hz downsample, so the defaults
    // here show that the recipe came from the streaming path.
    EXPECT_EQ(p->cycle().completedRecipe->filterSettings, FilterSettings::defaults);  // unfiltered
    EXPECT_EQ(p->cycle().inlineWarnings, (std::vector<std::string>{"streamed"}));

    // A saved preprocessing run is never streamed: the loader's size error is the failure.
    model->runs = {savedRun(fixedId(7))};
    p->setDataSourceID(fixedId(7).text());
    // The explicit call is needed because the wide layout does not recompute on a source change.
    p->recompute();
    run();
    // Still the one stream from the raw pass, so the size error was not answered by streaming.
    EXPECT_EQ(log->streams, 1);
    EXPECT_EQ(log->loadedChannels, (std::vector<std::int64_t>{0, 1}));
    ASSERT_EQ(p->cycle().inlineWarnings.size(), 1U);
    EXPECT_EQ(p->cycle().inlineWarnings[0],
              std::string(texts::recomputeFailedPrefix) +
                  ScientificSignalError::resourceLimit(2'000'000'000, 201'326'592).what());

    // A streamed range across a gap of the file fails with the gap sentence.
    p->setDataSourceID("raw");
    model->fileHeader.numberOfDataRecords = 2;
    model->fileHeader.durationOfDataRecord = 100;
    // The analysed window is 30 to 90 s and the first segment stops short of its end, with the
    // next one starting at 200. The gap is noticed before the stream engine is called, so the
    // count stays at 1.
    model->fileHeader.discontinuousSegments = std::vector<RecordedSegment>{{0, 1, 0, 50}, {1, 1, 200, 100}};
    p->recompute();
    run();
    EXPECT_EQ(log->streams, 1);
    EXPECT_NE(p->cycle().inlineWarnings[0].find(texts::recomputeFailedPrefix), std::string::npos);
}

TEST_F(TimeDomainMetricsPageTest, ADataSourceChangeAsksForARecomputeInTheWideLayoutOnly) {
    model->runs = {savedRun(fixedId(7))};
    const auto wide = page(true);
    wide->appear();
    run();
    wide->setDataSourceID(fixedId(7).text());
    EXPECT_TRUE(queue->background.empty());
    EXPECT_EQ(wide->status(), AnalysisWorkspaceStatus::needsRecompute(std::string(texts::dataSourceChanged)));
    EXPECT_EQ(wide->cycle().actionStatus, std::string(texts::dataSourceChanged));
    // The handoff is closed because the shown result no longer matches the chosen source.
    EXPECT_FALSE(wide->handoffLink().isEnabled());  // dirty

    const auto compact = page(false);
    compact->appear();
    run();
    compact->setDataSourceID(fixedId(7).text());
    // Both pages share this queue. The wide page left it empty, so the one job is the compact
    // page's own recompute.
    EXPECT_EQ(queue->background.size(), 1U);
    run();
    EXPECT_EQ(compact->analysis()->parameters.dataSource->kind, AnalysisDataSourceKind::processed);
    EXPECT_TRUE(compact->cycle().completedRecipe->preprocessingRunSnapshot);
}

TEST_F(TimeDomainMetricsPageTest, EverySaveIsANewRunOfTheCompletedResult) {
    // The result covers 30 to 90 s. The window at 40 to 45 s falls inside it and the one at 500 to
    // 505 s does not, so the run's provenance must list one.
    ExcludedAnalysisWindow inside;
    inside.startTime = 40;
    inside.duration = 5;
    ExcludedAnalysisWindow outside;
    outside.startTime = 500;
    outside.duration = 5;
    model->windows = {inside, outside};
    const auto p = page();
    p->appear();
    run();
    // The changed selection queues a recompute, and the cancel makes its late result count for
    // nothing. The saved summary must still read Fp1, Fp2 and not Cz.
    p->setSelectedChannels({2});  // a draft: the save keeps the completed result
    p->cancelCompute();
    run();
    p->saveCompletedRun();
    p->saveCompletedRun();
    ASSERT_EQ(model->savedRuns.size(), 2U);
    EXPECT_NE(model->savedRuns[0].id, model->savedRuns[1].id);
    const auto& run0 = model->savedRuns[0];
    EXPECT_EQ(run0.title, "Time-Domain Signal Metrics");
    EXPECT_EQ(run0.summary, "Fp1, Fp2 - 1 min");
    EXPECT_EQ(run0.recordingDisplayLabel, "Sleep 01");
    EXPECT_EQ(run0.analysisModule, ResearchAnalysisKind::timeDomain);
    EXPECT_EQ(run0.warnings, (std::vector<std::string>{"loader warning", "result warning"}));
    EXPECT_EQ(run0.provenance.excludedWindows.size(), 1U);
    EXPECT_EQ(run0.snapshotSchemaVersion, 2);
    EXPECT_EQ(run0.completedRecipe, p->cycle().completedRecipe);
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::savedRun));
    // Set after the two good saves, so the status must change from the saved sentence to the
    // failure one.
    model->refusesRuns = true;
    p->saveCompletedRun();
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::saveFailed));

    // A page opened on the saved run shows it, up to date, computes nothing, and saves the same
    // warnings again.
    const auto reopened = page(true, run0, {2});
    reopened->appear();
    EXPECT_TRUE(queue->background.empty());
    EXPECT_EQ(reopened->status(), AnalysisWorkspaceStatus::upToDate());
    EXPECT_EQ(reopened->controls().windowPreset, AnalysisWindowPreset::custom);
    EXPECT_EQ(reopened->controls().customStart, 30);
    EXPECT_EQ(reopened->controls().selectedChannelIndexes, (std::set<std::int64_t>{2}));
    EXPECT_EQ(reopened->makeRunRecord(*reopened->analysis()).warnings, run0.warnings);

    // A run whose snapshot holds another kind of analysis. The page must neither show it nor fall
    // back to computing a result of its own.
    AnalysisRunRecord other = run0;
    other.completedSnapshot = CompletedAnalysisSnapshot{PowerSpectrumAnalysis{}};
    const auto empty = page(true, other);
    empty->appear();
    EXPECT_FALSE(empty->analysis());
    EXPECT_TRUE(queue->background.empty());
}

TEST_F(TimeDomainMetricsPageTest, ExportsAreKeptDurablyAndARefusedCommitKeepsTheLastOne) {
    const auto p = page();
    EXPECT_FALSE(p->canExport());
    p->appear();
    run();
    p->startExport(timedomain::TimeDomainExportKind::csv);
    // The export is still waiting in the queue, so a second one is not offered until run()
    // finishes it.
    EXPECT_FALSE(p->canExport());  // one export at a time
    run();
    EXPECT_EQ(p->cycle().actionStatus, "Generated CSV export.");
    ASSERT_TRUE(p->cycle().exportArtifact);
    const auto csv = *p->cycle().exportArtifact;
    EXPECT_EQ(csv.url.string(), "/docs/" + model->exports.back().localPath);  // the stored copy
    EXPECT_EQ(model->exports.back().exportType, "Time-Domain Signal Metrics CSV");
    // The CSV engine is given no provenance, so the record must not claim an id.
    EXPECT_FALSE(model->exports.back().provenanceId);

    p->startExport(timedomain::TimeDomainExportKind::json);
    run();
    ASSERT_TRUE(log->jsonProvenance);
    EXPECT_EQ(model->exports.back().provenanceId, log->jsonProvenance->id);
    EXPECT_EQ(model->exports.back().recordingId, recording.id);
    EXPECT_EQ(p->statusLine().fileName,
              std::filesystem::path(model->exports.back().localPath).filename().string());

    const auto kept = p->cycle().exportArtifact;
    // Here the engine succeeds and the commit is refused, so the status is the page's own storage
    // sentence.
    model->refusesExports = true;
    p->startExport(timedomain::TimeDomainExportKind::png);
    run();
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::exportNotSaved));
    EXPECT_EQ(p->cycle().exportArtifact, kept);
    // Saving is allowed again so that the next failure can come from nowhere but the engine, whose
    // message is shown unchanged.
    model->refusesExports = false;
    log->exportFails = true;
    p->startExport(timedomain::TimeDomainExportKind::allResults);
    run();
    EXPECT_EQ(p->cycle().actionStatus, "The export could not be written.");
    EXPECT_EQ(p->cycle().exportArtifact, kept);
}

// What a page without the wide QML reads and calls: the export choices in order by key, an
// export by its key (the provenance-carrying JSON with the result's provenance), nothing for a key
// the page does not offer; the run record the save stores carries the result's provenance.
TEST_F(TimeDomainMetricsPageTest, ExportsByKeyAndTheRunRecordThroughTheSharedHooks) {
    const auto p = page();
    std::vector<std::string> keys;
    for (const auto& choice : p->exportChoices()) keys.push_back(choice.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"csv", "json", "png", "allResults"}));
    EXPECT_EQ(p->exportChoices()[1].identifier, "TimeDomainExportJSONButton");
    EXPECT_FALSE(p->resultProvenance());
    p->appear();
    run();
    // Read after the first result is shown and compared at the end, so a save or an export that
    // counted as a new result would be noticed.
    const std::uint64_t shown = p->resultGeneration();
    ASSERT_TRUE(p->resultProvenance());

    const auto before = model->exports.size();
    // An unknown key is ignored without an error, and run() gives a wrongly started export the
    // chance to show up in the count.
    p->exportResult("pdf");
    run();
    EXPECT_EQ(model->exports.size(), before);
    p->exportResult("json");
    run();
    ASSERT_EQ(model->exports.size(), before + 1);
    EXPECT_EQ(model->exports.back().exportType, "Time-Domain Signal Metrics JSON");
    ASSERT_TRUE(log->jsonProvenance);
    // The same id in the file's provenance and in the stored record is what ties the two together.
    EXPECT_EQ(model->exports.back().provenanceId, log->jsonProvenance->id);

    p->saveCompletedRun();
    ASSERT_FALSE(model->savedRuns.empty());
    const AnalysisRunRecord& run = model->savedRuns.back();
    EXPECT_EQ(run.analysisModule, ResearchAnalysisKind::timeDomain);
    EXPECT_EQ(run.title, std::string(timedomain::kTitle));
    EXPECT_EQ(run.provenance.analysisModule, ResearchAnalysisKind::timeDomain);
    EXPECT_EQ(run.provenance.recordingAnonymizedId, recording.anonymizedRecordingId);
    EXPECT_EQ(p->resultGeneration(), shown);  // saving and exporting show no new result
}

}  // namespace
}  // namespace nevo::analysispages
