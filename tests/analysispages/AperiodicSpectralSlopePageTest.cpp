/*
 * Checks how the aperiodic slope page turns its controls into a fit, a saved run and an export,
 * and how its texts are formed. The page runs against an in-memory model, engines that record
 * their arguments, and an executor that holds jobs until the test releases them. A setter queues
 * work, run() drains it, the engines write to the shared FitCalls, and the test reads the page,
 * the calls and the model. Checks placed before run() therefore see the state between a change and
 * its result. The text tests need none of this and call the formatting functions directly.
 */
#include "analysispages/AperiodicSpectralSlopePage.h"

#include <gtest/gtest.h>

#include "model/trace/ScientificSignalError.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::analysispages {
namespace {

using nevo::testing::channel;

// Keeps saved runs and export records in plain vectors, so that a test can read them and open a
// page from a saved run. Saving reports success each time, so the failure paths are not reached
// through this model.
class RunsModel final : public AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    EDFHeader fileHeader;
    std::vector<AnalysisRunRecord> savedRuns;
    std::vector<LocalExportRecord> exports;

    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    EDFHeader header(const Recording&) override { return fileHeader; }
    std::filesystem::path recordingFile(const Recording&) const override { return "/stored/recording.edf"; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return {}; }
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
    // The path is put together from the record alone and nothing is looked up on disk, so every
    // record appears to have its file.
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return "/docs/" + record.localPath;
    }
};

// Shared between the fixture and the engines. loadTooLarge is set by the test and read by the
// loader; the other fields are written by the engines. The range and knee flag hold the last fit
// only, so they must be read before another fit runs.
struct FitCalls {
    int fits = 0;
    int streams = 0;
    double lower = 0;
    double upper = 0;
    bool knee = false;
    bool loadTooLarge = false;
};

// Each recording engine holds its own shared pointer to the calls, so the counters stay alive for
// as long as the page keeps its engines.
AperiodicSpectralSlopePageEngines fakeEngines(std::shared_ptr<FitCalls> calls) {
    AperiodicSpectralSlopePageEngines e;
    e.loadWindow = [calls](const Recording&, const std::filesystem::path&, const EDFHeader&,
                           const std::vector<std::int64_t>& channels, double, double,
                           const std::optional<MontagePreset>&, const FilterSettings&,
                           const AnalysisDataSourceSnapshot& source, const PreprocessingRun*,
                           const CancellationToken&) {
        // The resource-limit error is what makes the page turn to the stream engine instead of
        // reporting a failure.
        if (calls->loadTooLarge) throw ScientificSignalError::resourceLimit(2'000'000'000, 201'326'592);
        AnalysisSignalLoader::LoadedWindow w;
        // One trace for each requested channel, carrying its index and no samples. That is enough
        // because the spectrum and fit engines below do not look at samples.
        for (const auto index : channels) {
            SignalTrace t;
            t.channelIndex = static_cast<int>(index);
            w.traces.push_back(t);
        }
        w.dataSource = source;
        return w;
    };
    e.spectrum = [](const Recording&, const std::vector<SignalTrace>&, const std::optional<MontagePreset>&,
                    const FilterSettings&, PowerSpectrumOverlapOption, const AnalysisDataSourceSnapshot&,
                    double, double, const CancellationToken&) { return PowerSpectrumAnalysis{}; };
    e.stream = [calls](const Recording&, const std::filesystem::path&, const EDFHeader&,
                       const std::vector<std::int64_t>&, const std::set<std::int64_t>&, double, double,
                       const std::optional<MontagePreset>&, const FilterSettings&, PowerSpectrumOverlapOption,
                       std::int64_t,
                       const CancellationToken&) -> std::optional<PowerSpectrumStreaming::Result> {
        ++calls->streams;
        return PowerSpectrumStreaming::Result{};
    };
    e.fit = [calls](const Recording&, const PowerSpectrumAnalysis&, const std::vector<SignalTrace>&,
                    bool knee, const AnalysisDataSourceSnapshot&, double lower, double upper) {
        ++calls->fits;
        calls->lower = lower;
        calls->upper = upper;
        calls->knee = knee;
        AperiodicSpectralSlopeAnalysis a;
        a.id = Uuid::random();
        // Labels and overlap text are fixed, whatever the page's controls say. A run reopened from
        // this result therefore shows 25% overlap even if the page had been set to something else.
        // The fit range, by contrast, is passed through as received.
        a.parameters.selectedChannelLabels = {"Fz", "Cz"};
        a.parameters.fitRange = {lower, upper, knee};
        a.parameters.overlapSummary = "25% (128 samples)";
        return a;
    };
    const auto artifact = [](const Recording&, const AperiodicSpectralSlopeAnalysis&) {
        return ResearchExportArtifact::make("Aperiodic Spectral Slope PNG", "/tmp/a.png");
    };
    e.exportCSV = artifact;
    e.exportPNG = artifact;
    e.exportJSON = [](const Recording&, const AperiodicSpectralSlopeAnalysis&, const AnalysisProvenance&) {
        return ResearchExportArtifact::make("Aperiodic Spectral Slope JSON", "/tmp/a.json");
    };
    // Copies the function set just above, so it has to come after that assignment; before it, an
    // empty function would be copied.
    e.exportAllResults = e.exportJSON;
    return e;
}

class AperiodicSpectralSlopePageTest : public ::testing::Test {
protected:
    std::shared_ptr<RunsModel> model = std::make_shared<RunsModel>();
    std::shared_ptr<nevo::testing::QueuedExecutor> queue = std::make_shared<nevo::testing::QueuedExecutor>();
    std::shared_ptr<FitCalls> calls = std::make_shared<FitCalls>();
    Recording recording;

    void SetUp() override {
        recording = nevo::testing::minimalRecording();
        recording.durationSeconds = 600;
        recording.channels = {channel(0, "Fz"), channel(1, "Cz")};
    }
    // Opens the page as the viewer would, on 30 to 90 s with both channels. The recording is
    // copied into the context here, so changes to the fixture's recording must be made before this
    // call. The fixed clock keeps time stamps the same from run to run.
    std::shared_ptr<AperiodicSpectralSlopePage> page(std::optional<AnalysisRunRecord> saved = {}) {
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
        return AperiodicSpectralSlopePage::make(c, std::move(saved), host, fakeEngines(calls));
    }
    // Background jobs may post to the main queue and main jobs may start new background work, so
    // both are drained in turn until neither holds anything. A job that kept queuing another would
    // keep this loop from ending.
    void run() {
        while (!queue->background.empty() || !queue->main.empty()) {
            queue->runBackground();
            queue->runMain();
        }
    }
};

TEST(AperiodicSpectralSlopeTexts, FitRangeNormalisingFitRowsAndSummary) {
    // Reversed ends are swapped first, then the lower one is raised to at least 0.001. The upper
    // end has no such floor: -3 and -1 are already in order, -3 becomes 0.001 and -1 stays as it
    // is.
    EXPECT_EQ(normalisedFitRange(45, 1), (NormalisedFitRange{1, 45}));
    EXPECT_EQ(normalisedFitRange(0, 40), (NormalisedFitRange{0.001, 40}));
    EXPECT_EQ(normalisedFitRange(-3, -1), (NormalisedFitRange{0.001, -1}));
    AperiodicChannelResult c;
    c.slope = -1.23456;
    c.spectralExponent = 1.23456;
    const auto rows = aperiodicFitRows(c);
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[0], (TextRow{"Slope", "-1.2346"}));
    EXPECT_EQ(rows[1], (TextRow{"Exponent", "1.2346"}));
    EXPECT_EQ(rows[5], (TextRow{"Residual peaks", "0"}));
    AperiodicSpectralSlopeAnalysis a;
    a.parameters.selectedChannelLabels = {"Fz", "Cz"};
    // Frequencies show at least one decimal and more where the value needs them: 1 becomes 1.0,
    // while 0.001 keeps three. The knee flag leaves no trace in the summary.
    a.parameters.fitRange = {1, 45, false};
    EXPECT_EQ(aperiodicRunSummary(a), "Fz, Cz - 1.0-45.0 Hz");
    a.parameters.fitRange = {0.001, 12.5, true};
    EXPECT_EQ(aperiodicRunSummary(a), "Fz, Cz - 0.001-12.5 Hz");
}

TEST(AperiodicSpectralSlopeTexts, EighteenParameterRows) {
    AperiodicAnalysisParameters p;
    p.fitRange = {1, 45, true};
    // Without unit metadata the dimension reads Unavailable and the density falls back to "sample
    // units". The figure's y axis, checked further down, must use the same fallback so that table
    // and plot agree.
    p.psdUnitMetadata.reset();
    const auto rows = aperiodicParameterRows(p);
    ASSERT_EQ(rows.size(), 18U);
    EXPECT_EQ(rows[8], (TextRow{"Original physical dimension", "Unavailable"}));
    EXPECT_EQ(rows[9], (TextRow{"PSD unit label", "sample units\xC2\xB2/Hz"}));
    EXPECT_EQ(rows[16], (TextRow{"Fit range", "1.00-45.00 Hz"}));
    EXPECT_EQ(rows[17], (TextRow{"Knee model", "Requested; fixed/no-knee MVP used"}));
    AperiodicSpectralSlopeAnalysis a;
    a.parameters = p;
    EXPECT_EQ(logLogFitAxisSummary(a).yUnit, "sample units\xC2\xB2/Hz");
    EXPECT_EQ(residualAxisSummary(a).legend, std::string("points mark residual peaks"));
}

TEST_F(AperiodicSpectralSlopePageTest,
       TheFitRangeIsNormalisedWithoutTouchingTheControlsAndTheKneeStartsNothing) {
    const auto p = page();
    p->appear();
    run();
    EXPECT_EQ(p->status().title, "");
    // Both ends are set before the queue is drained, leaving the controls reversed at 45 and 1.
    // The fit receives 1 and 45, yet the control still shows 45, so what the user typed is not
    // rewritten.
    p->setFitLowerHz(45);
    p->setFitUpperHz(1);
    run();
    EXPECT_EQ(calls->lower, 1);
    EXPECT_EQ(calls->upper, 45);
    EXPECT_EQ(p->controls().fitLowerHz, 45);
    // The knee switch is stored without starting work. It reaches the engine with the next
    // recompute, which the overlap change below brings about.
    const int fits = calls->fits;
    p->setUsesKneeModel(true);
    EXPECT_TRUE(queue->background.empty());
    EXPECT_EQ(calls->fits, fits);
    p->setOverlap(PowerSpectrumOverlapOption::zero);
    EXPECT_EQ(p->status().title, "Recomputing Spectral Slope");
    run();
    EXPECT_TRUE(calls->knee);
    p->saveCompletedRun();
    ASSERT_EQ(model->savedRuns.size(), 1U);
    EXPECT_EQ(model->savedRuns[0].summary, "Fz, Cz - 1.0-45.0 Hz");
    EXPECT_FALSE(model->savedRuns[0].completedFigureSettings);

    // The controls come from the saved result, not from the page that saved it. The lower end is
    // 1, as fitted, instead of the 45 typed. The overlap is read from the result's "25% (128
    // samples)", although zero was set before saving. The knee switch opens off even though the
    // fit was asked for it.
    const auto reopened = page(model->savedRuns[0]);
    EXPECT_FALSE(reopened->controls().usesKneeModel);
    EXPECT_EQ(reopened->controls().overlap, PowerSpectrumOverlapOption::twentyFive);
    EXPECT_EQ(reopened->controls().fitLowerHz, 1);
}

TEST_F(AperiodicSpectralSlopePageTest, ACustomDurationOfZeroReadsAsAnInvalidRangeAndATooLargeWindowStreams) {
    const auto p = page();
    p->setWindowPreset(AnalysisWindowPreset::custom);
    run();
    // The refusal appears without draining the queue. This page uses the general sentence for a
    // zero duration, where the window resolver has one of its own.
    p->setCustomDuration(0);
    EXPECT_EQ(p->cycle().inlineWarnings,
              (std::vector<std::string>{std::string(texts::startOrDurationInvalid)}));
    calls->loadTooLarge = true;
    // The segments leave a hole between 50 and 60 s. A 100 s window reaches across it whether it
    // begins at 0 or at the visible start of 30, and the page streams it all the same.
    model->fileHeader.discontinuousSegments =
        std::vector<RecordedSegment>{{0, 50, 0, 50}, {50, 550, 60, 550}};
    p->setCustomDuration(100);
    run();
    EXPECT_EQ(calls->streams, 1);  // no continuity check of the page's own
    EXPECT_TRUE(p->analysis());
    p->startExport(aperiodic::AperiodicExportKind::png);
    run();
    EXPECT_EQ(p->cycle().actionStatus, std::string("Saved durable export."));
    // For this page the record's export type matches the title that the export engine gave its
    // artifact.
    EXPECT_EQ(model->exports.back().exportType, "Aperiodic Spectral Slope PNG");
}

}  // namespace
}  // namespace nevo::analysispages
