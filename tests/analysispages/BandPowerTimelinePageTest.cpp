/*
 * Checks the page behind two modules, time-frequency and band power timeline, which share one
 * class and differ in bin count and naming. The fixture gives the page an in-memory model,
 * recording engines and a queued executor. A control change either queues a recompute or just
 * redraws, and run() carries queued work through load, compute or stream and back to the page.
 * Tests read the queue before run() to tell the two kinds of change apart. Two further tests need
 * no page: one compares prepared figures with those built from the full result, the other checks
 * how bin lengths are planned.
 */
#include "analysispages/BandPowerTimelinePage.h"

#include <gtest/gtest.h>

#include "analysis/TimelineRunner.h"
#include "export/engine/TimelineFigureContract.h"
#include "model/trace/ScientificSignalError.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::analysispages {
namespace {

using nevo::testing::channel;
using Kind = ResearchAnalysisKind;

// In-memory model that can also keep parameter presets. Setting refusesPresets makes saving a
// preset fail while runs and exports still save.
class PresetModel final : public AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    EDFHeader fileHeader;
    std::vector<ExcludedAnalysisWindow> windows;
    std::vector<AnalysisParameterPreset> presets;
    bool refusesPresets = false;
    std::vector<AnalysisRunRecord> savedRuns;
    std::vector<LocalExportRecord> exports;

    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    EDFHeader header(const Recording&) override { return fileHeader; }
    std::filesystem::path recordingFile(const Recording&) const override { return "/stored/recording.edf"; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return windows; }
    const std::vector<AnalysisParameterPreset>& analysisParameterPresets() const override { return presets; }
    bool saveParameterPreset(const AnalysisParameterPreset& preset) override {
        if (refusesPresets) return false;
        // New presets go to the front, so presets[0] is the latest one saved. A refused save
        // returns before this line and leaves the list as it was.
        presets.insert(presets.begin(), preset);
        return true;
    }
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
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return "/docs/" + record.localPath;
    }
};

// What the engines were last asked for. The optional fields are empty until an export has run, so
// a test can tell "not called" from a default value. A streamed run updates bins but not overlap.
struct Calls {
    int loads = 0;
    int computes = 0;
    int streams = 0;
    std::int64_t bins = 0;
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::zero;
    bool loadTooLarge = false;
    std::optional<PowerSpectrumDisplayMode> pngMode;
    std::optional<Kind> exportKind;
};

// The channel labels are fixed and do not follow the page's selection, while start, duration and
// overlap text come from the caller. Those three are what a reopened page has to restore, so they
// must be carried through faithfully.
BandPowerTimelineAnalysis fakeResult(double start, double duration, const std::string& overlap) {
    BandPowerTimelineAnalysis a;
    a.id = Uuid::random();
    a.parameters.startTime = start;
    a.parameters.duration = duration;
    a.parameters.selectedChannelLabels = {"Fp1", "Fp2"};
    a.parameters.overlapSummary = overlap;
    a.warnings = {"result warning"};
    BandPowerTimelineChannelResult c;
    c.channelLabel = "Fp1";
    c.bins.resize(3);
    a.channelResults = {c};
    return a;
}

BandPowerTimelinePageEngines fakeEngines(std::shared_ptr<Calls> calls) {
    BandPowerTimelinePageEngines e;
    e.loadWindow = [calls](const Recording&, const std::filesystem::path&, const EDFHeader&,
                           const std::vector<std::int64_t>& channels, double, double,
                           const std::optional<MontagePreset>&, const FilterSettings&,
                           const AnalysisDataSourceSnapshot& source, const PreprocessingRun*,
                           const CancellationToken&) {
        // Counted before the size check, so a load that is refused as too large counts as well.
        ++calls->loads;
        if (calls->loadTooLarge) throw ScientificSignalError::resourceLimit(2'000'000'000, 201'326'592);
        AnalysisSignalLoader::LoadedWindow w;
        for (const auto index : channels) {
            SignalTrace t;
            t.channelIndex = static_cast<int>(index);
            w.traces.push_back(t);
        }
        w.dataSource = source;
        w.warnings = {"loader warning"};
        return w;
    };
    e.compute = [calls](const Recording&, const std::vector<SignalTrace>&,
                        const std::optional<MontagePreset>&, const FilterSettings&, std::int64_t bins,
                        PowerSpectrumOverlapOption overlap, const AnalysisDataSourceSnapshot&, double start,
                        double duration, const CancellationToken&) {
        ++calls->computes;
        calls->bins = bins;
        calls->overlap = overlap;
        // The text begins with the overlap's raw value, as the product code expects when it reads
        // the overlap back: fifty gives "50% (128 samples)".
        return fakeResult(start, duration, std::string(enums::toRaw(overlap)) + " (128 samples)");
    };
    e.stream =
        [calls](
            const EDFHeader&, const std::vector<std::int64_t>&, double start, double duration,
            std::int64_t bins, PowerSpectrumOverlapOption overlap, const std::optional<MontagePreset>&,
            std::int64_t budget, const Recording&, const std::filesystem::path&,
            const std::set<std::int64_t>&, const FilterSettings&,
            const CancellationToken&) -> std::optional<AnalysisStreaming::Result<BandPowerTimelineAnalysis>> {
        ++calls->streams;
        calls->bins = bins;
        // A non-fatal check is needed here. A fatal one returns without a value, which does not
        // compile inside a function that has to return a result.
        EXPECT_EQ(budget, kAnalysisStreamingBudgetBytes);
        AnalysisStreaming::Result<BandPowerTimelineAnalysis> r;
        r.analysis = fakeResult(start, duration, std::string(enums::toRaw(overlap)));
        r.warnings = {"streamed"};
        return r;
    };
    e.exportCSV = [calls](const Recording&, const BandPowerTimelineAnalysis&, Kind kind,
                          const CancellationToken&) {
        calls->exportKind = kind;
        return ResearchExportArtifact::make("CSV", "/tmp/x.csv");
    };
    e.exportJSON = [](const Recording&, const BandPowerTimelineAnalysis&, Kind, const AnalysisProvenance&) {
        return ResearchExportArtifact::make("JSON", "/tmp/x.json");
    };
    // The artifact's title is the same for both modules. The export test expects the record to
    // carry the module's own name, so the type must come from the page and not from this title.
    e.exportPNG = [calls](const Recording&, const BandPowerTimelineAnalysis&, PowerSpectrumDisplayMode mode,
                          Kind kind) {
        calls->pngMode = mode;
        calls->exportKind = kind;
        return ResearchExportArtifact::make("Time-Frequency Analysis PNG",
                                            "/tmp/time-frequency-analysis-plot.png");
    };
    e.exportAllResults = [](const Recording&, const BandPowerTimelineAnalysis&, Kind,
                            PowerSpectrumDisplayMode, const AnalysisProvenance&, const CancellationToken&) {
        return ResearchExportArtifact::make("All", "/tmp/all");
    };
    return e;
}

class BandPowerTimelinePageTest : public ::testing::Test {
protected:
    std::shared_ptr<PresetModel> model = std::make_shared<PresetModel>();
    std::shared_ptr<nevo::testing::QueuedExecutor> queue = std::make_shared<nevo::testing::QueuedExecutor>();
    // Jobs still queued at the end hold the executor through their runs: dropped, so nothing
    // outlives the test.
    void TearDown() override {
        queue->background.clear();
        queue->main.clear();
    }
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    Recording recording;

    void SetUp() override {
        recording = nevo::testing::minimalRecording();
        recording.displayName = "Sleep 01";
        recording.durationSeconds = 600;
        // Three channels are recorded but the page opens with two, so the initial selection
        // differs from the full list.
        recording.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz")};
    }
    // The module is passed in beside the context, because the same recording and window have to
    // open as either kind. The recording is copied here, so it must be complete before the call.
    std::shared_ptr<BandPowerTimelinePage> page(Kind module, std::optional<AnalysisRunRecord> saved = {}) {
        AnalysisLaunchContext c;
        c.recording = recording;
        c.origin = AnalysisLaunchOrigin::viewer;
        c.visibleStart = 30;
        c.visibleDuration = 60;
        c.initialChannelIndexes = {0, 1};
        c.scopeKind = ResearchScopeKind::currentViewerWindow;
        AnalysisPageContext host;
        host.model = model;
        host.executor = queue;
        host.clock = [] { return Timestamp::fromUnixSeconds(1'750'000'000); };
        return BandPowerTimelinePage::make(c, module, std::move(saved), host, fakeEngines(calls));
    }
    // Alternates the two queues until both are empty, since a finished background job posts its
    // result to the main queue and that may start further work.
    void run() {
        while (!queue->background.empty() || !queue->main.empty()) {
            queue->runBackground();
            queue->runMain();
        }
    }
};

TEST_F(BandPowerTimelinePageTest, TheModuleSetsTheBinCountTitleAndFinalStatuses) {
    for (const auto& [module, bins] :
         {std::pair(Kind::timeFrequency, 10), std::pair(Kind::bandPowerTimeline, 12)}) {
        const auto p = page(module);
        p->appear();
        // The status changes as soon as the page appears, before a queued job has run, and carries
        // the module's name.
        EXPECT_EQ(p->status().title, "Recomputing " + std::string(toRaw(module)));
        run();
        EXPECT_EQ(calls->bins, bins);
        EXPECT_EQ(calls->overlap, PowerSpectrumOverlapOption::fifty);
        EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::upToDate());
        p->startExport(timeline::TimelineExportKind::png);
        run();
        EXPECT_EQ(calls->exportKind, module);
        EXPECT_EQ(p->cycle().actionStatus, std::string("Saved durable export."));
        ASSERT_FALSE(model->exports.empty());
        // The model lives through both rounds of the loop, so exports grows and the last record is
        // the one made by this module.
        EXPECT_EQ(model->exports.back().exportType, std::string(toRaw(module)) + " PNG");
    }
}

TEST_F(BandPowerTimelinePageTest, DisplayModeAndTrendBandRedrawOnlyWhileOverlapRecomputes) {
    const auto p = page(Kind::bandPowerTimeline);
    p->appear();
    run();
    // The compute prepared the figures of its result for the mode it started with.
    auto prepared = p->preparedFigures();
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->analysisId, p->analysis()->id);
    EXPECT_EQ(prepared->mode, PowerSpectrumDisplayMode::absolute);
    // The count is taken here so that the export further down can be shown to reuse the finished
    // result: the mode changes what is drawn, not what is computed.
    const int computes = calls->computes;
    p->setDisplayMode(PowerSpectrumDisplayMode::relative);
    p->setTrendBand(PowerSpectrumFrequencyBand::beta);
    EXPECT_TRUE(queue->background.empty());
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::upToDate());
    p->startExport(timeline::TimelineExportKind::png);
    run();
    EXPECT_EQ(calls->pngMode, PowerSpectrumDisplayMode::relative);
    EXPECT_EQ(calls->computes, computes);
    // Overlap changes the numbers themselves, so the result on screen no longer matches the
    // controls. Until the recompute ends, handing it off is blocked.
    p->setOverlap(PowerSpectrumOverlapOption::seventyFive);
    EXPECT_TRUE(p->cycle().isComputing);
    EXPECT_FALSE(p->handoffLink().isEnabled());  // dirty
    EXPECT_FALSE(p->preparedFigures());          // none for the result still shown
    run();
    EXPECT_EQ(calls->overlap, PowerSpectrumOverlapOption::seventyFive);
    prepared = p->preparedFigures();
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->analysisId, p->analysis()->id);
    // The mode chosen before the recompute started is the one its figures are prepared for, so
    // they fit the display at once.
    EXPECT_EQ(prepared->mode, PowerSpectrumDisplayMode::relative);
}

TEST(TimelineFigures, PreparedFiguresDrawAsThoseBuiltFromTheWholeResult) {
    BandPowerTimelineAnalysis a = fakeResult(0, 40, "50% (128 samples)");
    // The fake channel is replaced by eleven built below, more than the band summary shows, so
    // that its cut to kShownChannels has something to remove.
    a.channelResults.clear();
    AnalysisResultValidity valid;
    valid.status = "valid";
    for (int c = 0; c < 11; ++c) {
        BandPowerTimelineChannelResult channel;
        channel.channelLabel = "C" + std::to_string(c);
        for (int b = 0; b < 4; ++b) {
            BandPowerTimelineBin bin;
            bin.startTime = 10.0 * b;
            bin.duration = 10;
            // Power varies with channel, bin and band, so a mix-up is likely to show in the
            // comparison: channel 2 in bin 1 has 3.5 plus the band's number. The relative share is
            // 0, 0.1 or 0.2 and repeats every three channels.
            for (const auto band : {PowerSpectrumFrequencyBand::theta, PowerSpectrumFrequencyBand::alpha})
                bin.bandPowers.push_back(
                    {band, 1.0 + c + 0.5 * b + static_cast<double>(band), 0.1 * (c % 3), valid, valid});
            channel.bins.push_back(bin);
        }
        a.channelResults.push_back(channel);
    }
    for (const auto mode : {PowerSpectrumDisplayMode::absolute, PowerSpectrumDisplayMode::relative}) {
        const TimelinePreparedFigures prepared = prepareTimelineFigures(a, mode, true);
        EXPECT_EQ(prepared.analysisId, a.id);
        // Four bins give four heatmap columns. Their values are compared with the contract's own
        // columns, in both display modes, so preparing ahead cannot change the picture.
        ASSERT_EQ(prepared.heatmap->columns.size(), 4U);
        const auto columns = TimelineFigureContract::columns(a, mode);
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(prepared.heatmap->columns[i].values, columns[i].values);
        EXPECT_EQ(prepared.heatmap->canvasHeight, 260);
        // The summary's copy holds only the channels it shows, and shows what the whole would.
        const figures::TimeFrequencyBandSummaryChart whole{a, mode, true};
        const auto& summary = *prepared.bandSummary;
        EXPECT_EQ(summary.analysis.channelResults.size(),
                  figures::TimeFrequencyBandSummaryChart::kShownChannels);
        // The channels are trimmed but the parameters stay whole, because the figure must come out
        // the same from the smaller copy.
        EXPECT_EQ(summary.analysis.parameters, a.parameters);
        const auto got = summary.figure();
        const auto expected = whole.figure();
        EXPECT_EQ(got.groups, expected.groups);
        // The sizes must agree before the loop indexes both lists, so this check stops the test
        // where a plain one would carry on.
        ASSERT_EQ(got.series.size(), expected.series.size());
        for (std::size_t i = 0; i < got.series.size(); ++i)
            EXPECT_EQ(got.series[i].values, expected.series[i].values);
        EXPECT_EQ(summary.shownBands(), whole.shownBands());
    }
}

TEST_F(BandPowerTimelinePageTest, ASavedRunRestoresWindowOverlapAndModeForEitherModule) {
    const auto p = page(Kind::bandPowerTimeline);
    p->appear();
    run();
    // Changed after the compute and without a new one, so the saved "Relative" shows that a run
    // stores the display mode in force when it is saved.
    p->setDisplayMode(PowerSpectrumDisplayMode::relative);
    p->saveCompletedRun();
    ASSERT_EQ(model->savedRuns.size(), 1U);
    const AnalysisRunRecord saved = model->savedRuns.front();
    EXPECT_EQ(saved.summary, "Fp1, Fp2 - 50% (128 samples)");
    EXPECT_EQ(saved.completedFigureSettings->at("displayMode"), "Relative");
    // Loader warnings come first and the result's own follow, so a reader sees problems with the
    // data before those of the analysis.
    EXPECT_EQ(saved.warnings, (std::vector<std::string>{"loader warning", "result warning"}));

    // A run saved from the timeline module is opened in the other one. The page takes the module
    // it is given and still restores the result, since both share the same result type. The
    // visible window comes back as a custom one starting at 30 s, because the viewer's position is
    // not part of the run.
    const auto reopened = page(Kind::timeFrequency, saved);
    ASSERT_TRUE(reopened->analysis());
    EXPECT_EQ(reopened->analysisKind(), Kind::timeFrequency);
    EXPECT_EQ(reopened->controls().windowPreset, AnalysisWindowPreset::custom);
    EXPECT_EQ(reopened->controls().customStart, 30);
    EXPECT_EQ(reopened->controls().displayMode, PowerSpectrumDisplayMode::relative);
    EXPECT_EQ(reopened->controls().overlap, PowerSpectrumOverlapOption::fifty);
    reopened->appear();
    EXPECT_TRUE(queue->background.empty());  // a saved run is not recomputed
    EXPECT_FALSE(reopened->preparedFigures());

    AnalysisRunRecord other = saved;
    // Without stored figure settings the mode falls back to absolute. The overlap does not depend
    // on those settings: it is read from the leading percentage of the result's summary, so "75%
    // (3 samples)" gives seventyFive.
    other.completedFigureSettings.reset();
    other.completedSnapshot = CompletedAnalysisSnapshot{fakeResult(0, 20, "75% (3 samples)")};
    const auto plain = page(Kind::bandPowerTimeline, other);
    EXPECT_EQ(plain->controls().displayMode, PowerSpectrumDisplayMode::absolute);
    EXPECT_EQ(plain->controls().overlap, PowerSpectrumOverlapOption::seventyFive);
}

TEST_F(BandPowerTimelinePageTest, PresetsSaveFirstAndApplyTheFirstWhenNoneIsChosen) {
    const auto p = page(Kind::bandPowerTimeline);
    EXPECT_FALSE(p->selectedParameterPreset());
    p->setOverlap(PowerSpectrumOverlapOption::twentyFive);
    // Saving twice without a change makes two presets with the same name but different ids.
    // Nothing is merged or overwritten, and the name is built from the module and the overlap.
    p->saveParameterPreset();
    p->saveParameterPreset();
    ASSERT_EQ(model->presets.size(), 2U);
    EXPECT_NE(model->presets[0].id, model->presets[1].id);
    EXPECT_EQ(model->presets[0].name, "Band Power Timeline 25%");
    EXPECT_EQ(model->presets[0].windowPresetName, "Current Visible Window");
    EXPECT_EQ(p->cycle().actionStatus, std::string("Saved preset Band Power Timeline 25%."));

    AnalysisParameterPreset odd = AnalysisParameterPreset::defaultWelch50(Timestamp::fromUnixSeconds(0));
    odd.name = "Odd";
    odd.overlap = PowerSpectrumOverlapOption::zero;
    // No window preset has this name. Applying the preset must still set overlap and display mode,
    // and leave the window on the current visible one instead of failing.
    odd.windowPresetName = "Forever";
    odd.displayMode = "Relative";
    model->presets.insert(model->presets.begin(), odd);
    // Clears the choice so that applying has to fall back on the list, where the preset inserted
    // by hand now stands first.
    p->setSelectedPresetID(std::nullopt);
    run();
    p->applySelectedPreset();  // the first in the list
    EXPECT_EQ(p->controls().overlap, PowerSpectrumOverlapOption::zero);
    EXPECT_EQ(p->controls().displayMode, PowerSpectrumDisplayMode::relative);
    EXPECT_EQ(p->controls().windowPreset, AnalysisWindowPreset::currentVisible);
    EXPECT_EQ(p->cycle().actionStatus, std::string("Applied preset Odd."));
    // Makes the next save fail, to show that the page reports it in the action status and does not
    // claim success.
    model->refusesPresets = true;
    p->saveParameterPreset();
    EXPECT_EQ(p->cycle().actionStatus,
              std::string("Preset save failed; current controls remain available to retry."));
}

TEST_F(BandPowerTimelinePageTest, ATooLargeRawWindowStreamsOnlyInsideOneSegment) {
    calls->loadTooLarge = true;
    const auto p = page(Kind::timeFrequency);
    p->appear();
    run();
    EXPECT_EQ(calls->streams, 1);
    EXPECT_EQ(calls->bins, 10);
    ASSERT_TRUE(p->analysis());
    EXPECT_EQ(p->cycle().completedRecipe->filterSettings, FilterSettings::defaults);

    // 600 records of 1 s match the 50 + 550 s held by the segments, and the second segment resumes
    // at 60 s, leaving a hole from 50 to 60.
    model->fileHeader.numberOfDataRecords = 600;
    model->fileHeader.durationOfDataRecord = 1;
    model->fileHeader.discontinuousSegments =
        std::vector<RecordedSegment>{{0, 50, 0, 50}, {50, 550, 60, 550}};
    // 61 s is long enough to end beyond the hole whether the window begins at 0 or at the visible
    // start of 30. The duration is set first, so that it is in place when the preset switches to
    // custom.
    p->setCustomDuration(61);
    p->setWindowPreset(AnalysisWindowPreset::custom);
    run();
    EXPECT_EQ(calls->streams, 1);  // the gap stops it first
    ASSERT_EQ(p->cycle().inlineWarnings.size(), 1U);
    // Searching backwards from position 0 can match only at the very beginning, so this tests the
    // prefix and leaves the reason that follows it open.
    EXPECT_EQ(p->cycle().inlineWarnings[0].rfind("Recompute failed; previous completed result retained. ", 0),
              0U);
    EXPECT_TRUE(p->analysis());
}

TEST_F(BandPowerTimelinePageTest, RefusalsKeepTheResult) {
    const auto p = page(Kind::bandPowerTimeline);
    p->appear();
    run();
    // Clearing the channels is refused with a sentence that names the module, and the finished
    // result stays on the page.
    p->clearChannels();
    EXPECT_EQ(p->cycle().inlineWarnings,
              (std::vector<std::string>{"Select at least one channel before running Band Power Timeline."}));
    EXPECT_TRUE(p->analysis());
    // A valid selection and a drained queue put the page back in order, so the warning checked
    // next can only come from the zero duration.
    p->setSelectedChannels({0});
    run();
    p->setWindowPreset(AnalysisWindowPreset::custom);
    run();
    p->setCustomDuration(0);
    EXPECT_EQ(p->cycle().inlineWarnings,
              (std::vector<std::string>{"Custom duration must be greater than 0 seconds."}));
    // A refused window must not leave the page waiting: no compute is under way, so no result
    // would arrive to end it.
    EXPECT_FALSE(p->cycle().isComputing);
}

TEST(TimelineBins, TheTargetCountSetsTheBinLengthWithinOneToThirtySeconds) {
    struct Case {
        double duration;
        std::int64_t target;
        double binSeconds;
    };
    // The length is duration over target, held between 1 and 30 s. 20 s in 12 bins gives 1.67 s;
    // 600 s in 12 would give 50 and is cut to 30; 5 s in 12 would give 0.42 and is raised to 1. At
    // the limits the number of bins therefore departs from the target.
    const Case cases[] = {{20, 12, 20.0 / 12}, {20, 10, 2}, {600, 12, 30}, {600, 10, 30}, {5, 12, 1}};
    for (const auto& c : cases) {
        const double rate = 240;
        const auto plan =
            TimelineRunner::planBins(rate, c.duration, c.target, static_cast<std::int64_t>(rate * c.duration),
                                     PowerSpectrumOverlapOption::fifty);
        // A bin is a whole number of samples, so the length may differ from the exact quotient by
        // up to one sample, 1/240 s here.
        EXPECT_NEAR(static_cast<double>(plan.segmentLength) / rate, c.binSeconds, 1.0 / rate)
            << c.duration << " s, " << c.target;
    }
}

}  // namespace
}  // namespace nevo::analysispages
