/*
 * Builds finished analysis results by hand, so that export tests have known values without running
 * an analysis. Small functions fill one channel or one band, and psdAnalysis, timeDomainAnalysis
 * and spectrogramAnalysis put two channels, Fp1 and Fp2, together with parameters and the shared
 * disclaimer. provenanceFor adds a matching provenance record. Nothing here is computed from a
 * signal, so numbers and summary texts that describe the same thing have to be kept in step by
 * hand. The functions are inline because several test sources may include the header.
 */
#pragma once

// Small completed analyses for the export tests: a power spectrum, a time-domain result and a
// spectrogram of two channels each, with the fields their exports read filled in.

#include <string>

#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/SpectrogramRecords.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/recording/Recording.h"
#include "support/RecordingFixture.h"

namespace nevo::testing {

// One constant serves the three analyses, so a test can compare exported text with it directly.
inline constexpr const char* kExportDisclaimer =
    "EEG Nevoscan is for research, education, and signal inspection only. It is not a clinical diagnostic "
    "tool.";

// The version text equals the algorithmVersion set in psdChannel, so a band and its channel name
// the same algorithm.
inline AnalysisResultValidity validStatus() {
    return {"valid", std::nullopt, "research-integrity-2"};
}

// Absolute and relative power carry separate validity. Both default to valid, and a test can pass
// std::nullopt or another status for just one of them.
inline PowerSpectrumBandPower bandPower(
    PowerSpectrumFrequencyBand band, double absolute, double relative,
    std::optional<AnalysisResultValidity> validity = validStatus(),
    std::optional<AnalysisResultValidity> relativeValidity = validStatus()) {
    return {band, absolute, relative, std::move(validity), std::move(relativeValidity)};
}

// The two channels differ in index and label alone, so the numbers in their exported rows are the
// same.
inline PowerSpectrumChannelResult psdChannel(std::int64_t index, std::string label) {
    PowerSpectrumChannelResult c;
    c.channelIndex = index;
    c.channelLabel = std::move(label);
    c.sampleRate = 256;
    c.frequencies = {0, 0.5, 1};
    // The values include a small one and 1/3, which has no finite decimal form, so the number of
    // digits an export writes becomes visible.
    c.powerSpectralDensity = {1e-3, 2.5, 1.0 / 3};
    c.bandPowers = {bandPower(PowerSpectrumFrequencyBand::delta, 12.5, 0.25),
                    bandPower(PowerSpectrumFrequencyBand::alpha, 30, 0.6)};
    // The peak is set by hand and lies beyond the three listed frequencies, so it cannot be
    // derived from them.
    c.peakFrequency = 10;
    c.welchSegmentLengthSamples = 512;
    c.overlapSamples = 256;
    c.windowTaper = "Hann";
    c.fftLength = 512;
    // 256 Hz divided by the FFT length of 512 gives 0.5 Hz, which is also the step between the
    // listed frequencies.
    c.frequencyResolution = 0.5;
    c.originalUnit = "uV";
    c.normalizedAmplitudeUnit = "uV";
    c.unitScaleToMicrovolts = 1;
    c.actualStartTime = 0;
    c.actualEndTime = 10;
    c.firstSampleIndex = 0;
    c.algorithmVersion = "research-integrity-2";
    // 10 s at 256 Hz are 2560 samples, in line with the actual start and end times above.
    c.sampleCount = 2560;
    return c;
}

inline PowerSpectrumAnalysis psdAnalysis() {
    PowerSpectrumAnalysis a;
    a.id = fixedId(20);
    // The three analyses use the same recording id and anonymized id, so they appear to come from
    // one recording. Their own ids differ where they are set, 20 here and 21 for the time-domain
    // result.
    a.recordingId = fixedId(1);
    a.anonymizedRecordingId = "QVR-AB000000";
    a.computedAt = Timestamp::fromUnixSeconds(1'735'689'600);
    a.parameters.selectedChannelLabels = {"Fp1", "Fp2"};
    a.parameters.startTime = 2;
    a.parameters.duration = 10;
    a.parameters.sampleRateSummary = "256 Hz";
    a.parameters.montageReferenceState = "Original/reference as recorded";
    a.parameters.filterDownsampleState = "Filter off; native rate";
    a.parameters.algorithm = PowerSpectrumAlgorithm::welch;
    a.parameters.segmentStrategy = PowerSpectrumSegmentStrategy::balanced;
    // The summaries are plain text and repeat the segment length, overlap, FFT length and
    // resolution set in psdChannel. A change there has to be made here too.
    a.parameters.welchSegmentLengthSummary = "512 samples";
    a.parameters.overlapSummary = "50%";
    a.parameters.windowTaperSummary = "Hann";
    a.parameters.fftLengthSummary = "512";
    a.parameters.frequencyResolutionSummary = "0.5 Hz";
    a.channelResults = {psdChannel(0, "Fp1"), psdChannel(1, "Fp2")};
    a.disclaimer = kExportDisclaimer;
    return a;
}

// The RMS is a parameter because it is what tells the two channels' metrics apart. The other
// measures are fixed, with a peak-to-peak value of 80 that matches the extremes of -40 and 40.
inline TimeDomainChannelMetrics timeDomainChannel(std::int64_t index, std::string label, double rms) {
    TimeDomainChannelMetrics m;
    m.channelIndex = index;
    m.channelLabel = std::move(label);
    m.sampleRate = 256;
    m.sampleCount = 2560;
    m.meanAmplitude = 0.125;
    m.minimumAmplitude = -40;
    m.maximumAmplitude = 40;
    m.rmsAmplitude = rms;
    m.peakToPeakAmplitude = 80;
    // Following the RMS, the variance is 156.25 for Fp1 and 400 for Fp2.
    m.variance = rms * rms;
    m.zeroCrossingRate = 12.5;
    return m;
}

inline TimeDomainAnalysis timeDomainAnalysis() {
    TimeDomainAnalysis a;
    a.id = fixedId(21);
    a.recordingId = fixedId(1);
    a.anonymizedRecordingId = "QVR-AB000000";
    a.computedAt = Timestamp::fromUnixSeconds(1'735'689'600);
    a.parameters.recordingLabel = "QVR-AB000000";
    a.parameters.selectedChannelLabels = {"Fp1", "Fp2"};
    a.parameters.startTime = 0;
    a.parameters.duration = 10;
    a.parameters.sampleRateSummary = "256 Hz";
    a.parameters.montageReferenceState = "Original/reference as recorded";
    a.parameters.filterDownsampleState = "Filter off; native rate";
    a.channelResults = {timeDomainChannel(0, "Fp1", 12.5), timeDomainChannel(1, "Fp2", 20)};
    a.disclaimer = kExportDisclaimer;
    return a;
}

// times sets the number of rows and frequencies the number of columns. Zero times leave powerDB
// empty, and zero frequencies give empty rows.
inline SpectrogramChannelResult spectrogramChannel(std::int64_t index, std::string label, std::size_t times,
                                                   std::size_t frequencies) {
    SpectrogramChannelResult r;
    r.channelIndex = index;
    r.channelLabel = std::move(label);
    r.sampleRate = 256;
    for (std::size_t j = 0; j < times; ++j) r.times.push_back(0.5 + static_cast<double>(j));
    for (std::size_t k = 0; k < frequencies; ++k) r.frequencies.push_back(0.5 * static_cast<double>(k));
    for (std::size_t j = 0; j < times; ++j) {
        std::vector<double> row;
        // Each value encodes its position, so swapped rows and columns would be noticed: row 2,
        // column 3 holds -20 - 0.3 = -20.3. The first cell is negative zero, which some number
        // formats print with a minus sign.
        for (std::size_t k = 0; k < frequencies; ++k)
            row.push_back(-10.0 * static_cast<double>(j) - 0.1 * static_cast<double>(k));
        r.powerDB.push_back(row);
    }
    // The limits are fixed and not taken from the values. In the 3 by 4 case used below the lowest
    // value is about -20.3, well inside them.
    r.minDB = -40;
    r.maxDB = 0;
    r.segmentLengthSamples = 256;
    r.overlapSamples = 128;
    r.hopSamples = 128;
    r.algorithmVersion = "stft-integrity-2";
    return r;
}

// The numbers agree with each other and with spectrogramChannel: 256 samples less an overlap of
// 128 leave a hop of 128, and 128 / 256 Hz is 0.5 s.
inline SpectrogramChannelMetadata spectrogramMetadata(std::int64_t index, std::string label) {
    SpectrogramChannelMetadata m;
    m.channelIndex = index;
    m.channelLabel = std::move(label);
    m.sampleRate = 256;
    m.physicalDimension = "uV";
    // The two escaped bytes are a superscript two in UTF-8, so an export has to pass non-ASCII
    // text through unchanged for this unit to read back equal.
    m.normalizedPowerUnit = "uV\xC2\xB2/Hz";
    m.segmentLengthSamples = 256;
    m.nominalOverlapSamples = 128;
    m.nominalHopSamples = 128;
    m.actualHopSamples = 128;
    m.actualHopSeconds = 0.5;
    m.channelID = "channel-" + std::to_string(index);
    m.originalPhysicalDimension = "uV";
    m.unitScaleToMicrovolts = 1;
    m.actualStartTime = 0;
    m.actualEndTime = 4;
    m.firstSampleIndex = 0;
    return m;
}

inline SpectrogramAnalysis spectrogramAnalysis() {
    SpectrogramAnalysis a;
    a.recordingId = fixedId(1);
    a.anonymizedRecordingId = "QVR-AB000000";
    a.computedAt = Timestamp::fromUnixSeconds(1'735'689'600);
    // A reference, so the assignments below fill the parameters inside the analysis and not a
    // copy.
    SpectrogramParameters& p = a.parameters;
    p.recordingLabel = "QVR-AB000000";
    p.selectedChannelLabels = {"Fp1", "Fp2"};
    p.analyzedChannelLabels = {"Fp1", "Fp2"};
    p.startTime = 0;
    p.duration = 4;
    p.sampleRateSummary = "256 Hz";
    p.montageReferenceState = "Original/reference as recorded";
    p.filterDownsampleState = "Filter off; native rate";
    p.dataSource = AnalysisDataSourceSnapshot::raw();
    p.psdUnitMetadata = PSDUnitMetadata{{"uV"}, "uV\xC2\xB2/Hz", PSDUnitSource::edfPhysicalDimension, "x"};
    // The metadata entries stand in the same order and have the same indices as the channel
    // results below, so either can be used to look up the other.
    p.channelMetadata = {spectrogramMetadata(0, "Fp1"), spectrogramMetadata(1, "Fp2")};
    p.windowTaper = "Hann";
    p.segmentLengthSummary = "256 samples";
    p.requestedOverlap = "50%";
    p.nominalOverlapSummary = "128";
    p.actualHopSamplesSummary = "128";
    p.actualHopSecondsSummary = "0.5 s";
    p.timeBinSamplingNote = "every bin kept";
    p.frequencyResolutionSummary = "1 Hz";
    p.requestedMaxFrequency = 40;
    p.actualMaxFrequencySummary = "40 Hz";
    // Three times by four frequencies: rows at 0.5, 1.5 and 2.5 s, columns from 0 to 1.5 Hz.
    a.channelResults = {spectrogramChannel(0, "Fp1", 3, 4), spectrogramChannel(1, "Fp2", 3, 4)};
    a.disclaimer = kExportDisclaimer;
    return a;
}

// The kind is the one thing that varies, so the same record can go with a spectrum, a time-domain
// result or a spectrogram. The anonymized id and the raw data source match those of the analyses
// above that set them.
inline AnalysisProvenance provenanceFor(ResearchAnalysisKind kind) {
    AnalysisProvenance p;
    p.id = fixedId(30);
    p.appName = "EEG Nevoscan";
    p.appVersion = "1.0 (1)";
    p.recordingAnonymizedId = "QVR-AB000000";
    p.analysisModule = kind;
    p.dataSource = AnalysisDataSourceSnapshot::raw();
    return p;
}

}  // namespace nevo::testing
