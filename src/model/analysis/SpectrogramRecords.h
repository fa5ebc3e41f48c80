#pragma once

// A completed spectrogram: the recipe and provenance of the run with one sampling record per
// analysed channel, and one short-time Fourier grid per analysed channel. A saved result is never
// edited.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/trace/PSDUnitMetadata.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

inline constexpr std::string_view kSpectrogramIntegrityVersion = "stft-integrity-2";

struct SpectrogramChannelResult {
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    double sampleRate = 0;                     // Hz
    std::vector<double> times;                 // centre of each window, s, ascending
    std::vector<double> frequencies;           // k * fs / fftLength from 0 Hz
    std::vector<std::vector<double>> powerDB;  // one row per time, one value per frequency; >= -180 dB
    double minDB = 0;
    double maxDB = 0;  // at least minDB + 1e-6
    std::int64_t segmentLengthSamples = 0;
    std::int64_t overlapSamples = 0;  // nominal, before the time-bin cap
    std::int64_t hopSamples = 0;      // used, after the cap
    bool sparseSampling = false;      // the cap enlarged the hop
    double frequencyResolution = 0;
    double actualMaxFrequency = 0;
    std::vector<std::string> warnings;  // without the channel prefix
    std::optional<std::string> derivedChannelID;
    std::optional<std::int64_t> sampleCount;
    std::optional<double> actualSampleOriginTime;
    std::optional<std::int64_t> firstSampleIndex;
    std::optional<std::string> algorithmVersion;
    std::optional<std::int64_t> fftLength;

    // derivedChannelID, else "channel-" and the index.
    std::string id() const;

    bool operator==(const SpectrogramChannelResult&) const = default;
};

struct SpectrogramChannelMetadata {
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    double sampleRate = 0;
    std::string physicalDimension;  // trimmed
    std::string normalizedPowerUnit;
    std::int64_t segmentLengthSamples = 0;
    std::int64_t nominalOverlapSamples = 0;
    std::int64_t nominalHopSamples = 0;
    std::int64_t actualHopSamples = 0;
    double actualHopSeconds = 0;
    bool timeBinCapApplied = false;
    std::int64_t effectiveOverlapSamples = 0;
    std::int64_t gapSamples = 0;
    double gapSeconds = 0;
    double frequencyResolution = 0;
    double actualMaxFrequency = 0;
    std::optional<std::string> channelID;
    std::optional<std::string> originalPhysicalDimension;  // as stored, not trimmed
    std::optional<double> unitScaleToMicrovolts;
    std::optional<double> actualStartTime;
    std::optional<double> actualEndTime;
    std::optional<std::int64_t> firstSampleIndex;

    // From a channel result and the microvolt trace it was computed from.
    static SpectrogramChannelMetadata derive(const SpectrogramChannelResult& result,
                                             const SignalTrace& trace);

    // "fs 256 Hz; uV²/Hz; segment 512; nominal overlap 256; nominal hop 256; actual hop 256 (1 s);
    // effective overlap 256 samples; cap not applied".
    std::string windowingNote() const;

    bool operator==(const SpectrogramChannelMetadata&) const = default;
};

struct SpectrogramParameters {
    std::string recordingLabel;
    std::vector<std::string> selectedChannelLabels;
    std::vector<std::string> analyzedChannelLabels;
    double startTime = 0;
    double duration = 0;
    std::string sampleRateSummary;
    std::string montageReferenceState;
    std::string filterDownsampleState;
    AnalysisDataSourceSnapshot dataSource;
    std::optional<PSDUnitMetadata> psdUnitMetadata;
    std::vector<SpectrogramChannelMetadata> channelMetadata;
    std::string windowTaper;
    std::string segmentLengthSummary;
    std::string requestedOverlap;
    std::string nominalOverlapSummary;
    std::string actualHopSamplesSummary;
    std::string actualHopSecondsSummary;
    std::string timeBinSamplingNote;
    std::string frequencyResolutionSummary;
    double requestedMaxFrequency = 0;
    std::string actualMaxFrequencySummary;

    bool operator==(const SpectrogramParameters&) const = default;
};

struct SpectrogramAnalysis {
    Uuid recordingId;
    std::string anonymizedRecordingId;
    Timestamp computedAt;
    SpectrogramParameters parameters;
    std::vector<SpectrogramChannelResult> channelResults;
    std::vector<std::string> warnings;
    std::string disclaimer;

    bool operator==(const SpectrogramAnalysis&) const = default;
};

void toJson(json::Json& out, const SpectrogramChannelResult& value);
void fromJson(const json::Json& in, SpectrogramChannelResult& value);
void toJson(json::Json& out, const SpectrogramChannelMetadata& value);
void fromJson(const json::Json& in, SpectrogramChannelMetadata& value);
void toJson(json::Json& out, const SpectrogramParameters& value);
void fromJson(const json::Json& in, SpectrogramParameters& value);
void toJson(json::Json& out, const SpectrogramAnalysis& value);
void fromJson(const json::Json& in, SpectrogramAnalysis& value);

}  // namespace nevo
