/*
 * Drives the spectrogram page from launch to saving, export and handoff with a fake app model and
 * fake engines, then runs the standard engines on a generated recording and checks the text
 * helpers. Computes and exports wait in a queued executor until the fixture's run() drains it, so
 * a test can look at the page before, during and after the work. The fake load hands its traces to
 * the fake compute, whose result the page shows, saves and exports. Flags on the shared model and
 * log are read at call time, so a test can turn failures on midway.
 */
#include "analysispages/SpectrogramPage.h"

#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/trace/ScientificSignalError.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::analysispages {
namespace {

using nevo::testing::channel;
namespace sg = spectrogram;

// Keeps what the page stores in plain vectors that tests fill and inspect directly. The page holds
// the same object through a shared pointer, so a change made after the page exists is seen at its
// next call.
class FakeModel final : public AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    EDFHeader fileHeader;
    std::vector<ExcludedAnalysisWindow> windows;
    std::vector<AnalysisRunRecord> savedRuns;
    // When set, saveAnalysisRun returns false and stores nothing, so a refused save also shows in
    // the unchanged number of runs.
    bool refusesRuns = false;
    std::vector<LocalExportRecord> exports;
    bool refusesExports = false;

    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    EDFHeader header(const Recording&) override { return fileHeader; }
    // The path need not exist, because the fake loader ignores it.
    std::filesystem::path recordingFile(const Recording&) const override { return "/stored/recording.edf"; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return windows; }
    bool saveAnalysisRun(const AnalysisRunRecord& run) override {
        if (refusesRuns) return false;
        savedRuns.push_back(run);
        return true;
    }
    // Stores a changed copy, not the record it was given: the path becomes relative under
    // ResearchExports. The page has to go back to the stored record to learn where the export was
    // kept.
    bool saveExportRecord(const LocalExportRecord& record) override {
        if (refusesExports) return false;
        LocalExportRecord stored = record;
        // Keeps just the file name, so "/private/tmp/Spectrogram CSV.out" is stored as
        // "ResearchExports/Spectrogram CSV.out".
        stored.localPath = "ResearchExports/" + std::filesystem::path(record.localPath).filename().string();
        exports.push_back(stored);
        return true;
    }
    // Finds accepted records by id; a refused export was not stored and gives nullopt.
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& r : exports)
            if (r.id == id) return r;
        return std::nullopt;
    }
    // Puts the documents root in front of the relative path, giving
    // "/docs/ResearchExports/Spectrogram CSV.out". The result is not checked against the disk.
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return "/docs/" + record.localPath;
    }
};

// Serves both directions between a test and the fake engines: the counters, channel lists and
// request record what the engines were asked, and the flags tell them how to behave on their next
// call.
struct EngineLog {
    int loads = 0;
    std::vector<std::int64_t> loadedChannels;
    std::vector<std::int64_t> computedChannels;
    // The latest compute request, empty until the first compute; a load that fails leaves the
    // earlier one in place.
    std::optional<SpectrogramRequest> request;
    bool loadFails = false;
    bool exportFails = false;
    bool noChannelResults = false;
    bool loaderChecksSamples = false;
};

// The lambdas hold the log by shared pointer, so it lives as long as the engines do, and flags
// changed after the page was made still take effect.
SpectrogramPageEngines fakeEngines(std::shared_ptr<EngineLog> log) {
    SpectrogramPageEngines e;
    e.loadWindow = [log](const Recording& recording, const std::filesystem::path&, const EDFHeader&,
                         const std::vector<std::int64_t>& channels, double, double,
                         const std::optional<MontagePreset>&, const FilterSettings&,
                         const AnalysisDataSourceSnapshot& source, const PreprocessingRun*,
                         const CancellationToken&) {
        // Counted before the failure check, so a load that throws is counted too.
        ++log->loads;
        log->loadedChannels = channels;
        // The text of this error reaches the user: the page adds it after its own "Recompute
        // failed" sentence.
        if (log->loadFails) throw UserFacingError("The window is too large to load.");
        AnalysisSignalLoader::LoadedWindow w;
        // Makes one trace for each requested channel in the requested order, labelled from the
        // recording. No samples are filled in, because the fake compute does not read them.
        for (const auto index : channels) {
            SignalTrace t;
            t.channelIndex = static_cast<int>(index);
            for (const auto& c : recording.channels)
                if (c.index == index) t.label = c.label;
            w.traces.push_back(t);
        }
        // Passing the source on lets a test follow it from the control through the load and the
        // request into the result's parameters.
        w.dataSource = source;
        w.warnings = {"loader warning"};
        w.effectiveFilterSettings = FilterSettings::defaults;
        w.samplesChecked = log->loaderChecksSamples;
        return w;
    };
    e.compute = [log](const Recording& recording, const std::vector<SignalTrace>& traces,
                      const std::optional<MontagePreset>&, const FilterSettings&,
                      const SpectrogramRequest& request, const CancellationToken&) {
        log->request = request;
        // Unlike the loaded list, which is assigned whole, this one grows by push_back and would
        // pile up over several computes if it were not cleared.
        log->computedChannels.clear();
        SpectrogramAnalysis a;
        a.recordingId = recording.id;
        a.parameters.startTime = request.startTime;
        a.parameters.duration = request.duration;
        a.parameters.requestedOverlap = std::string(toRaw(request.overlap));
        a.parameters.requestedMaxFrequency = request.requestedMaxFrequency;
        a.parameters.dataSource = request.dataSource;
        a.parameters.timeBinSamplingNote = "hop 128 samples";
        for (const auto& t : traces) {
            log->computedChannels.push_back(t.channelIndex);
            a.parameters.selectedChannelLabels.push_back(t.label);
            // Comes after the channel and its selected label are recorded but before the analyzed
            // label, so the result knows what was selected and has nothing analysed.
            if (log->noChannelResults) continue;
            a.parameters.analyzedChannelLabels.push_back(t.label);
            SpectrogramChannelResult r;
            r.channelIndex = t.channelIndex;
            r.channelLabel = t.label;
            // Channel 2 differs on purpose: a selection with it and another channel gives two FFT
            // lengths, which the provenance must list as "256, 512".
            r.fftLength = t.channelIndex == 2 ? 512 : 256;
            a.channelResults.push_back(r);
        }
        // Worded differently from the loader's warning, so the notices show where each came from
        // and in what order.
        a.warnings = {"result warning"};
        return a;
    };
    // Shared by the three exports. The failure flag is read when an export runs, not when the
    // engines are built, and the title decides both the artifact's name and its temporary path.
    const auto artifact = [log](const std::string& title) {
        if (log->exportFails) throw UserFacingError("The export could not be written.");
        return ResearchExportArtifact::make(title, "/private/tmp/" + title + ".out");
    };
    e.exportCSV = [artifact](const Recording&, const SpectrogramAnalysis&) {
        return artifact("Spectrogram CSV");
    };
    e.exportPNG = [artifact](const Recording&, const SpectrogramAnalysis&) {
        return artifact("Spectrogram PNG");
    };
    e.exportAllResults = [artifact](const Recording&, const SpectrogramAnalysis&) {
        return artifact("Spectrogram All Results");
    };
    return e;
}

// Returns the first row with this label. A missing row gives a visible marker instead of an empty
// text, so it cannot pass for a row whose value is empty.
std::string rowValue(const std::vector<SpectrogramTextRow>& rows, std::string_view label) {
    for (const auto& [l, v] : rows)
        if (l == label) return v;
    return "(no row)";
}

class SpectrogramPageTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    // Holds posted work until a test runs it, which makes the states between starting and
    // finishing observable without threads or waiting.
    std::shared_ptr<nevo::testing::QueuedExecutor> queue = std::make_shared<nevo::testing::QueuedExecutor>();
    std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
    Recording recording;

    // Ten channels are enough to go past both the four that are preselected and the limit of eight
    // in the request. The recording's own selection of 0 and 1 serves as the fallback for a launch
    // without channels.
    void SetUp() override {
        recording = nevo::testing::minimalRecording();
        recording.displayName = "Sleep 01";
        recording.durationSeconds = 600;
        recording.channels.clear();
        for (int i = 0; i < 10; ++i) recording.channels.push_back(channel(i, "E" + std::to_string(i)));
        recording.selectedChannelIndexes = {0, 1};
    }

    // Copies the recording as it is at the call, so a test that changes its name or channels must
    // do so before making the page. The visible window runs from 30 to 90 s.
    AnalysisLaunchContext context(std::vector<std::int64_t> channels) const {
        AnalysisLaunchContext c;
        c.recording = recording;
        c.origin = AnalysisLaunchOrigin::viewer;
        c.visibleStart = 30;
        c.visibleDuration = 60;
        c.initialChannelIndexes = std::move(channels);
        c.scopeKind = ResearchScopeKind::currentViewerWindow;
        return c;
    }
    // Pages made in one test share the model, the queue and the log, so a count such as log->loads
    // covers them together.
    std::shared_ptr<SpectrogramPage> page(std::vector<std::int64_t> channels = {0, 1},
                                          std::optional<AnalysisRunRecord> saved = {}, bool wide = true) {
        AnalysisPageContext host;
        host.model = model;
        host.executor = queue;
        host.clock = [] { return Timestamp::fromUnixSeconds(1'750'000'000); };
        host.usesWorkspacePanels = wide;
        return SpectrogramPage::make(context(std::move(channels)), std::move(saved), host, fakeEngines(log));
    }
    // Loops until both queues are empty, because a finished background step may post to the main
    // queue and a main step may post new background work; one pass could stop halfway.
    void run() {
        while (!queue->background.empty() || !queue->main.empty()) {
            queue->runBackground();
            queue->runMain();
        }
    }
    // Makes a saved run with a window of 12 to 20 s. The warning "own" stands both in the analysis
    // and in the run, so a test can see that it is not repeated among the completed warnings.
    AnalysisRunRecord savedRun(std::string overlap) const {
        SpectrogramAnalysis a;
        a.parameters.startTime = 12;
        a.parameters.duration = 8;
        a.parameters.requestedOverlap = std::move(overlap);
        a.warnings = {"own"};
        AnalysisRunRecord run;
        run.completedSnapshot = CompletedAnalysisSnapshot{a};
        run.warnings = {"came with it", "own"};
        return run;
    }
};

TEST_F(SpectrogramPageTest, PreselectsFourLaunchChannelsAndRecomputesAtEveryAppearance) {
    // The first four channels in launch order are taken, here 5, 3, 9 and 1; 2 and 7 are left out
    // although their numbers are lower than some that stay.
    const auto p = page({5, 3, 9, 1, 2, 7});
    EXPECT_EQ(p->controls().selectedChannelIndexes, (std::set<std::int64_t>{5, 3, 9, 1}));
    EXPECT_EQ(p->controls().overlap, PowerSpectrumOverlapOption::fifty);
    EXPECT_EQ(page({})->controls().selectedChannelIndexes,
              (std::set<std::int64_t>{0, 1}));  // the recording's
    // The labels follow channel order, not launch order, and before there is a result they come
    // from the selection.
    EXPECT_EQ(p->analyzedChannelsText(), "E1, E3, E5, E9");
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::noResult());
    EXPECT_FALSE(p->canSave());
    EXPECT_FALSE(p->canExport());

    // Appearing just queues the work, so the status still names the running phase here and turns
    // up to date after run().
    p->appear();
    EXPECT_EQ(p->status().title, "Recomputing Spectrogram");
    EXPECT_EQ(p->status().phase, "Reading EDF window / applying selected data source / computing STFT");
    run();
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::upToDate());
    ASSERT_TRUE(log->request);
    EXPECT_EQ(log->request->timeBinCap, 400);
    EXPECT_EQ(log->request->maxChannels, 8);
    EXPECT_EQ(log->request->requestedMaxFrequency, 80);
    EXPECT_EQ(log->request->startTime, 30);
    EXPECT_EQ(log->request->duration, 60);
    // The loader's warnings come before the result's own, and a warning's text also serves as its
    // key and its accessible text.
    EXPECT_EQ(p->notices(),
              (std::vector<PageNotice>{{"loader warning", "SpectrogramSafetyNotice", "loader warning"},
                                       {"result warning", "SpectrogramSafetyNotice", "result warning"}}));
    p->disappear();
    p->appear();  // again: computed afresh
    run();
    EXPECT_EQ(log->loads, 2);
}

// The spectrogram looks the samples over again unless the loader has vouched for them.
TEST_F(SpectrogramPageTest, TheComputeTrustsOnlyTheLoadersWordThatTheSamplesAreFinite) {
    const auto p = page();
    // Tries both values, so a flag fixed at true or at false in the request would fail one of the
    // two rounds.
    for (const bool checked : {false, true}) {
        log->loaderChecksSamples = checked;
        p->recompute();
        run();
        ASSERT_TRUE(log->request);
        EXPECT_EQ(log->request->samplesChecked, checked);
    }
}

TEST_F(SpectrogramPageTest, ASavedRunRestoresItsWindowAndOverlapAndComputesNothing) {
    struct Case {
        std::string saved;
        PowerSpectrumOverlapOption restored;
    };
    // Two texts that match an option and two that do not. "60%" and the empty text must fall back
    // to 50%, the same overlap a new page starts with.
    for (const Case& c :
         {Case{"75%", PowerSpectrumOverlapOption::seventyFive}, Case{"0%", PowerSpectrumOverlapOption::zero},
          Case{"60%", PowerSpectrumOverlapOption::fifty}, Case{"", PowerSpectrumOverlapOption::fifty}}) {
        const auto p = page({0}, savedRun(c.saved));
        EXPECT_EQ(p->controls().overlap, c.restored) << c.saved;
        EXPECT_EQ(p->controls().windowPreset, AnalysisWindowPreset::custom);
        EXPECT_EQ(p->controls().customStart, 12);
        EXPECT_EQ(p->controls().customDuration, 8);
        // The analysis already carries "own", so the run's list is reduced to the warning that the
        // analysis lacks.
        EXPECT_EQ(p->cycle().completedWarnings, (std::vector<std::string>{"came with it"}));
        p->appear();
        p->appear();
        EXPECT_EQ(log->loads, 0);
        // A compute started by either appearance would show in the status as recomputing, even
        // with the queue not yet run.
        EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::upToDate());
    }
    const auto p = page({0}, savedRun("25%"));
    // The restored result does not lock the controls: changing one starts a compute with the new
    // value, as on a page launched afresh.
    p->setOverlap(PowerSpectrumOverlapOption::zero);  // the first change recomputes
    run();
    EXPECT_EQ(log->request->overlap, PowerSpectrumOverlapOption::zero);
}

TEST_F(SpectrogramPageTest, ControlChangesRecomputeAndADataSourceChangeOnlyAsks) {
    const auto p = page({0, 1});
    p->appear();
    run();
    p->setOverlap(PowerSpectrumOverlapOption::seventyFive);
    // Checked before the queue runs, to show that the control change itself started the compute.
    EXPECT_TRUE(p->cycle().isComputing);
    run();
    EXPECT_EQ(log->request->overlap, PowerSpectrumOverlapOption::seventyFive);
    // The page passes on the whole selection of ten; the limit of eight travels in the request as
    // maxChannels, and this fake does not apply it.
    p->setSelectedChannels({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    run();
    EXPECT_EQ(log->computedChannels.size(), 10U);  // the engine keeps the first 8 and says so

    const PreprocessingRun cleaned = [&] {
        PreprocessingRun r;
        r.id = nevo::testing::fixedId(7);
        r.recordingId = recording.id;
        r.name = "Cleaned";
        return r;
    }();
    // Added after the page was made, so the page has to ask the model for the runs when a source
    // is chosen.
    model->runs = {cleaned};
    const int loads = log->loads;
    p->setDataSourceID(cleaned.id.text());
    EXPECT_EQ(log->loads, loads);
    // The shown result no longer matches the chosen source. Saving and handing off would join the
    // two and are turned off, while an export describes just the result and stays available.
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::needsRecompute(
                               "Data source changed. Recompute to update the spectrogram."));
    EXPECT_FALSE(p->canSave());
    EXPECT_FALSE(p->handoffLink().isEnabled());
    EXPECT_TRUE(p->canExport());  // the shown result still exports
    p->recompute();
    run();
    // A saved run's outputs: exactly the selected channels, never widened.
    EXPECT_EQ(log->loadedChannels, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Stops here if the recompute gave no result, since the next check reads through it.
    ASSERT_TRUE(p->analysis());
    EXPECT_EQ(rowValue(spectrogramParameterRows(p->analysis()->parameters), "Data source"),
              "Saved Preprocessing Run | Cleaned");
}

TEST_F(SpectrogramPageTest, RefusedAndFailedRecomputesKeepTheShownResult) {
    const auto p = page({0});
    p->appear();
    run();
    const auto shown = p->analysis();
    // An empty selection is refused before anything is queued. The refusal takes the place of the
    // loader's warning, while the warning that belongs to the shown result remains.
    p->clearChannels();
    EXPECT_EQ(p->notices(),
              (std::vector<PageNotice>{{"Select at least one channel before running the Spectrogram.",
                                        "SpectrogramNoChannelsWarning",
                                        "Select at least one channel before running the Spectrogram."},
                                       {"result warning", "SpectrogramSafetyNotice", "result warning"}}));
    EXPECT_EQ(p->analysis(), shown);
    // The selection is empty by now, so the text must come from the result still on screen.
    EXPECT_EQ(p->analyzedChannelsText(), "E0");  // the result's labels
    log->loadFails = true;
    p->setSelectedChannels({1});
    run();
    EXPECT_EQ(p->analysis(), shown);
    // Guards the front() that follows, which must not be called on an empty list.
    ASSERT_FALSE(p->cycle().inlineWarnings.empty());
    EXPECT_EQ(p->cycle().inlineWarnings.front(),
              "Recompute failed; previous completed result retained. The window is too large to load.");
    EXPECT_FALSE(p->canSave());
    EXPECT_FALSE(p->handoffLink().isEnabled());
    // Cancelled: the link stays off until a compute succeeds.
    log->loadFails = false;
    p->setSelectedChannels({2});
    // Called before the queue has run, so the load for channel 2 has not delivered anything.
    // Saving and the link come back with the recompute below.
    p->cancelCompute();
    EXPECT_FALSE(p->handoffLink().isEnabled());
    p->recompute();
    run();
    EXPECT_TRUE(p->handoffLink().isEnabled());
    EXPECT_TRUE(p->canSave());
}

TEST_F(SpectrogramPageTest, TheComputePreparesTheHeatmapsOfTheResultItDelivers) {
    const auto p = page({0, 1});
    // The prepared figures belong to a delivered compute, so there are none before the first one.
    EXPECT_FALSE(p->preparedFigures());
    p->appear();
    run();
    const auto prepared = p->preparedFigures();
    ASSERT_TRUE(prepared);
    const auto& results = p->analysis()->channelResults;
    // Results and heat maps are matched by position; equal sizes are required before the loop
    // indexes both.
    ASSERT_EQ(prepared->heatmaps.size(), results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(*prepared->heatmaps[i]->result, results[i]);
        ASSERT_TRUE(prepared->heatmaps[i]->cells);
        // The prepared cells must equal those built directly from the result, so preparing them
        // early changes when the work is done and not what is drawn.
        EXPECT_EQ(*prepared->heatmaps[i]->cells, figures::spectrogramCellImage(results[i]));
    }
    // A failed recompute keeps the shown result, whose heat maps it did not prepare.
    log->loadFails = true;
    p->setSelectedChannels({1});
    run();
    EXPECT_EQ(p->analysis()->channelResults.size(), 2U);
    // Both channels of the earlier result are still shown, but its prepared figures are gone, so
    // code that draws must cope with a result that has none.
    EXPECT_FALSE(p->preparedFigures());
}

TEST_F(SpectrogramPageTest, TheSavedRunItsFigureSettingsAndItsProvenance) {
    // A name of nothing but spaces counts as missing, and the saved run takes the anonymized id as
    // its label.
    recording.displayName = "   ";
    recording.anonymizedRecordingId = "ANON-7";
    auto window = [&](double start, double duration) {
        ExcludedAnalysisWindow w;
        w.id = Uuid::random();
        w.recordingId = recording.id;
        w.startTime = start;
        w.duration = duration;
        return w;
    };
    // The analysed window is 30 to 90 s and touching edges do not overlap. The first window ends
    // at 10 + 20 = 30 and the last starts at 90, so both are dropped; the middle one, 29.5 to
    // 30.5, is kept with its start unclipped.
    model->windows = {window(10, 20), window(29.5, 1), window(90, 5)};  // ends at 30; overlaps; starts at 90
    const auto p = page({2, 0});
    p->appear();
    run();
    p->saveCompletedRun();
    // Saving the same result twice makes two records with different ids; the second does not
    // replace the first.
    p->saveCompletedRun();
    ASSERT_EQ(model->savedRuns.size(), 2U);
    EXPECT_NE(model->savedRuns[0].id, model->savedRuns[1].id);
    // This name hides the fixture's run() for the rest of the test. The reference points into the
    // vector, so it would dangle if a later save made the vector grow.
    const AnalysisRunRecord& run = model->savedRuns[0];
    EXPECT_EQ(p->cycle().actionStatus, "Saved immutable completed spectrogram.");
    EXPECT_EQ(run.recordingDisplayLabel, "ANON-7");
    EXPECT_EQ(run.analysisModule, ResearchAnalysisKind::spectrogram);
    EXPECT_EQ(run.title, "Spectrogram");
    // Joins the result's labels and its time bin note. The page was launched with 2 and then 0,
    // yet the labels stand in channel order.
    EXPECT_EQ(run.summary, "E0, E2 | hop 128 samples");
    EXPECT_EQ(run.snapshotSchemaVersion, 2);
    EXPECT_EQ(run.warnings, (std::vector<std::string>{"loader warning", "result warning"}));
    EXPECT_EQ(run.completedFigureSettings,
              (std::map<std::string, std::string>{{"colorScale", "saved per-channel minDB/maxDB"},
                                                  {"frequencyCeilingHz", "80.0"}}));
    const AnalysisProvenance& prov = run.provenance;
    EXPECT_EQ(prov.analysisModule, ResearchAnalysisKind::spectrogram);
    EXPECT_EQ(prov.selectedChannels, (std::vector<std::string>{"E0", "E2"}));
    EXPECT_EQ(prov.algorithm, "STFT one-sided PSD density; stft-integrity-2");
    // Ends after "actual hop " because the fake result leaves its hop summary empty; the requested
    // part comes from the overlap control.
    EXPECT_EQ(prov.overlap, "Requested 50%; actual hop ");
    EXPECT_EQ(prov.fftLength, "256, 512");
    ASSERT_EQ(prov.excludedWindows.size(), 1U);
    EXPECT_EQ(prov.excludedWindows[0].startTime, 29.5);
    EXPECT_FALSE(prov.parameterPresetId);

    model->refusesRuns = true;
    // The refusal changes the status text and leaves the stored runs alone, so the number below is
    // still two.
    p->saveCompletedRun();
    EXPECT_EQ(p->cycle().actionStatus,
              "Save failed. The previous saved result is intact; resolve storage and retry.");
    EXPECT_EQ(model->savedRuns.size(), 2U);
}

TEST(SpectrogramTextsTest, FigureSettingAndProvenanceNumberTexts) {
    // A whole number gets ".0" and a fraction stays as it is. In exponent form, as with 1e+21, no
    // point is added.
    for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
             {80, "80.0"}, {62.5, "62.5"}, {0.1, "0.1"}, {1e21, "1e+21"}})
        EXPECT_EQ(shortestDecimalWithPoint(value), text);
    SpectrogramAnalysis none;
    none.channelResults.resize(2);  // no FFT lengths
    EXPECT_EQ(provenance::forSpectrogram(Recording{}, none, {}).fftLength, "");
    SpectrogramAnalysis one;
    one.channelResults.resize(3);
    // Three channels with the same length must give "1024" once, not three times; the two
    // different lengths in the saved-run test are both listed.
    for (auto& r : one.channelResults) r.fftLength = 1024;
    EXPECT_EQ(provenance::forSpectrogram(Recording{}, one, {}).fftLength, "1024");
}

TEST_F(SpectrogramPageTest, ExportsAreWrittenInTheBackgroundKeptDurablyAndFailuresKeepTheLastOne) {
    const auto p = page({0});
    p->appear();
    run();
    p->startExport(sg::SpectrogramExportKind::csv);
    // Checked before the queue runs: the export is marked as running, and neither a record nor a
    // status text exists yet.
    EXPECT_TRUE(p->cycle().isExporting());
    EXPECT_TRUE(model->exports.empty());  // nothing written on the main thread
    EXPECT_FALSE(p->cycle().actionStatus);
    run();
    EXPECT_FALSE(p->cycle().isExporting());
    EXPECT_EQ(p->cycle().actionStatus, "Generated CSV export.");
    ASSERT_TRUE(p->cycle().exportArtifact);
    // The artifact points to the durable copy the model reports, not to the temporary path at
    // which the engine wrote it.
    EXPECT_EQ(p->cycle().exportArtifact->url, "/docs/ResearchExports/Spectrogram CSV.out");
    ASSERT_EQ(model->exports.size(), 1U);
    EXPECT_EQ(model->exports[0].exportType, "Spectrogram CSV");
    EXPECT_FALSE(model->exports[0].provenanceId);
    const auto kept = p->cycle().exportArtifact;

    // Here the engine succeeds and the model refuses the record. The page shows its own storage
    // message and keeps offering the CSV export made before.
    model->refusesExports = true;
    p->startExport(sg::SpectrogramExportKind::png);
    run();
    EXPECT_EQ(p->cycle().actionStatus,
              "Export could not be saved. Previous saved assets remain intact; resolve storage and retry.");
    EXPECT_EQ(p->cycle().exportArtifact, kept);
    model->refusesExports = false;
    // Now the engine itself throws. Its message is shown as it stands, and the earlier artifact is
    // kept again.
    log->exportFails = true;
    p->startExport(sg::SpectrogramExportKind::allResults);
    run();
    EXPECT_EQ(p->cycle().actionStatus, "The export could not be written.");
    EXPECT_EQ(p->cycle().exportArtifact, kept);
    log->exportFails = false;
    p->startExport(sg::SpectrogramExportKind::allResults);
    run();
    EXPECT_EQ(p->cycle().actionStatus, "Generated all result files.");
    EXPECT_EQ(model->exports.back().exportType, "Spectrogram All Results");
}

TEST_F(SpectrogramPageTest, AResultWithoutChannelResultsExportsButNeitherSavesNorHandsOff) {
    // The result still exists, with selected labels but neither analysed labels nor channel
    // results. That is enough to export, while saving and handing off need channel results.
    log->noChannelResults = true;
    const auto p = page({0, 1});
    p->appear();
    run();
    ASSERT_TRUE(p->analysis());
    EXPECT_FALSE(p->canSave());
    EXPECT_TRUE(p->canExport());
    EXPECT_FALSE(p->handoffLink().isEnabled());
    EXPECT_EQ(p->analyzedChannelsText(), "E0, E1");  // the selection's labels
}

TEST_F(SpectrogramPageTest, TheHandoffLinkUsesTheCurrentControls) {
    const auto p = page({1, 0});
    p->appear();
    run();
    // The end is derived from the controls: a start of 30 plus a duration of 60 gives 90. The
    // channels come out in index order although the launch named 1 first.
    const ResultHandoffLink link = p->handoffLink();
    EXPECT_TRUE(link.isEnabled());
    EXPECT_EQ(link.startSeconds, 30);
    EXPECT_EQ(link.endSeconds, 90);
    EXPECT_EQ(link.channelIndexes, (std::vector<std::int64_t>{0, 1}));
}

// The page keeps the window's samples and only reads them, so eight channels of an hour at 256 Hz
// (above the budget of a window that is also filtered and drawn) load and are analysed whole.
TEST(SpectrogramPageEnginesTest, EightChannelsOfAnHourLoadWholeWithinTheBudget) {
    // 3600 records of 256 samples each make 921600 samples per channel, and 7372800 over the eight
    // channels.
    nevo::testing::EdfTestFile f;
    f.records = 3600;
    for (int i = 0; i < 8; ++i) {
        nevo::testing::EdfTestSignal s;
        s.label = "E" + std::to_string(i);
        s.samplesPerRecord = 256;
        // A repeating ramp between -1000 and 1000 that differs per channel and needs no random
        // source. For channel 0 and k = 100 it gives 3700 % 2001 - 1000 = 699. The index is
        // captured by value because the loop variable is gone when the function is called later.
        s.digital = [i](std::int64_t k) { return (k * (37 + i)) % 2001 - 1000; };
        f.channels.push_back(s);
    }
    // Declared ahead of the recording and kept for the whole test, because both loads read the
    // file inside it.
    const files::ScopedTempDirectory dir;
    const auto written = nevo::testing::writeRecording(dir, f);
    std::vector<std::int64_t> all;
    for (const auto& c : written.header.channels) all.push_back(c.index);
    // Runs the same full-hour raw load with whichever engines it is given, so the two outcomes
    // below differ by the engine's loader alone.
    const auto load = [&](const SpectrogramPageEngines& engines) {
        return engines.loadWindow(written.recording, written.file, written.header, all, 0, 3600, std::nullopt,
                                  FilterSettings::defaults, AnalysisDataSourceSnapshot::raw(), nullptr, {});
    };
    // Takes the standard engines but swaps in a plain loader call with the loader's own defaults.
    // That this throws shows the recording really is above the ordinary budget, so the success
    // below comes from how the page's engine counts.
    SpectrogramPageEngines viewerCounted = SpectrogramPageEngines::standard();
    viewerCounted.loadWindow = [](const Recording& r, const std::filesystem::path& file, const EDFHeader& h,
                                  const std::vector<std::int64_t>& channels, double start, double duration,
                                  const std::optional<MontagePreset>& montage, const FilterSettings& filter,
                                  const AnalysisDataSourceSnapshot& source, const PreprocessingRun* run,
                                  const CancellationToken& cancel) {
        return AnalysisSignalLoader::loadWindow(r, file, h, channels, start, duration, montage, filter,
                                                source, run, cancel);
    };
    EXPECT_THROW(load(viewerCounted), nevo::ScientificSignalError);

    const SpectrogramPageEngines engines = SpectrogramPageEngines::standard();
    auto loaded = load(engines);
    // Fatal, because the next line indexes the eighth trace.
    ASSERT_EQ(loaded.traces.size(), 8u);
    EXPECT_EQ(loaded.traces[7].samples.size(), 921600u);
    // Just the duration is set; the other values are the request's defaults, so the expected 399
    // times and 321 frequencies move if those defaults change.
    SpectrogramRequest request;
    request.duration = 3600;
    const SpectrogramAnalysis a = engines.compute(written.recording, loaded.traces, std::nullopt,
                                                  loaded.effectiveFilterSettings, request, {});
    ASSERT_EQ(a.channelResults.size(), 8u);
    EXPECT_EQ(a.channelResults[7].times.size(), 399u);
    EXPECT_EQ(a.channelResults[7].frequencies.size(), 321u);
}

TEST(SpectrogramTextsTest, ParameterRowsAndTheAxisSummary) {
    // Leaves the analysed labels and the unit metadata empty at first, to bring out the
    // placeholder texts "None" and "Unavailable".
    SpectrogramParameters p;
    p.selectedChannelLabels = {"Fp1", "Cz"};
    p.startTime = 1.5;
    p.duration = 10;
    p.requestedMaxFrequency = 80;
    p.requestedOverlap = "50%";
    p.actualHopSamplesSummary = "128";
    p.actualHopSecondsSummary = "0.5 s";
    SpectrogramChannelMetadata cz;
    cz.channelIndex = 12;
    cz.channelLabel = "Cz";
    // The single metadata entry supplies the last of the twenty rows, at index 19, whose label
    // joins the channel's name and index.
    p.channelMetadata = {cz};
    auto rows = spectrogramParameterRows(p);
    ASSERT_EQ(rows.size(), 20U);
    EXPECT_EQ(rows[0], (SpectrogramTextRow{"Selected channels", "Fp1, Cz"}));
    EXPECT_EQ(rows[1], (SpectrogramTextRow{"Analyzed channels", "None"}));
    // The end is start plus duration, 1.5 + 10 = 11.50. The literal is split after the dash
    // because a hex escape takes in the hex digits that follow it, and "\x93" would swallow the
    // "11".
    EXPECT_EQ(rows[2], (SpectrogramTextRow{"Window",
                                           "1.50\xE2\x80\x93"
                                           "11.50 s"}));
    EXPECT_EQ(rows[4].second, "Unavailable");
    EXPECT_EQ(rows[5].second, "Unavailable");
    EXPECT_EQ(rows[6].second, "Unavailable \xE2\x80\x94 no analyzed channels");
    EXPECT_EQ(rows[10], (SpectrogramTextRow{"Actual hop", "128 (0.5 s)"}));
    EXPECT_EQ(rows[14], (SpectrogramTextRow{"Requested max frequency", "80 Hz"}));
    EXPECT_EQ(rows[16], (SpectrogramTextRow{"Data source", "Raw | Original Recording Data"}));
    EXPECT_EQ(rows[18].first, "Filter / downsample");
    EXPECT_EQ(rows[19].first, "Cz [12] sampling");
    EXPECT_EQ(rows[19].second, cz.windowingNote());
    // With metadata present the unit list is joined by commas and the source gets its readable
    // name, replacing the two placeholders checked above.
    p.psdUnitMetadata =
        PSDUnitMetadata{{"uV", "mV"}, "uV\xC2\xB2/Hz", PSDUnitSource::edfPhysicalDimension, ""};
    rows = spectrogramParameterRows(p);
    EXPECT_EQ(rows[4].second, "uV, mV");
    EXPECT_EQ(rows[6].second, "EDF physical dimension");

    SpectrogramChannelResult flat;
    flat.channelLabel = "O1";
    flat.times = {2, 4, 6};
    // A flat map has equal limits, and the summary must still state a range. Both ends are rounded
    // to whole decibels, so -12.4 reads as -12.
    flat.minDB = flat.maxDB = -12.4;
    const ChartAxisSummary summary = spectrogramHeatmapAxisSummary(flat);
    EXPECT_EQ(summary.xUnit, "s");
    EXPECT_EQ(summary.yTitle, "Frequency");
    EXPECT_EQ(summary.additionalLines, (std::vector<std::string>{"Power range -12 to -12 dB"}));
    EXPECT_EQ(summary.accessibilityPrefix, "SpectrogramHeatmap-O1");
}

}  // namespace
}  // namespace nevo::analysispages
