/*
 * Checks two helpers that prepare provenance for an export. refreshedDataSource takes a recorded
 * data source snapshot and, when the preprocessing run is at hand, replaces part of its texts with
 * the run's; handoffPowerSpectrumProvenance builds the record for a spectrum. The run from
 * savedRun and the recorded snapshot share an id but differ in their texts, so each expected value
 * shows which side it came from.
 */
#include <gtest/gtest.h>

#include "export/handoff/ExportProvenance.h"
#include "export/handoff/HandoffHistoryTexts.h"
#include "model/preprocessing/PreprocessingRunSource.h"
#include "export/engine/AnalysisExportFixtures.h"
#include "support/RecordingFixture.h"

namespace nevo::ResearchExportEngine {
namespace {

PreprocessingRun savedRun() {
    PreprocessingRun run;
    run.id = testing::fixedId(30);
    run.name = "Current run";
    PreprocessingStepRecord detrend;
    detrend.kind = PreprocessingStepKind::detrend;
    detrend.summary = "Linear detrend";
    run.steps = {detrend};
    // Listed twice so that the refreshed snapshot can be seen to keep one copy.
    run.warnings = {"Short window", "Short window"};
    run.inputContract = PreprocessingInputContract{};
    DriftDetrendSettings drift;
    drift.method = DetrendMethod::linear;
    run.driftSettings = drift;
    run.provenance.recordingAnonymizedId = "QVR-AB000000";
    run.provenance.preprocessingRunName = run.name;
    return run;
}

TEST(RefreshedDataSource, ProcessedSourcesTakeTheRunsTextsRawOnesStayAsRecorded) {
    const PreprocessingRun run = savedRun();
    // The run is passed here as well, and a raw source must still ignore it.
    EXPECT_EQ(refreshedDataSource(AnalysisDataSourceSnapshot::raw(), &run),
              AnalysisDataSourceSnapshot::raw());

    const AnalysisDataSourceSnapshot recorded = AnalysisDataSourceSnapshot::processed(
        run.id, "Name when recorded", {"Preprocessed", "Legacy ASR"}, {"ASR cleaning", "High-pass 0.5 Hz"},
        {"ASR changed Fz", "Check the notch."}, {"source=old"});
    const AnalysisDataSourceSnapshot withRun = refreshedDataSource(recorded, &run);
    EXPECT_EQ(withRun.kind, AnalysisDataSourceKind::processed);
    // The recorded name survives in both label and run name, although the run is now called
    // "Current run". Steps, warnings, chips and summary below come from the run instead.
    EXPECT_EQ(withRun.label, "Name when recorded");
    EXPECT_EQ(withRun.preprocessingRunId, run.id);
    EXPECT_EQ(withRun.preprocessingRunName, "Name when recorded");
    EXPECT_EQ(withRun.preprocessingSteps, std::vector<std::string>{"Linear detrend"});
    EXPECT_EQ(withRun.preprocessingWarnings, std::vector<std::string>{"Short window"});
    EXPECT_EQ(withRun.chips, (std::vector<std::string>{"Preprocessed", "Detrended"}));
    EXPECT_EQ(withRun.provenanceSummary, preprocessingProvenanceSummary(run.provenance));

    // Without the run: its own lines with the retired methods left out; chips and summary kept.
    const AnalysisDataSourceSnapshot alone = refreshedDataSource(recorded, nullptr);
    // Filtering works line by line: "ASR cleaning" goes and the high-pass step stays. Among the
    // warnings, the removed line is made up for by one note at the end.
    EXPECT_EQ(alone.preprocessingSteps, std::vector<std::string>{"High-pass 0.5 Hz"});
    EXPECT_EQ(alone.preprocessingWarnings,
              (std::vector<std::string>{"Check the notch.", std::string(kRetiredHistoryNote)}));
    EXPECT_EQ(alone.chips, recorded.chips);
    EXPECT_EQ(alone.provenanceSummary, recorded.provenanceSummary);
}

TEST(HandoffPowerSpectrumProvenance, NoPresetAndNoExcludedWindows) {
    const Recording recording = testing::minimalRecording();
    const PowerSpectrumAnalysis psd = testing::psdAnalysis();
    AnalysisProvenance p = handoffPowerSpectrumProvenance(recording, psd);
    EXPECT_FALSE(p.parameterPresetId || p.parameterPresetName);
    EXPECT_TRUE(p.excludedWindows.empty());
    AnalysisProvenance expected = provenance::forPowerSpectrum(recording, psd, nullptr, {});
    // Taking over the id lets a single equality compare all the remaining fields.
    p.id = expected.id;  // new for every record
    EXPECT_EQ(p, expected);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
