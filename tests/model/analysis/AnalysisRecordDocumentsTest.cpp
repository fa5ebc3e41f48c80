// Stored forms written out by hand with every key of the record: reading one and writing it
// again must give the same object, so a key spelled wrongly in the coder shows up here even
// when reader and writer agree with each other.

#include <gtest/gtest.h>

#include <string>

#include "base/json/Json.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/analysis/TimeDomainRecords.h"

using namespace nevo;
using json::Json;

namespace {

// Every string that names a record by id is spelled in upper case here and below, because ids are
// written back in upper case and the comparison would otherwise fail on letter case alone.
const char* kSource = R"({"kind": "Processed", "label": "Run A", "chips": ["Preprocessed", "Filtered"],
  "preprocessingRunId": "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D", "preprocessingRunName": "Run A",
  "preprocessingSteps": ["Linear detrend"], "preprocessingWarnings": ["Short recording"],
  "provenanceSummary": ["recording=SUBJ-1"]})";

const char* kUnits = R"({"originalPhysicalDimensions": ["uV"], "normalizedUnitLabel": "uV²/Hz",
  "unitSource": "edf_physical_dimension", "explanation": "From the EDF header."})";

// The numbers fit together: at 256 samples per second, a start at 10 s gives first sample 2560,
// and the 2 s up to 12 give 512 samples. The coder does not recompute them, so only the key names
// and values matter to the comparison.
const char* kMetadata = R"({"channelID": "channel-2", "channelIndex": 2, "originalUnit": "mV",
  "normalizedAmplitudeUnit": "uV", "unitScaleToMicrovolts": 1000, "sampleRate": 256, "actualStartTime": 10,
  "actualEndTime": 12, "firstSampleIndex": 2560, "sampleCount": 512, "algorithmVersion": "time-domain-integrity-2"})";

// The absolute power is null while the relative power keeps a number. The writer has to put the
// null back under its key, since leaving the key out would give a different document.
const char* kBandPower = R"({"band": "alpha", "absolutePower": null, "relativePower": 0.25,
  "validity": {"status": "unavailable", "reason": "No frequency bins in this band.", "algorithmVersion": "research-integrity-2"}})";

// Fills the shared fragments into a template, so that a document consisting of just "$SOURCE"
// becomes the whole source object. It works on its own copy of the text, and text without
// placeholders comes back unchanged.
std::string substitute(std::string text) {
    // Placeholders are filled in this order, so a fragment could itself hold one that comes later
    // in the list, but one from earlier in the list would stay unfilled and break the parse.
    const std::pair<const char*, const char*> parts[] = {
        {"$SOURCE", kSource}, {"$UNITS", kUnits}, {"$METADATA", kMetadata}, {"$BANDPOWER", kBandPower}};
    // The search starts again from the front after each replacement until the name is gone. A
    // fragment that contained its own placeholder would therefore never let this loop end.
    for (const auto& [name, value] : parts)
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name))
            text.replace(at, std::string(name).size(), value);
    return text;
}

// Reads the text into a T and writes it back. A misspelled required key makes the decode throw,
// while a misspelled optional key reads as absent and is then left out on writing, so the two
// documents differ. That second case is only caught if the text holds the optional key, so a new
// optional field needs its key added to the document below.
template <class T>
void expectSameDocument(const char* text) {
    const Json document = Json::parse(substitute(text));
    const T value = json::decode<T>(document);
    // Parsed documents are compared, not text, so the layout of the literals doesn't matter. Whole
    // numbers such as a duration of 30 go through a double on the way and must still compare
    // equal. A failure prints the template with its placeholders, not the expanded text.
    EXPECT_EQ(json::encode(value), document) << text;
}

}  // namespace

TEST(AnalysisRecordDocuments, EveryKeyIsReadAndWrittenUnderItsName) {
    expectSameDocument<AnalysisDataSourceSnapshot>("$SOURCE");
    expectSameDocument<AnalysisChannelMetadata>("$METADATA");
    expectSameDocument<PowerSpectrumBandPower>("$BANDPOWER");

    // Checked by itself, because the whole analysis below has an empty list of channel results and
    // would not reach these keys.
    expectSameDocument<PowerSpectrumChannelResult>(
        R"({"channelIndex": 3, "channelLabel": "Cz", "sampleRate": 256,
      "frequencies": [0, 0.5], "powerSpectralDensity": [1.5, 0.75], "bandPowers": [$BANDPOWER],
      "peakFrequency": 0.5, "welchSegmentLengthSamples": 512, "overlapSamples": 256, "windowTaper": "Hann",
      "fftLength": 512, "frequencyResolution": 0.5, "warnings": ["w"], "originalUnit": "mV",
      "normalizedAmplitudeUnit": "uV", "unitScaleToMicrovolts": 1000, "actualStartTime": 10, "actualEndTime": 12,
      "firstSampleIndex": 2560, "derivedChannelID": "avg-Cz", "algorithmVersion": "native-hann-fft-psd/2",
      "sampleCount": 512})");

    // The parameters are the point here: they nest both the source and the unit fragment, so a
    // wrong key inside either of them also fails at this level.
    expectSameDocument<PowerSpectrumAnalysis>(R"({"id": "11111111-2222-4333-8444-555555555555",
      "recordingId": "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE", "anonymizedRecordingId": "SUBJ-1",
      "computedAt": "2025-01-31T09:05:00Z",
      "parameters": {"selectedChannelLabels": ["Cz"], "startTime": 10, "duration": 300,
        "sampleRateSummary": "256 Hz", "montageReferenceState": "Original", "filterDownsampleState": "Raw",
        "dataSource": $SOURCE, "psdUnitMetadata": $UNITS, "algorithm": "Welch PSD",
        "segmentStrategy": "Balanced averaging", "welchSegmentLengthSummary": "2 s", "overlapSummary": "50%",
        "windowTaperSummary": "Hann", "fftLengthSummary": "512", "frequencyResolutionSummary": "0.5 Hz"},
      "channelResults": [], "warnings": [], "disclaimer": "Research use only."})");

    // The metrics are consistent with each other: 95.5 minus -80 is the peak-to-peak 175.5, and
    // 21.25 squared less 0.5 squared is the variance 451.3125. Nothing in the round trip derives
    // one from another. The two flags differ, so a writer that mixed them up would be noticed.
    expectSameDocument<TimeDomainAnalysis>(R"({"id": "11111111-2222-4333-8444-555555555555",
      "recordingId": "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE", "anonymizedRecordingId": "SUBJ-1",
      "computedAt": "2025-01-31T09:05:00Z",
      "parameters": {"recordingLabel": "SUBJ-1", "selectedChannelLabels": ["Cz"], "startTime": 0, "duration": 30,
        "sampleRateSummary": "256 Hz", "montageReferenceState": "Original", "filterDownsampleState": "Raw",
        "dataSource": $SOURCE},
      "channelResults": [{"channelIndex": 2, "channelLabel": "Cz", "sampleRate": 256, "sampleCount": 7680,
        "meanAmplitude": -0.5, "minimumAmplitude": -80, "maximumAmplitude": 95.5, "rmsAmplitude": 21.25,
        "peakToPeakAmplitude": 175.5, "variance": 451.3125, "zeroCrossingRate": 11.5, "lineNoiseEstimate": 0.25,
        "isFlatlineLikely": false, "isClippingLikely": true, "warnings": [], "derivedChannelID": "avg-Cz",
        "signalMetadata": $METADATA}],
      "warnings": ["w"], "disclaimer": "Research use only."})");

    // The single bin holds all its optional keys. Its startSampleIndex is 0, which must be written
    // as a present value and not be taken for an absent one.
    expectSameDocument<BandPowerTimelineAnalysis>(R"({"id": "11111111-2222-4333-8444-555555555555",
      "recordingId": "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE", "anonymizedRecordingId": "SUBJ-1",
      "computedAt": "2025-01-31T09:05:00Z",
      "parameters": {"recordingLabel": "SUBJ-1", "selectedChannelLabels": ["Cz"], "startTime": 0, "duration": 600,
        "sampleRateSummary": "256 Hz", "montageReferenceState": "Original", "filterDownsampleState": "Raw",
        "dataSource": $SOURCE, "psdUnitMetadata": $UNITS, "segmentLengthSummary": "2 s", "overlapSummary": "50%",
        "frequencyResolutionSummary": "0.5 Hz", "coverageMode": "complete integer-sample windows",
        "coverageDescription": "Whole windows only."},
      "channelResults": [{"channelIndex": 1, "channelLabel": "Cz", "sampleRate": 256,
        "bins": [{"startTime": 0, "duration": 2, "bandPowers": [$BANDPOWER], "peakFrequency": 10,
                  "startSampleIndex": 0, "sampleCount": 512}],
        "warnings": [], "derivedChannelID": "avg-Cz", "signalMetadata": $METADATA}],
      "warnings": [], "disclaimer": "Research use only."})");

    expectSameDocument<BandPowerTrendAxisMetadata>(
        R"({"xAxisTitle": "Time", "xAxisUnit": "min", "xAxisStart": 0,
      "xAxisEnd": 10, "yAxisTitle": "Absolute power", "yAxisUnit": "µV²"})");

    // The fit range says usesKneeModel while the algorithm text says no-knee, and both must come
    // back as stored, as the coder does not reconcile them. The fit point holds 2 less 2.125, a
    // residual of -0.125.
    expectSameDocument<AperiodicSpectralSlopeAnalysis>(R"({"id": "11111111-2222-4333-8444-555555555555",
      "recordingId": "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE", "anonymizedRecordingId": "SUBJ-1",
      "computedAt": "2025-01-31T09:05:00Z",
      "parameters": {"recordingLabel": "SUBJ-1", "selectedChannelLabels": ["O1"], "startTime": 0, "duration": 120,
        "sampleRateSummary": "256 Hz", "montageReferenceState": "Original", "filterDownsampleState": "Raw",
        "dataSource": $SOURCE, "psdUnitMetadata": $UNITS,
        "algorithm": "Welch PSD + no-knee log-log linear aperiodic fit", "overlapSummary": "50%",
        "windowTaperSummary": "Hann", "fftLengthSummary": "1024", "frequencyResolutionSummary": "0.25 Hz",
        "fitRange": {"lowerHz": 2, "upperHz": 40, "usesKneeModel": true}},
      "channelResults": [{"channelIndex": 5, "channelLabel": "O1", "slope": -1.25, "spectralExponent": 1.25,
        "offset": 2.5, "knee": 7.5, "rSquared": 0.875, "rmse": 0.0625,
        "fitPoints": [{"frequency": 2, "logPSD": 2, "fittedLogPSD": 2.125, "residual": -0.125}],
        "residualPeaks": [{"frequency": 10, "amplitude": 0.25}], "warnings": [], "derivedChannelID": "O1-Ref",
        "signalMetadata": $METADATA}],
      "warnings": [], "disclaimer": "Research use only."})");

    // The creation and update times differ, so a reader and a writer that disagree about which is
    // which give a different document.
    expectSameDocument<AnalysisParameterPreset>(R"({"id": "11111111-2222-4333-8444-555555555555",
      "name": "Alpha focus", "supportedAnalysisKinds": ["Power Spectral Analysis", "Band Power Timeline"],
      "algorithm": "FFT", "overlap": "25%", "windowPresetName": "10 minutes", "displayMode": "Relative",
      "welchSegmentLengthSamples": 1024, "fftLengthSamples": 2048, "windowTaper": "Hann",
      "selectedBandNames": ["Alpha"], "chartPreference": "Compact research charts",
      "createdAt": "2025-01-31T09:05:00Z", "updatedAt": "2025-02-01T10:00:00Z"})");

    // The note is an empty string, which has to be written back as an empty string and not dropped
    // as if there were no note.
    expectSameDocument<ExcludedAnalysisWindow>(R"({"id": "11111111-2222-4333-8444-555555555555",
      "recordingId": "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE", "title": "Movement", "note": "",
      "startTime": 10, "duration": 5, "createdAt": "2025-01-31T09:05:00Z", "updatedAt": "2025-01-31T09:05:00Z"})");
}
