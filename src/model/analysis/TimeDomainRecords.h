#pragma once

// The result of the Time-Domain Signal Metrics module: per channel the count, mean, extremes,
// RMS, range, variance and zero-crossing rate of the analysed window, two inspection indicators
// and warnings. A saved result is never edited.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisChannelMetadata.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

struct TimeDomainAnalysisParameters {
    std::string recordingLabel;
    std::vector<std::string> selectedChannelLabels;
    double startTime = 0;
    double duration = 0;
    std::string sampleRateSummary;
    std::string montageReferenceState;
    std::string filterDownsampleState;
    // Construction default only; a document without the key reads it as absent.
    std::optional<AnalysisDataSourceSnapshot> dataSource = AnalysisDataSourceSnapshot::raw();

    bool operator==(const TimeDomainAnalysisParameters&) const = default;
};

// Amplitudes in the unit of the analysed samples (microvolts for voltage channels).
struct TimeDomainChannelMetrics {
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    double sampleRate = 0;
    std::int64_t sampleCount = 0;
    double meanAmplitude = 0;
    double minimumAmplitude = 0;
    double maximumAmplitude = 0;
    double rmsAmplitude = 0;
    double peakToPeakAmplitude = 0;  // maximum - minimum
    double variance = 0;             // divided by the sample count
    double zeroCrossingRate = 0;     // per second
    std::optional<double> lineNoiseEstimate;
    bool isFlatlineLikely = false;  // shown as "Flatline indicator"
    bool isClippingLikely = false;  // shown as "Clipping indicator"
    std::vector<std::string> warnings;
    std::optional<std::string> derivedChannelID;
    std::optional<AnalysisChannelMetadata> signalMetadata;  // absent in older results

    std::string id() const { return analysisChannelResultID(derivedChannelID, channelIndex); }

    bool operator==(const TimeDomainChannelMetrics&) const = default;
};

struct TimeDomainAnalysis {
    Uuid id;
    Uuid recordingId;
    std::string anonymizedRecordingId;
    Timestamp computedAt;
    TimeDomainAnalysisParameters parameters;
    std::vector<TimeDomainChannelMetrics> channelResults;  // in analysis order
    std::vector<std::string> warnings;
    std::string disclaimer;

    bool operator==(const TimeDomainAnalysis&) const = default;
};

void toJson(json::Json& out, const TimeDomainAnalysisParameters& value);
void fromJson(const json::Json& in, TimeDomainAnalysisParameters& value);
void toJson(json::Json& out, const TimeDomainChannelMetrics& value);
void fromJson(const json::Json& in, TimeDomainChannelMetrics& value);
void toJson(json::Json& out, const TimeDomainAnalysis& value);
void fromJson(const json::Json& in, TimeDomainAnalysis& value);

}  // namespace nevo
