/*
 * Checks how the provenance attached to exported analyses is put together. Small text helpers
 * supply the hash, version and band strings, a lookup fingerprints a validation report on disk,
 * and one builder per kind of analysis combines a recording with its results. The builders turn
 * numbers into display text, so the expectations compare finished strings. The fingerprint test
 * switches the working directory of the whole process and has to put it back.
 */
#include "export/handoff/AnalysisProvenanceBuilders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "support/RecordingFixture.h"

namespace nevo::provenance {
namespace {

namespace fs = std::filesystem;

// The hash of "a" returns in the fingerprint test, where a report holding that single letter must
// give the same digits. Version text is the version followed by the build in brackets.
TEST(ProvenanceTexts, FingerprintVersionAndBands) {
    EXPECT_EQ(fnv1a64Hex("a"), "af63dc4c8601ec8c");
    EXPECT_EQ(fnv1a64Hex(""), "cbf29ce484222325");
    EXPECT_EQ(appVersionString(), "1.2.0 (1)");
    EXPECT_EQ(appVersionString("2.3", "57"), "2.3 (57)");
    EXPECT_EQ(bandDefinitionTexts().front(), "Infraslow: 0.016-0.1 Hz");
    EXPECT_EQ(bandDefinitionTexts().back(), "Gamma: 30-80 Hz");
}

// The report is read from the application's data folder only: never from the working directory,
// never through a link, never past the size cap.
TEST(ValidationFingerprint, ReadsOnlyARegularFileOfTheAppDataFolder) {
    const files::ScopedTempDirectory appData("appdata");
    const files::ScopedTempDirectory elsewhere("cwd");
    // No data folder and a folder without a report both give the default value instead of an
    // error.
    EXPECT_EQ(psdReferenceValidationFingerprint(std::nullopt), ValidationFingerprint{});
    EXPECT_EQ(psdReferenceValidationFingerprint(appData.path()), ValidationFingerprint{});

    // A readable report waits at the same relative path under the working directory, so a lookup
    // that fell back to a relative path would find it and fail the comparison.
    fs::create_directories(elsewhere.path() / "DerivedValidationReports");
    files::writeAtomically(elsewhere.path() / kValidationReportPath, "a");
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.path());
    EXPECT_EQ(psdReferenceValidationFingerprint(appData.path()), ValidationFingerprint{});
    // The checks above are EXPECTs, so a mismatch still reaches this line and later tests don't
    // inherit the changed directory.
    fs::current_path(before);

    fs::create_directories(appData.path() / "DerivedValidationReports");
    // The link points at a readable report, so the empty result comes from refusing the link and
    // not from a missing target.
    fs::create_symlink(elsewhere.path() / kValidationReportPath, appData.path() / kValidationReportPath);
    EXPECT_EQ(psdReferenceValidationFingerprint(appData.path()), ValidationFingerprint{});
    // The link must go first, so that the next write leaves a regular file at this path.
    fs::remove(appData.path() / kValidationReportPath);

    files::writeAtomically(appData.path() / kValidationReportPath, "a");
    const ValidationFingerprint found = psdReferenceValidationFingerprint(appData.path());
    EXPECT_EQ(found.fingerprint, "af63dc4c8601ec8c");
    EXPECT_TRUE(found.timestamp.has_value());

    // The file accepted a moment ago grows to one byte over the cap; size is the reason it is now
    // refused.
    fs::resize_file(appData.path() / kValidationReportPath, kValidationReportMaxBytes + 1);
    EXPECT_EQ(psdReferenceValidationFingerprint(appData.path()), ValidationFingerprint{});
}

TEST(ProvenanceBuilders, PowerSpectrumWithoutSourceIsRawAndCarriesTheCommonFields) {
    PowerSpectrumAnalysis psd;
    // Cleared explicitly so the raw fallback is tested whatever the parameters' default is.
    psd.parameters.dataSource.reset();
    psd.parameters.selectedChannelLabels = {"Fp1"};
    psd.parameters.welchSegmentLengthSummary = "512 samples";
    psd.disclaimer = "d";
    psd.computedAt = Timestamp::fromUnixSeconds(1'700'000'000);
    AnalysisParameterPreset preset;
    preset.name = "Preset A";
    const AnalysisProvenance p = forPowerSpectrum(testing::minimalRecording(), psd, &preset, {});
    EXPECT_EQ(p.appName, "EEG Nevoscan");
    EXPECT_EQ(p.recordingAnonymizedId, "QVR-AB000000");
    EXPECT_EQ(p.algorithm, "Welch PSD");
    EXPECT_EQ(p.welchSegmentLength, "512 samples");
    EXPECT_EQ(p.dataSource->label, "Raw recording");
    EXPECT_FALSE(p.preprocessingRunId.has_value());
    EXPECT_EQ(p.preprocessingSteps, std::vector<std::string>{});
    EXPECT_EQ(p.parameterPresetName, "Preset A");
    // The creation time comes from the analysis, not from the clock at export.
    EXPECT_EQ(p.createdAt, psd.computedAt);
    EXPECT_FALSE(p.validationSummaryHash.has_value());
    EXPECT_EQ(p.infraslowWarning, kInfraslowWarning);
}

// The span runs from the earliest start to the latest end: windows 100-130 and 10-40 give start 10
// and duration 130 - 10 = 120. The gap between them counts, so the result is not the 60 seconds of
// summed durations.
TEST(ProvenanceBuilders, ChannelGroupSpansItsWindowsAndSortsItsLabels) {
    RegionalBandPowerAnalysis analysis;
    analysis.parameters.windows.resize(2);
    analysis.parameters.windows[0].startTime = 100;
    analysis.parameters.windows[0].duration = 30;
    analysis.parameters.windows[1].startTime = 10;
    analysis.parameters.windows[1].duration = 30;
    for (const char* label : {"T7", "C3", "C3", "F3"}) {
        RegionalBandPowerChannelValue v;
        v.channelLabel = label;
        analysis.channelValues.push_back(v);
    }
    const AnalysisProvenance p = forRegionalBandPower(testing::minimalRecording(), analysis, nullptr, {});
    EXPECT_EQ(p.startTime, 10);
    EXPECT_EQ(p.duration, 120);
    EXPECT_EQ(p.selectedChannels, (std::vector<std::string>{"C3", "F3", "T7"}));
    EXPECT_EQ(p.welchSegmentLength, "Auto from selected window");
    // Without windows there is no earliest or latest time, and the duration falls back to 0.
    analysis.parameters.windows.clear();
    EXPECT_EQ(forRegionalBandPower(testing::minimalRecording(), analysis, nullptr, {}).duration, 0);
}

// Seconds are samples divided by the rate: 512 / 256 = 2 s for the window and 256 / 256 = 1 s for
// the hop. The overlap is the share of the window not hopped over, (512 - 256) / 512 = 50%.
TEST(ProvenanceBuilders, RecordingOverviewTextsInSamplesAndSeconds) {
    RecordingOverviewAnalysis overview;
    overview.parameters.sampleRate = 256;
    overview.parameters.windowSamples = 512;
    overview.parameters.hopSamples = 256;
    overview.parameters.fftLength = 512;
    const AnalysisProvenance p = forRecordingOverview(testing::minimalRecording(), overview, {});
    EXPECT_EQ(p.welchSegmentLength, "512 samples (2 s)");
    EXPECT_EQ(p.overlap, "50% (hop 256 samples, 1 s); windows never cross a gap");
    EXPECT_EQ(p.fftLength, "512 samples");
    EXPECT_EQ(p.frequencyResolution, "0 Hz; 0 to 0 Hz");
    EXPECT_FALSE(p.parameterPresetId.has_value());
    // A zero rate cannot be divided by; the sample count stays and the seconds read 0.
    overview.parameters.sampleRate = 0;
    EXPECT_EQ(forRecordingOverview(testing::minimalRecording(), overview, {}).welchSegmentLength,
              "512 samples (0 s)");
}

TEST(ProvenanceBuilders, TimeDomainSaysWhatDoesNotApply) {
    TimeDomainAnalysis analysis;
    const AnalysisProvenance p = forTimeDomain(testing::minimalRecording(), analysis, nullptr, {});
    EXPECT_EQ(p.algorithm, "Time-domain signal metrics");
    EXPECT_EQ(p.fftLength, "Not applicable");
    EXPECT_EQ(p.bandDefinitions, bandDefinitionTexts());
}

}  // namespace
}  // namespace nevo::provenance
