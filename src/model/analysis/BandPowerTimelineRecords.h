#pragma once

// The results of the Band Power Timeline and Time-Frequency modules: per channel one bin per
// window position with the six band powers of that position, the recorded settings, the
// dominant band of a bin and the axis texts of a band trend chart. A saved result is never
// edited.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisChannelMetadata.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/trace/PSDUnitMetadata.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

struct BandPowerTimelineParameters {
    std::string recordingLabel;
    std::vector<std::string> selectedChannelLabels;
    double startTime = 0;
    double duration = 0;
    std::string sampleRateSummary;
    std::string montageReferenceState;
    std::string filterDownsampleState;
    // Construction defaults only; a document without these keys reads them as absent.
    std::optional<AnalysisDataSourceSnapshot> dataSource = AnalysisDataSourceSnapshot::raw();
    std::optional<PSDUnitMetadata> psdUnitMetadata = PSDUnitMetadata::legacyFallback();
    std::string segmentLengthSummary;
    std::string overlapSummary;
    std::string frequencyResolutionSummary;
    std::optional<std::string> coverageMode;  // "complete integer-sample windows"
    std::optional<std::string> coverageDescription;

    bool operator==(const BandPowerTimelineParameters&) const = default;
};

// One window position of one channel.
struct BandPowerTimelineBin {
    double startTime = 0;  // seconds on the recording's time axis
    double duration = 0;
    std::vector<PowerSpectrumBandPower> bandPowers;
    std::optional<double> peakFrequency;
    // With sampleCount the half-open sample interval of the bin; absent in older results.
    std::optional<std::int64_t> startSampleIndex;
    std::optional<std::int64_t> sampleCount;

    // "1280-512", or from the times in older results: "10.0-2.5".
    std::string id() const;
    // The valid band with the largest positive absolute power; the earlier one on a tie.
    std::optional<PowerSpectrumFrequencyBand> dominantBand() const;

    bool operator==(const BandPowerTimelineBin&) const = default;
};

struct BandPowerTimelineChannelResult {
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    double sampleRate = 0;
    std::vector<BandPowerTimelineBin> bins;  // in time order
    std::vector<std::string> warnings;
    std::optional<std::string> derivedChannelID;
    std::optional<AnalysisChannelMetadata> signalMetadata;  // absent in older results

    std::string id() const { return analysisChannelResultID(derivedChannelID, channelIndex); }

    bool operator==(const BandPowerTimelineChannelResult&) const = default;
};

// The axis texts and extent of a band trend chart.
struct BandPowerTrendAxisMetadata {
    std::string xAxisTitle;
    std::string xAxisUnit;
    double xAxisStart = 0;
    double xAxisEnd = 0;
    std::string yAxisTitle;
    std::string yAxisUnit;

    bool operator==(const BandPowerTrendAxisMetadata&) const = default;
};

struct BandPowerTimelineAnalysis {
    Uuid id;
    Uuid recordingId;
    std::string anonymizedRecordingId;
    Timestamp computedAt;
    BandPowerTimelineParameters parameters;
    std::vector<BandPowerTimelineChannelResult> channelResults;  // in analysis order
    std::vector<std::string> warnings;
    std::string disclaimer;

    // Time in minutes from 120 s of range on, else seconds; power as "Absolute power" in "µV²"
    // or "Relative power" in "%".
    BandPowerTrendAxisMetadata axisLabels(PowerSpectrumDisplayMode mode) const;

    bool operator==(const BandPowerTimelineAnalysis&) const = default;
};

void toJson(json::Json& out, const BandPowerTimelineParameters& value);
void fromJson(const json::Json& in, BandPowerTimelineParameters& value);
void toJson(json::Json& out, const BandPowerTimelineBin& value);
void fromJson(const json::Json& in, BandPowerTimelineBin& value);
void toJson(json::Json& out, const BandPowerTimelineChannelResult& value);
void fromJson(const json::Json& in, BandPowerTimelineChannelResult& value);
void toJson(json::Json& out, const BandPowerTrendAxisMetadata& value);
void fromJson(const json::Json& in, BandPowerTrendAxisMetadata& value);
void toJson(json::Json& out, const BandPowerTimelineAnalysis& value);
void fromJson(const json::Json& in, BandPowerTimelineAnalysis& value);

}  // namespace nevo
