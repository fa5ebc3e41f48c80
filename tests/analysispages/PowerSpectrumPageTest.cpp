/*
 * Drives the power spectrum page through its public calls, with an in-memory app model, fake
 * engines and an executor that runs jobs only when a test drains it. Appearing or changing a
 * compute control queues work; run() empties both queues, after which the page's result, status
 * and notices can be read. The fakes share one EngineLog with the test, which counts calls and
 * lets a test make loading or streaming fail between two computes. Two tests at the end work
 * without the fixture: one compares loaded and streamed spectra of a recording written to disk,
 * the other checks texts and tables.
 */
#include "analysispages/PowerSpectrumPage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "analysis/AnalysisFixtures.h"
#include "base/Numbers.h"
#include "export/engine/ResearchExportEngine.h"
#include "model/trace/ScientificSignalError.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::analysispages {
namespace {

using nevo::testing::channel;

// Keeps whatever the page saves in public vectors, so a test can inspect it. The getters return
// references to these vectors, so a test that replaces a list changes what the page reads on its
// next call.
class FakeModel final : public AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    EDFHeader fileHeader;
    std::filesystem::path file = "/stored/recording.edf";
    std::vector<AnalysisRunRecord> savedRuns;
    std::vector<LocalExportRecord> exports;
    std::vector<AnalysisParameterPreset> presetList;
    bool refusesPresets = false;

    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    EDFHeader header(const Recording&) override { return fileHeader; }
    std::filesystem::path recordingFile(const Recording&) const override { return file; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return {}; }
    bool saveAnalysisRun(const AnalysisRunRecord& run) override {
        savedRuns.push_back(run);
        return true;
    }
    bool saveExportRecord(const LocalExportRecord& record) override {
        // The stored record differs from the one passed in: "/private/tmp/psd.csv" becomes
        // "ResearchExports/psd.csv". A page that offered its own record's path instead of the
        // stored one would therefore show a different location, and the export test would notice.
        LocalExportRecord stored = record;
        stored.localPath = "ResearchExports/" + std::filesystem::path(record.localPath).filename().string();
        exports.push_back(stored);
        return true;
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& r : exports)
            if (r.id == id) return r;
        return std::nullopt;
    }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        // Only joins strings and does not look at the disk, so the path it returns need not exist.
        return "/docs/" + record.localPath;
    }
    const std::vector<AnalysisParameterPreset>& analysisParameterPresets() const override {
        return presetList;
    }
    bool saveParameterPreset(const AnalysisParameterPreset& preset) override {
        if (refusesPresets) return false;
        // New presets go to the front. The tests rely on this when they read a freshly saved
        // preset at index 0.
        presetList.insert(presetList.begin(), preset);
        return true;
    }
};

// The counters and the algorithm list are written by the fake engines; the two flags are set by
// the test and read at each call, so behaviour can be switched while a page is alive.
struct EngineLog {
    int loads = 0;
    int streams = 0;
    bool loadTooLarge = false;
    bool streamable = true;
    std::vector<PowerSpectrumAlgorithm> algorithms;
};

// Starts from the standard set and replaces four entries, so whatever else the set holds keeps its
// real behaviour. The lambdas hold the log by shared pointer, which keeps it alive for as long as
// a queued job may use it.
PowerSpectrumPageEngines fakeEngines(const std::shared_ptr<EngineLog>& log) {
    PowerSpectrumPageEngines e = PowerSpectrumPageEngines::standard();
    e.loadWindow = [log](const Recording& recording, const std::filesystem::path&, const EDFHeader&,
                         const std::vector<std::int64_t>& channels, double, double,
                         const std::optional<MontagePreset>&, const FilterSettings&,
                         const AnalysisDataSourceSnapshot& source, const PreprocessingRun*,
                         const CancellationToken&) {
        // Counted before the refusal below, so a load that throws is included in the total.
        ++log->loads;
        if (log->loadTooLarge) throw ScientificSignalError::resourceLimit(2'000'000'000, 201'326'592);
        AnalysisSignalLoader::LoadedWindow w;
        for (const auto index : channels) {
            SignalTrace t;
            // Traces carry an index and a label but no samples, which is enough because the fake
            // compute reads nothing else. An index that the recording does not have would leave
            // the label empty.
            t.channelIndex = static_cast<int>(index);
            for (const auto& c : recording.channels)
                if (c.index == index) t.label = c.label;
            w.traces.push_back(t);
        }
        w.dataSource = source;
        w.warnings = {"loader warning"};
        w.effectiveFilterSettings = FilterSettings::defaults;
        // Deliberately unlike the defaults: a recipe showing 256 Hz proves that the settings came
        // from the loader's answer.
        w.effectiveFilterSettings.downsample = DownsampleOption::hz256;
        return w;
    };
    e.compute = [log](const Recording& recording, const std::vector<SignalTrace>& traces,
                      const std::optional<MontagePreset>&, const FilterSettings&,
                      PowerSpectrumAlgorithm algorithm, PowerSpectrumOverlapOption,
                      PowerSpectrumSegmentStrategy, const AnalysisDataSourceSnapshot& source, double start,
                      double duration, const CancellationToken&) {
        log->algorithms.push_back(algorithm);
        PowerSpectrumAnalysis a;
        // A fresh id for each result tells two computes with the same inputs apart.
        a.id = Uuid::random();
        a.recordingId = recording.id;
        a.parameters.startTime = start;
        a.parameters.duration = duration;
        a.parameters.dataSource = source;
        // This text is fixed and does not follow the overlap argument, so the chosen overlap
        // cannot be read back from a fake result.
        a.parameters.overlapSummary = "50% (256 samples)";
        for (const auto& t : traces) {
            PowerSpectrumChannelResult r;
            r.channelIndex = t.channelIndex;
            r.channelLabel = t.label;
            a.channelResults.push_back(r);
            a.parameters.selectedChannelLabels.push_back(t.label);
        }
        return a;
    };
    // The return type is spelled out because the body returns both std::nullopt and a Result, from
    // which no single type can be deduced.
    e.stream = [log](const Recording& recording, const std::filesystem::path&, const EDFHeader&,
                     const std::vector<std::int64_t>&, const std::set<std::int64_t>&, double, double,
                     const std::optional<MontagePreset>&, const FilterSettings&, PowerSpectrumOverlapOption,
                     PowerSpectrumSegmentStrategy, std::int64_t budget,
                     const CancellationToken&) -> std::optional<PowerSpectrumStreaming::Result> {
        ++log->streams;
        // The page must pass on the same limit that the refused load names, 201,326,592 bytes,
        // which is 192 MiB (192 x 1,048,576).
        EXPECT_EQ(budget, 201'326'592);
        if (!log->streamable) return std::nullopt;
        PowerSpectrumStreaming::Result r;
        r.analysis.recordingId = recording.id;
        r.warnings = {"streamed"};
        return r;
    };
    e.exportCSV = [](const Recording&, const PowerSpectrumAnalysis&) {
        return ResearchExportArtifact::make("PSD CSV", "/private/tmp/psd.csv");
    };
    return e;
}

// Each test gets its own model, queue and log. They are shared pointers because the page and its
// queued jobs hold them as well as the test.
class PowerSpectrumPageTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    std::shared_ptr<nevo::testing::QueuedExecutor> queue = std::make_shared<nevo::testing::QueuedExecutor>();
    // Jobs still queued at the end hold the executor through their runs: dropped, so nothing
    // outlives the test.
    void TearDown() override {
        queue->background.clear();
        queue->main.clear();
    }
    std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
    Recording recording;

    void SetUp() override {
        recording = nevo::testing::minimalRecording();
        recording.displayName = "Sleep 01";
        recording.durationSeconds = 600;
        // Three channels with two selected: Cz stays outside the initial choice.
        recording.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz")};
        recording.selectedChannelIndexes = {0, 1};
    }
    // Copies the recording as it is at this moment, so a test that wants another recording has to
    // change the member before it calls page(). The visible window runs from 30 s to 90 s.
    AnalysisLaunchContext context() const {
        AnalysisLaunchContext c;
        c.recording = recording;
        c.origin = AnalysisLaunchOrigin::viewer;
        c.visibleStart = 30;
        c.visibleDuration = 60;
        c.initialChannelIndexes = {0, 1};
        c.scopeKind = ResearchScopeKind::currentViewerWindow;
        return c;
    }
    // Without a saved run the page starts fresh and computes once it appears; with one it restores
    // that run. The clock is fixed, so timestamps do not vary between test runs.
    std::shared_ptr<PowerSpectrumPage> page(std::optional<AnalysisRunRecord> saved = {}, bool wide = true) {
        AnalysisPageContext host;
        host.model = model;
        host.executor = queue;
        host.clock = [] { return Timestamp::fromUnixSeconds(1'750'000'000); };
        host.usesWorkspacePanels = wide;
        return PowerSpectrumPage::make(context(), PowerSpectrumSubanalysis::fullSpectrum, true,
                                       std::move(saved), host, fakeEngines(log));
    }
    // Loops because a finished background job may post to the main queue, and a main job may queue
    // more background work. It returns only when both are empty, so a job that kept queueing
    // itself would hang the test.
    void run() {
        while (!queue->background.empty() || !queue->main.empty()) {
            queue->runBackground();
            queue->runMain();
        }
    }
};

TEST_F(PowerSpectrumPageTest, ATooLargeWelchWindowOfRawIsStreamedOtherwiseTheLimitStands) {
    const auto p = page();
    p->appear();
    run();
    ASSERT_TRUE(p->analysis());
    EXPECT_EQ(p->cycle().completedRecipe->filterSettings.downsample, DownsampleOption::hz256);

    log->loadTooLarge = true;
    // An overlap change starts a compute by itself. The load now throws, and since the algorithm
    // is still Welch and the source is raw data, the page turns to streaming.
    p->setOverlap(PowerSpectrumOverlapOption::twentyFive);
    run();
    EXPECT_EQ(log->streams, 1);
    // The 256 Hz of the first compute must not linger: this load threw before it could report any
    // settings, and the streamed result is recorded with the defaults.
    EXPECT_EQ(p->cycle().completedRecipe->filterSettings, FilterSettings::defaults);
    // The fake loader's own warning is absent because that load never returned; just the stream's
    // warning becomes a notice.
    EXPECT_EQ(p->notices(), (std::vector<PageNotice>{{"streamed", "", "streamed"}}));
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::upToDate());

    // FFT never streams: the previous result stays, stale, under the failure text.
    const auto shown = p->analysis();
    p->setAlgorithm(PowerSpectrumAlgorithm::fft);
    run();
    EXPECT_EQ(log->streams, 1);
    EXPECT_EQ(p->analysis(), shown);
    EXPECT_EQ(p->status().kind, AnalysisWorkspaceStatus::Case::needsRecompute);
    ASSERT_EQ(p->cycle().inlineWarnings.size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(p->cycle().inlineWarnings[0].rfind("Recompute failed; previous completed result retained. ", 0),
              0u);
    // The unit comes from the thrown limit error, which shows that the cause follows the general
    // sentence.
    EXPECT_NE(p->cycle().inlineWarnings[0].find("MiB"), std::string::npos);

    // Welch again, but the window cannot stream: the load's refusal is what the page says.
    log->streamable = false;
    p->setAlgorithm(PowerSpectrumAlgorithm::welch);
    run();
    // The attempt counts although it returned nothing, so the page did ask for a stream before it
    // reported the failure.
    EXPECT_EQ(log->streams, 2);
    EXPECT_NE(p->cycle().inlineWarnings.at(0).find("MiB"), std::string::npos);

    // A saved run that is gone gives the missing-run sentence and no Raw.
    log->loadTooLarge = false;
    const int loads = log->loads;
    p->setDataSourceID(Uuid::random().text());
    EXPECT_EQ(p->cycle().actionStatus, "Data source changed. Recompute to update figures and tables.");
    // Unlike the overlap, a new data source asks for a recompute in the status text, hence the
    // explicit call. The unchanged load count shows that the compute failed before any signal was
    // requested.
    p->recompute();
    run();
    EXPECT_EQ(log->loads, loads);
    EXPECT_EQ(
        p->cycle().inlineWarnings.at(0).rfind("Recompute failed; previous completed result retained. ", 0),
        0u);
}

TEST_F(PowerSpectrumPageTest, ViewPowerAndScaleNeverRecompute) {
    const auto p = page();
    p->appear();
    run();
    const int computes = p->computesStarted();
    p->setView(PowerSpectrumSubanalysis::scalpTopography);
    p->setDisplayMode(PowerSpectrumDisplayMode::relative);
    p->setTopographySharedScale(true);
    EXPECT_EQ(p->computesStarted(), computes);
    // The counter alone could miss work that is queued but not yet started, so the queue is
    // checked too.
    EXPECT_TRUE(queue->background.empty());
    // The title stays the same although the topography view is showing; the view changes the cards
    // instead, one here and two in the full spectrum.
    EXPECT_EQ(p->title(), "Power Spectral Analysis");
    const auto cards = p->tableCards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].caption, "share of the total power | sorted by alpha");
    p->setView(PowerSpectrumSubanalysis::fullSpectrum);
    ASSERT_EQ(p->tableCards().size(), 2u);
    EXPECT_EQ(p->tableCards()[1].title, "Relative Band Power");
    EXPECT_EQ(p->tableCards()[1].notes.size(), 2u);
    // These texts are what a saved run keeps. The restore test below feeds "displayMode" and
    // "topographyScale" back in the same spelling.
    EXPECT_EQ(p->figureSettings(), (std::map<std::string, std::string>{{"displayMode", "Relative"},
                                                                       {"view", "Full Spectrum Overview"},
                                                                       {"topographyScale", "shared"}}));
}

TEST_F(PowerSpectrumPageTest, PresetsApplyAndSave) {
    const auto p = page();
    p->appear();
    run();
    EXPECT_FALSE(p->selectedParameterPreset());
    // The preset list is still empty, so the call must do nothing and also leave no status behind.
    p->applySelectedPreset();  // nothing to apply
    EXPECT_FALSE(p->cycle().actionStatus);

    AnalysisParameterPreset relative = AnalysisParameterPreset::defaultWelch50(Timestamp::fromUnixSeconds(1));
    relative.name = "Mine";
    relative.displayMode = "Relative";
    // "Custom" names a window choice without giving a start, so the page keeps the 30 s it took
    // from the visible window.
    relative.windowPresetName = "Custom";
    relative.overlap = PowerSpectrumOverlapOption::seventyFive;
    model->presetList = {relative};
    EXPECT_EQ(p->presetSelection(), relative.id);  // the first when nothing is chosen
    p->applySelectedPreset();
    EXPECT_EQ(p->controls().displayMode, PowerSpectrumDisplayMode::relative);
    EXPECT_EQ(p->controls().windowPreset, AnalysisWindowPreset::custom);
    EXPECT_EQ(p->controls().customStart, 30);  // kept
    EXPECT_EQ(p->cycle().actionStatus, "Applied preset Mine.");

    // Matching is case sensitive: "Relative" is accepted, "relative" is ignored without an error.
    model->presetList[0].displayMode = "relative";  // not the raw text: the mode stays
    // The earlier preset left the page in relative mode. Without this reset, the check below could
    // not tell an ignored text from one that was applied.
    p->setDisplayMode(PowerSpectrumDisplayMode::absolute);
    p->applySelectedPreset();
    EXPECT_EQ(p->controls().displayMode, PowerSpectrumDisplayMode::absolute);

    p->setView(PowerSpectrumSubanalysis::scalpTopography);
    p->saveCurrentPreset();
    ASSERT_EQ(model->presetList.size(), 2u);
    // The name joins the current view and overlap; the 75% comes from the preset applied above,
    // not from a call in this part.
    EXPECT_EQ(model->presetList[0].name, "Scalp Topography 75%");
    EXPECT_EQ(p->controls().selectedPresetID, model->presetList[0].id);
    EXPECT_EQ(p->cycle().actionStatus, "Saved preset Scalp Topography 75%.");
    // A refused save must change nothing in the list and tell the user that the controls are still
    // there.
    model->refusesPresets = true;
    p->saveCurrentPreset();
    EXPECT_EQ(p->cycle().actionStatus, "Preset save failed; current controls remain available to retry.");
}

TEST_F(PowerSpectrumPageTest, ASavedRunRestoresItsControlsAndComputesNothing) {
    struct Case {
        std::string overlapSummary;
        std::optional<std::map<std::string, std::string>> settings;
        PowerSpectrumOverlapOption overlap;
        PowerSpectrumDisplayMode mode;
        bool shared;
    };
    // The first case has every setting in its stored spelling. The second has "relative" in lower
    // case and no scale, so mode and scale fall back to absolute and not shared. The third has no
    // settings and an overlap text that does not parse, which gives fifty percent.
    const std::vector<Case> cases{
        {"25% (128 samples)",
         std::map<std::string, std::string>{{"displayMode", "Relative"}, {"topographyScale", "shared"}},
         PowerSpectrumOverlapOption::twentyFive, PowerSpectrumDisplayMode::relative, true},
        {"75%", std::map<std::string, std::string>{{"displayMode", "relative"}},
         PowerSpectrumOverlapOption::seventyFive, PowerSpectrumDisplayMode::absolute, false},
        {"half", std::nullopt, PowerSpectrumOverlapOption::fifty, PowerSpectrumDisplayMode::absolute, false},
    };
    for (const auto& c : cases) {
        PowerSpectrumAnalysis result;
        result.parameters.overlapSummary = c.overlapSummary;
        // FFT is chosen so that a page which ignored the saved run and kept Welch would fail the
        // check below.
        result.parameters.algorithm = PowerSpectrumAlgorithm::fft;
        result.parameters.startTime = 12.5;
        result.parameters.duration = 20;
        AnalysisRunRecord run;
        run.completedSnapshot = CompletedAnalysisSnapshot{result};
        run.completedFigureSettings = c.settings;
        const auto p = page(run);
        p->appear();
        // Checked right after appear() and without run(): the stored result is shown as it is and
        // no job is queued.
        EXPECT_TRUE(queue->background.empty());
        EXPECT_EQ(p->analysis(), result);
        EXPECT_EQ(p->controls().overlap, c.overlap) << c.overlapSummary;
        EXPECT_EQ(p->controls().displayMode, c.mode);
        EXPECT_EQ(p->controls().topographySharedScale, c.shared);
        EXPECT_EQ(p->controls().algorithm, PowerSpectrumAlgorithm::fft);
        // The saved parameters record no segment strategy, so balanced is the fallback.
        EXPECT_EQ(p->controls().segmentStrategy, PowerSpectrumSegmentStrategy::balanced);
        // A saved window comes back as a custom one, starting at its own 12.5 s and not at the
        // launch context's 30 s.
        EXPECT_EQ(p->controls().windowPreset, AnalysisWindowPreset::custom);
        EXPECT_EQ(p->controls().customStart, 12.5);
    }
}

TEST_F(PowerSpectrumPageTest, ExportsOfferTheStoredCopyAndAClosedPageStillKeepsTheRecord) {
    auto p = page();
    // Nothing has been computed yet, so there is nothing to export.
    EXPECT_FALSE(p->canExport(psd::SpectrumExportKind::csv));
    p->appear();
    run();
    p->startExport(psd::SpectrumExportKind::csv);
    EXPECT_EQ(p->exportStatus(), "Generating local export...");
    // One export at a time: while the CSV is pending, the PNG is refused as well.
    EXPECT_FALSE(p->canExport(psd::SpectrumExportKind::png));
    run();
    EXPECT_EQ(p->exportStatus(), "Saved durable export.");
    ASSERT_TRUE(p->cycle().exportArtifact);
    // The artifact points to the model's stored copy, not to the temporary path that the engine
    // returned.
    EXPECT_EQ(p->cycle().exportArtifact->url, "/docs/ResearchExports/psd.csv");
    ASSERT_EQ(model->exports.size(), 1u);
    EXPECT_EQ(model->exports[0].exportType, "Generate PSD CSV");
    EXPECT_FALSE(model->exports[0].provenanceId);

    p->startExport(psd::SpectrumExportKind::csv);
    p.reset();  // the page closes while the file is written
    run();
    // The second record arrives although the test gave up its page before the job ran, so saving
    // must not depend on someone still holding the page.
    EXPECT_EQ(model->exports.size(), 2u);
}

TEST_F(PowerSpectrumPageTest, TopographyFilesStayInsideTheTemporaryRootAndTakeTheResultsWindow) {
    // Set before page(), which copies the recording. The id contains separators and parent steps,
    // and a file name built from it has to end up as a single name inside the temporary folder.
    recording.anonymizedRecordingId = "../../etc/x/..";
    auto p = page();
    p->appear();
    run();
    p->setCustomStart(5);  // a control change after the compute: the files keep the result's window
    run();
    // No run() follows, so the controls now ask for another window while the shown result still
    // holds the one it was computed with.
    p->setWindowPreset(AnalysisWindowPreset::custom);
    const auto shown = p->analysis()->parameters;
    for (const auto format : {psd::TopographyExport::csv, psd::TopographyExport::svg}) {
        // This export finishes within the call: the status is final without draining the queue,
        // unlike startExport() above.
        p->exportTopography(format);
        ASSERT_EQ(p->exportStatus(), "Generated " + psd::topographyExportTitle(format) + ".");
        const auto& record = model->exports.back();
        EXPECT_EQ(record.exportType, "Power Spectral Analysis " + psd::topographyExportTitle(format));
        EXPECT_EQ(record.title, psd::topographyExportTitle(format));
        EXPECT_FALSE(record.provenanceId);
    }
    ASSERT_EQ(model->exports.size(), 2u);
    // The written file, named through the export engine, lies in the private temporary folder.
    const auto root = std::filesystem::weakly_canonical(ResearchExportEngine::temporaryDirectory());
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const auto name = entry.path().filename().string();
        // The folder can hold files from other exports; these are neither checked nor removed.
        if (name.find("scalp-topography") == std::string::npos) continue;
        EXPECT_EQ(std::filesystem::weakly_canonical(entry.path()).parent_path(), root) << name;
        if (entry.path().extension() == ".csv") {
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find(numbers::fixed(shown.startTime, 1)), std::string::npos);
        }
        std::filesystem::remove(entry.path());
    }
}

// The real loader made to refuse a window that fits: the streamed spectrum is the loaded,
// unfiltered one.
TEST(PowerSpectrumPageFile, TheStreamedSpectrumEqualsTheLoadedOne) {
    files::ScopedTempDirectory dir{"psd-page"};
    const auto rec = nevo::testing::writeRecording(dir, nevo::testing::analysisEdf());
    PowerSpectrumComputeInputs in;
    in.recording = rec.recording;
    in.file = rec.file;
    in.header = rec.header;
    in.dataSource = AnalysisDataSourceSnapshot::raw();
    in.selectedChannelIndexes = {0, 1};
    in.readChannelIndexes = {0, 1};
    // Start and length are fractions of a second, so the window does not begin or end on a whole
    // second.
    in.start = 1.3;
    in.duration = 30.5;
    in.filterSettings = FilterSettings::defaults;
    PowerSpectrumPageEngines engines = PowerSpectrumPageEngines::standard();
    const auto loaded = computePowerSpectrum(in, engines, {});
    // The real loader is copied before the entry is replaced; otherwise the wrapper would call
    // itself. The wrapper captures by reference, so both locals must outlive its use.
    auto load = engines.loadWindow;
    int refused = 0;
    engines.loadWindow = [&](const Recording& r, const std::filesystem::path& f, const EDFHeader& h,
                             const std::vector<std::int64_t>& c, double s, double d,
                             const std::optional<MontagePreset>& m, const FilterSettings& fs,
                             const AnalysisDataSourceSnapshot& src, const PreprocessingRun* run,
                             const CancellationToken& cancel) {
        // Post-increment makes the first call throw and lets later ones through. The counter goes
        // up on every call, so a final value of 1 also proves that no second call came this way.
        if (refused++ == 0) throw ScientificSignalError::resourceLimit(300'000'000, 201'326'592);
        return load(r, f, h, c, s, d, m, fs, src, run, cancel);
    };
    const auto streamed = computePowerSpectrum(in, engines, {});
    EXPECT_EQ(refused, 1);  // the whole window once; the chunks go through the loader itself
    ASSERT_EQ(streamed.analysis.channelResults.size(), 2u);
    ASSERT_EQ(loaded.analysis.channelResults.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) {
        const auto& a = streamed.analysis.channelResults[c].powerSpectralDensity;
        const auto& b = loaded.analysis.channelResults[c].powerSpectralDensity;
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], b[i], 1e-9 * std::max(1.0, std::fabs(b[i])));
    }
    EXPECT_EQ(streamed.recipe.filterSettings, FilterSettings::defaults);
}

TEST(PowerSpectrumTexts, TablesRowsAndValues) {
    PowerSpectrumAnalysisParameters p;
    p.startTime = 12.5;
    p.psdUnitMetadata.reset();
    auto rows = psd::spectrumParameterRows(p);
    EXPECT_EQ(rows.size(), 16u);  // no recorded strategy
    EXPECT_EQ(rows[1], (TextRow{"Start time", "12.50 s"}));
    EXPECT_EQ(rows[7].second, "Unavailable");
    EXPECT_EQ(rows[8].second, "sample units\xC2\xB2/Hz");
    EXPECT_EQ(rows[9].second, "fallback sample units");
    // A recorded strategy adds one row at index 11, which takes the count from 16 to 17 and moves
    // the rows after it down.
    p.segmentStrategy = PowerSpectrumSegmentStrategy::balanced;
    p.psdUnitMetadata = PSDUnitMetadata{{}, "uV\xC2\xB2/Hz", PSDUnitSource::edfPhysicalDimension, ""};
    p.dataSource = AnalysisDataSourceSnapshot::raw();
    p.dataSource->kind = AnalysisDataSourceKind::processed;
    p.dataSource->label = "Cleaned";
    rows = psd::spectrumParameterRows(p);
    EXPECT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[6].second, "Saved Preprocessing Run | Cleaned");
    EXPECT_EQ(rows[7].second, "");
    EXPECT_EQ(rows[11], (TextRow{"Welch segments", "Balanced averaging"}));

    // A band includes its lower edge and not its upper one: 13 is Beta and 30 is Gamma. The top
    // end is the exception, where 80 still counts as Gamma and 80.5 has no band. Infraslow stops
    // before 0.1 and delta starts at 0.5, so 0.1 and 0.3 lie in a gap. NaN has no band either.
    const std::vector<std::pair<double, std::string>> peaks{
        {80, "Gamma"}, {30, "Gamma"},        {13, "Beta"}, {0.1, ""},
        {0.3, ""},     {0.016, "Infraslow"}, {80.5, ""},   {NAN, ""}};
    for (const auto& [f, band] : peaks) EXPECT_EQ(psd::peakBandName(f), band) << f;

    const AnalysisResultValidity valid{"valid", std::nullopt, "v"};
    // Four significant digits turn 0.000123456 into 0.0001235. The relative validity is missing at
    // first, which hides the share although the number 0.1234 is there.
    PowerSpectrumBandPower power{PowerSpectrumFrequencyBand::alpha, 0.000123456, 0.1234, valid, std::nullopt};
    EXPECT_EQ(psd::bandPowerValueText(power, PowerSpectrumDisplayMode::absolute), "0.0001235");
    EXPECT_EQ(psd::bandPowerValueText(power, PowerSpectrumDisplayMode::relative), "Unavailable");
    power.relativeValidity = valid;
    EXPECT_EQ(psd::bandPowerValueText(power, PowerSpectrumDisplayMode::relative), "12.3%");

    PowerSpectrumAnalysis a;
    PowerSpectrumChannelResult fz;
    fz.channelLabel = "Fz";
    fz.bandPowers = {{PowerSpectrumFrequencyBand::delta, 2, 0.2, valid, valid},
                     {PowerSpectrumFrequencyBand::alpha, 0, 0, valid, valid}};
    PowerSpectrumChannelResult cz = fz;
    cz.channelLabel = "Cz";
    // Drops the alpha entry copied from Fz. The table keeps an alpha column because Fz has one,
    // and the Cz row gets an empty cell in it.
    cz.bandPowers.resize(1);
    cz.peakFrequency = 10;
    a.channelResults = {fz, cz};
    const auto bands = psd::bandPowerTable(a, PowerSpectrumDisplayMode::absolute);
    ASSERT_EQ(bands.columns.size(), 2u);  // delta first: no infraslow entry
    EXPECT_EQ(bands.columns[0].detail, "0.5-4 Hz");
    EXPECT_EQ(bands.rows[1].values, (std::vector<std::string>{"2", ""}));
    const auto ratios = psd::bandRatioTable(a);
    // Fz has delta 2 and alpha 0, both valid; the division by zero must show as text and not as
    // infinity.
    EXPECT_EQ(ratios.rows[0].values[2], "Unavailable");  // delta over a zero alpha
    const auto peakTable = psd::peakFrequencyTable(a);
    // Without a peak the frequency reads "Unavailable" but the band cell is empty. The 10 Hz of Cz
    // falls in 8-13 Hz, hence Alpha.
    EXPECT_EQ(peakTable.rows[0].values, (std::vector<std::string>{"Unavailable", ""}));
    EXPECT_EQ(peakTable.rows[1].values, (std::vector<std::string>{"10.00 Hz", "Alpha"}));
}

}  // namespace
}  // namespace nevo::analysispages
