#pragma once

// The completed channel-group band-power comparison: for one recording, the band power of every
// member channel of every group in every analysis window, each group's summary per window and
// band, the comparisons of later windows with the first, and exploratory paired statistics,
// with the parameters that produced them. A saved result is never edited.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisChannelMetadata.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/trace/PSDUnitMetadata.h"
#include "model/analysis/PairedObservationDesign.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/WindowComparisonRecords.h"

namespace nevo {

inline constexpr std::string_view kRegionalBandPowerDisclaimer =
    "Power spectral analysis is for research signal inspection only. Results depend on EDF metadata, "
    "selected "
    "montage, preprocessing, and window settings. Not for diagnosis or clinical decision support.";
inline constexpr std::string_view kRegionalBandPowerAlgorithm = "Welch PSD channel-group band power";
inline constexpr std::string_view kRegionalSummaryNoValuesWarning =
    "No valid channel values for this channel group/window/band.";
inline constexpr std::string_view kRegionalNoValidChannelValuesReason =
    "No valid channel values for this band.";
inline constexpr std::string_view kRegionalRelativeUnavailableReason =
    "Relative power unavailable for zero total or invalid band.";
inline constexpr std::string_view kRegionalIntervalMethod =
    "Across-output-channel SEM is descriptive; no subject-level confidence interval estimated";

// The caution that the window and channel records leave out: any text equal to, or ending with,
// "Infraslow power is valid only with true DC-coupled recordings.".
inline constexpr std::string_view kInfraslowDCCouplingWarning =
    "Infraslow power is valid only with true DC-coupled recordings.";
bool isInfraslowDCCouplingWarning(std::string_view warning);

// One analysis window; the first of an analysis is the baseline of every comparison.
// Identity is `id`.
struct RegionalAnalysisWindow {
    Uuid id;
    std::string label;
    double startTime = 0;  // seconds on the recording's time axis
    double duration = 0;
    std::string sampleRateSummary;
    std::int64_t validSampleCount = 0;
    std::vector<std::string> warnings;

    bool operator==(const RegionalAnalysisWindow&) const = default;
};

// One member channel of one group in one window and band.
struct RegionalBandPowerChannelValue {
    std::string windowLabel;
    std::string regionName;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    double absolutePower = 0;  // µV²
    double relativePower = 0;
    std::optional<double> peakFrequency;  // Hz
    std::vector<std::string> warnings;
    std::optional<std::string> channelID;
    std::optional<Uuid> windowID;
    std::optional<Uuid> regionID;
    std::optional<AnalysisResultValidity> validity;
    std::optional<AnalysisResultValidity> relativeValidity;
    std::optional<AnalysisChannelMetadata> signalMetadata;

    // Window key, group key, band and channel key joined by "-". Without identifiers the window
    // and group keys are "legacy-" and the label or name; without `channelID` the channel key is
    // "channel-" and the index.
    std::string id() const;

    bool operator==(const RegionalBandPowerChannelValue&) const = default;
};

// One group in one window and band.
struct RegionalBandPowerSummary {
    std::string windowLabel;
    std::string regionName;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    double meanAbsolutePower = 0;  // µV²
    double medianAbsolutePower = 0;
    double semAbsolutePower = 0;
    std::optional<double> ci95LowAbsolutePower;  // older documents only
    std::optional<double> ci95HighAbsolutePower;
    double meanRelativePower = 0;
    double medianRelativePower = 0;
    double semRelativePower = 0;
    std::optional<double> ci95LowRelativePower;
    std::optional<double> ci95HighRelativePower;
    std::int64_t channelCount = 0;       // group channels present in the window's spectrum
    std::int64_t validChannelCount = 0;  // channel values for this window and band
    std::vector<std::string> warnings;
    std::optional<Uuid> windowID;
    std::optional<Uuid> regionID;
    std::optional<AnalysisResultValidity> validity;
    std::optional<AnalysisResultValidity> relativeValidity;
    std::optional<std::string> intervalMethod;

    // Window key, group key and band joined by "-", as for a channel value.
    std::string id() const;
    // Validity valid, channel values present and relative validity valid.
    bool hasValidRelativePower() const;

    bool operator==(const RegionalBandPowerSummary&) const = default;
};

struct RegionalBandPowerParameters {
    std::string recordingLabel;
    std::vector<PowerSpectrumFrequencyBand> selectedBands;
    std::vector<RegionalAnalysisWindow> windows;  // the first is the baseline
    std::vector<std::string> regionNames;         // in group order
    std::optional<Uuid> regionPresetId;
    std::optional<std::string> regionPresetName;
    bool allowsChannelsInMultipleRegions = false;
    std::string sampleRateSummary;
    std::string montageReferenceState;
    std::string filterDownsampleState;
    // Construction defaults only; a document without these keys reads them as absent.
    std::optional<AnalysisDataSourceSnapshot> dataSource = AnalysisDataSourceSnapshot::raw();
    std::optional<PSDUnitMetadata> psdUnitMetadata = PSDUnitMetadata::legacyFallback();
    std::string algorithm = std::string(kRegionalBandPowerAlgorithm);
    std::string overlapSummary;
    std::string windowTaperSummary;
    std::string fftLengthSummary;
    std::string frequencyResolutionSummary;
    std::optional<std::vector<PairedObservationDesign>> pairedObservationDesigns;

    bool operator==(const RegionalBandPowerParameters&) const = default;
};

// Identity is `id`.
struct RegionalBandPowerAnalysis {
    Uuid id;
    Uuid recordingId;
    std::string anonymizedRecordingId;
    Timestamp computedAt;
    RegionalBandPowerParameters parameters;
    std::vector<RegionalBandPowerChannelValue> channelValues;
    std::vector<RegionalBandPowerSummary> regionSummaries;
    std::vector<WindowComparisonResult> windowComparisons;
    std::vector<ExploratoryStatsResult> exploratoryStats;
    std::vector<std::string> warnings;
    std::string disclaimer = std::string(kRegionalBandPowerDisclaimer);

    bool operator==(const RegionalBandPowerAnalysis&) const = default;
};

// The axis texts of the grouped bar figure.
struct RegionalBandPowerAxisMetadata {
    std::string xAxisTitle;
    std::string yAxisTitle;
    std::string yAxisUnit;
    std::string scale;

    bool operator==(const RegionalBandPowerAxisMetadata&) const = default;
};

// "Channel group / window"; "Absolute power" in "µV²" or "Relative power" in "%"; "log" or
// "linear".
RegionalBandPowerAxisMetadata regionalAxisMetadata(PowerSpectrumDisplayMode mode, bool logarithmic);

void toJson(json::Json& out, const RegionalAnalysisWindow& value);
void fromJson(const json::Json& in, RegionalAnalysisWindow& value);
void toJson(json::Json& out, const RegionalBandPowerChannelValue& value);
void fromJson(const json::Json& in, RegionalBandPowerChannelValue& value);
void toJson(json::Json& out, const RegionalBandPowerSummary& value);
void fromJson(const json::Json& in, RegionalBandPowerSummary& value);
void toJson(json::Json& out, const RegionalBandPowerParameters& value);
void fromJson(const json::Json& in, RegionalBandPowerParameters& value);
void toJson(json::Json& out, const RegionalBandPowerAnalysis& value);
void fromJson(const json::Json& in, RegionalBandPowerAnalysis& value);
void toJson(json::Json& out, const RegionalBandPowerAxisMetadata& value);
void fromJson(const json::Json& in, RegionalBandPowerAxisMetadata& value);

}  // namespace nevo
