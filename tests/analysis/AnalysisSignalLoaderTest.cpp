/*
 * Runs the signal loader on a small EDF file written to disk and checks the traces, warnings and
 * errors it produces. Raw tests go through the fixture's raw() or rawError(). Tests of a processed
 * source build a run, freeze its input channels in inputContract, derive a snapshot with
 * processedDataSource and hand the loader both, since snapshot and run have to agree. The contract
 * must be set before the snapshot is derived from the run.
 */
#include <gtest/gtest.h>

#include "analysis/AnalysisDataSources.h"
#include "analysis/AnalysisSignalLoader.h"
#include "analysis/AnalysisFixtures.h"
#include "model/trace/ScientificSignalError.h"
#include "signal/InputContract.h"

namespace nevo {
namespace {

namespace loader = AnalysisSignalLoader;
using Code = ScientificSignalError::Code;

// GoogleTest builds a new fixture for each test, so every test has its own folder and file.
class AnalysisSignalLoaderTest : public ::testing::Test {
protected:
    // Must be declared before rec: members are initialized in this order, and rec writes its file
    // into this folder.
    files::ScopedTempDirectory dir{"loader"};
    testing::WrittenRecording rec = testing::writeRecording(dir, testing::analysisEdf());

    // Loads from the raw source with no run. The default window starts at 2 s and lasts 3 s, which
    // at 64 samples per second is samples 128 to 319.
    loader::LoadedWindow raw(const std::vector<std::int64_t>& channels, double start = 2, double duration = 3,
                             const std::optional<MontagePreset>& montage = std::nullopt,
                             const FilterSettings& viewer = FilterSettings::defaults,
                             const CancellationToken& cancel = {}) {
        return loader::loadWindow(rec.recording, rec.file, rec.header, channels, start, duration, montage,
                                  viewer, AnalysisDataSourceSnapshot::raw(), nullptr, cancel);
    }

    // Returns the signal error a raw load ends in, so that a test can look at its code, detail and
    // channel. Exceptions of other types pass through and fail the test.
    ScientificSignalError rawError(const std::vector<std::int64_t>& channels, double start = 2,
                                   const std::optional<MontagePreset>& montage = std::nullopt) {
        try {
            raw(channels, start, 3, montage);
        } catch (const ScientificSignalError& e) {
            return e;
        }
        // Marks the test as failed but lets it go on; the error returned next merely satisfies the
        // return type.
        ADD_FAILURE() << "no error";
        return ScientificSignalError::legacyRecipe();
    }
};

// Channels are asked for as 2, 1, 0 but come back in recording order, and Pleth, measured in %, is
// named in a warning instead of failing the load. The viewer's notch is not applied: the effective
// settings stay at the defaults and a note says so. With default viewer settings and a voltage
// channel there are no warnings.
TEST_F(AnalysisSignalLoaderTest, RawReadsVoltageChannelsInMicrovoltsAndNamesTheRest) {
    FilterSettings notch = FilterSettings::defaults;
    notch.setNotchHz(50);
    const loader::LoadedWindow w = raw({2, 1, 0}, 2, 3, std::nullopt, notch);
    ASSERT_EQ(w.traces.size(), 2U);
    std::vector<std::string> labels;
    for (const auto& t : w.traces) {
        labels.push_back(t.label);
        EXPECT_EQ(t.unit, "uV");
        // 3 s at 64 samples per second gives 192 samples, and the start at 2 s gives first index
        // 128.
        EXPECT_EQ(t.samples.size(), 192U);
        EXPECT_EQ(t.firstSampleIndex, 128);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Fp1", "ECG"}));
    // ECG is stored in mV, so its samples are multiplied by 1000 to reach microvolts.
    EXPECT_EQ(w.traces[1].unitScaleToMicrovolts, 1000.0);
    EXPECT_EQ(w.warnings, (std::vector<std::string>{
                              std::string(loader::kDisplayPreviewNote),
                              "Not analyzed: Pleth (%). Analyses use only channels measured in V, mV or "
                              "\u00b5V; the Viewer still shows these channels as recorded."}));
    EXPECT_EQ(w.effectiveFilterSettings, FilterSettings::defaults);
    EXPECT_EQ(w.dataSource, AnalysisDataSourceSnapshot::raw());
    EXPECT_TRUE(raw({0}).warnings.empty());
}

TEST_F(AnalysisSignalLoaderTest, RawRefusals) {
    // When no requested channel is a voltage, the warning of the mixed case becomes an error that
    // names the channels.
    const ScientificSignalError noVoltage = rawError({2});
    EXPECT_EQ(noVoltage.code(), Code::noVoltageChannels);
    EXPECT_EQ(noVoltage.detail(), "Pleth (%)");

    // Annotation channels are not unit-excluded: nothing is read and nothing comes back.
    const std::string nothing = "no valid output samples; check montage references and sample grids";
    EXPECT_EQ(rawError({3}).detail(), nothing);
    EXPECT_EQ(rawError({3}).code(), Code::missingInput);
    // A window after the recorded end yields no samples: an error, never an empty window.
    EXPECT_EQ(rawError({0}, 100).detail(), nothing);

    // Pleth is the reference here. A requested channel in % can be left out, but a reference
    // cannot, because the other traces would then be wrong, so the window is refused.
    MontagePreset referential;
    referential.mode = MontageMode::referential;
    referential.referenceChannelIndex = 2;
    const ScientificSignalError unit = rawError({0, 2}, 2, referential);
    EXPECT_EQ(unit.code(), Code::unsupportedUnit);
    EXPECT_EQ(unit.channel(), "Pleth");

    // A calibration that takes a recorded value past the largest double: the read sample is
    // infinite and the window refused.
    EDFHeader overflowing = rec.header;
    overflowing.channels[0].physicalMin = 0;
    overflowing.channels[0].physicalMax = 1e305;
    overflowing.channels[0].digitalMin = 0;
    overflowing.channels[0].digitalMax = 1;
    try {
        loader::loadWindow(rec.recording, rec.file, overflowing, {0}, 2, 3, std::nullopt,
                           FilterSettings::defaults, AnalysisDataSourceSnapshot::raw(), nullptr);
        ADD_FAILURE() << "an infinite sample passed";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.detail(), "non-finite sample in Fp1");
    }

    // Cancelling before the call makes the outcome certain: the load ends in CancelledError, not
    // in a signal error or a partial window.
    CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW(raw({0}, 2, 3, std::nullopt, FilterSettings::defaults, cancelled.token()), CancelledError);
}

// The snapshot says raw but still carries a run id, and a run is passed as well. The snapshot's
// kind decides, and the window reports the plain raw source.
TEST_F(AnalysisSignalLoaderTest, ARawSnapshotWithARunStillReadsRaw) {
    PreprocessingRun run;
    run.recordingId = rec.recording.id;
    AnalysisDataSourceSnapshot stale = AnalysisDataSourceSnapshot::raw();
    stale.preprocessingRunId = run.id;
    const auto w = loader::loadWindow(rec.recording, rec.file, rec.header, {0}, 0, 1, std::nullopt,
                                      FilterSettings::defaults, stale, &run);
    EXPECT_EQ(w.dataSource, AnalysisDataSourceSnapshot::raw());
    EXPECT_EQ(w.traces.size(), 1U);
}

TEST_F(AnalysisSignalLoaderTest, AProcessedSourceNeverFallsBackToRaw) {
    PreprocessingRun run;
    run.recordingId = rec.recording.id;
    run.name = "Prepared";
    // Freezes channels 0 and 1 as the run's inputs; channel 2 is left out for the refusal further
    // down.
    run.inputContract = fixedReferenceInputContract({0, 1}, {}, std::nullopt, rec.recording, {});
    const AnalysisDataSourceSnapshot source = processedDataSource(run);
    PreprocessingRun foreign = run;
    foreign.recordingId = testing::fixedId(77);
    AnalysisDataSourceSnapshot noRunID = source;
    noRunID.preprocessingRunId.reset();

    using Resolution = AnalysisDataSourceResolutionError::Code;
    // Gives the code of a resolution error, or no value when the load succeeds. Signal errors are
    // not caught here and reach the caller, which the excluded channel case below relies on.
    auto resolution = [&](const AnalysisDataSourceSnapshot& s, const PreprocessingRun* r,
                          std::vector<std::int64_t> channels = {0}) -> std::optional<Resolution> {
        try {
            loader::loadWindow(rec.recording, rec.file, rec.header, channels, 0, 1, std::nullopt,
                               FilterSettings::defaults, s, r);
        } catch (const AnalysisDataSourceResolutionError& e) {
            return e.code();
        }
        return std::nullopt;
    };
    // A missing run, a run of another recording and a snapshot without a run id end in the same
    // code.
    EXPECT_EQ(resolution(source, nullptr), Resolution::missingPreprocessingRun);
    EXPECT_EQ(resolution(source, &foreign), Resolution::missingPreprocessingRun);
    EXPECT_EQ(resolution(noRunID, &run), Resolution::missingPreprocessingRun);
    EXPECT_EQ(AnalysisDataSourceResolutionError(Resolution::missingPreprocessingRun).what(),
              std::string("The selected Saved Preprocessing Run is unavailable or no longer belongs to this "
                          "recording. Choose an existing run; Original Raw Data was not substituted."));
    try {
        // The run itself resolves, but channel 2 is not among its frozen channels. The whole
        // request is refused, although channel 0 could have been served.
        resolution(source, &run, {0, 2});
        ADD_FAILURE();
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.detail(), "an output was excluded from this frozen run");
    }
    // The unchanged source and run load without error, which shows that the failures above come
    // from the one thing altered in each.
    EXPECT_EQ(resolution(source, &run), std::nullopt);
}

TEST_F(AnalysisSignalLoaderTest, AProcessedSourceIsTheRunReplayedOnItsInputs) {
    PreprocessingReferenceSettings average;
    average.method = PreprocessingReferenceMethod::commonAverage;
    PreprocessingRun run;
    run.recordingId = rec.recording.id;
    run.name = "Average";
    run.referenceSettings = average;
    run.warnings = {"Saved from a review."};
    // Both channels are inputs, so the common average is taken over Fp1 and ECG whichever output
    // is requested.
    run.inputContract = fixedReferenceInputContract({0, 1}, {}, average, rec.recording, {});
    const AnalysisDataSourceSnapshot source = processedDataSource(run);
    FilterSettings notch = FilterSettings::defaults;
    notch.setNotchHz(50);

    const auto w =
        loader::loadWindow(rec.recording, rec.file, rec.header, {1}, 2, 3, std::nullopt, notch, source, &run);
    ASSERT_EQ(w.traces.size(), 1U);
    EXPECT_EQ(w.traces[0].label, "ECG-Avg");
    EXPECT_EQ(w.dataSource, source);
    // The viewer's notch has no effect on a replayed run either, so the effective filter is the
    // pass-through one. The warnings keep a fixed order: the run's saved ones, the re-reference
    // caution, then the display note.
    EXPECT_EQ(w.effectiveFilterSettings, loader::passThroughFilter());
    EXPECT_EQ(w.warnings,
              (std::vector<std::string>{"Saved from a review.",
                                        "Re-reference can change PSD, band power, connectivity, and "
                                        "scalp topography.",
                                        std::string(loader::kDisplayPreviewNote)}));
    // The average of both inputs in microvolts, though only ECG was asked for.
    const auto both = raw({0, 1});
    // With Fp1 at 100 and ECG at 300 the average is 200 and the output 100. Had the loader read
    // just the requested ECG, the average would equal ECG and the output would be zero. Both
    // windows start at 2 s, so equal positions are the same instant; the step of 17 compares 12 of
    // the 192 samples.
    for (std::size_t i = 0; i < w.traces[0].samples.size(); i += 17)
        EXPECT_NEAR(w.traces[0].samples[i],
                    both.traces[1].samples[i] - (both.traces[0].samples[i] + both.traces[1].samples[i]) / 2,
                    1e-9);
    // No output asked for: the inputs are read and replayed, nothing is returned and nothing fails.
    EXPECT_TRUE(loader::loadWindow(rec.recording, rec.file, rec.header, {}, 2, 3, std::nullopt,
                                   FilterSettings::defaults, source, &run)
                    .traces.empty());
}

// A Raw window is refused when a sample is not finite, so it vouches for its samples; a replayed
// run's outputs come from its steps, which the loader does not look over.
TEST_F(AnalysisSignalLoaderTest, OnlyARawWindowVouchesForItsSamples) {
    EXPECT_TRUE(raw({0, 1}).samplesChecked);
    // The check still counts when a montage derives the traces from the raw samples.
    MontagePreset average;
    average.mode = MontageMode::averageReference;
    EXPECT_TRUE(raw({0, 1}, 2, 3, average).samplesChecked);

    // The run sets no reference, yet its window is not marked as checked: the flag follows the
    // kind of source, not the values found. Code that needs finite samples must test them itself
    // when the flag is false.
    PreprocessingRun run;
    run.recordingId = rec.recording.id;
    run.inputContract = fixedReferenceInputContract({0, 1}, {}, std::nullopt, rec.recording, {});
    const auto replayed = loader::loadWindow(rec.recording, rec.file, rec.header, {0}, 2, 3, std::nullopt,
                                             FilterSettings::defaults, processedDataSource(run), &run);
    ASSERT_EQ(replayed.traces.size(), 1U);
    EXPECT_FALSE(replayed.samplesChecked);
}

}  // namespace
}  // namespace nevo
