#pragma once

// The completed power spectral analysis: its settings, the six-band table every band-power
// record of the system uses, one spectrum per channel with its band powers, and the validity
// statement of every band value. A saved result is never edited.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/trace/PSDUnitMetadata.h"

namespace nevo {

// ---- settings enumerations ------------------------------------------------------------------

enum class PowerSpectrumAlgorithm {
    fft,    // "FFT"
    welch,  // "Welch PSD"
};
NEVO_ENUM_TEXTS(PowerSpectrumAlgorithm, {PowerSpectrumAlgorithm::fft, "FFT"},
                {PowerSpectrumAlgorithm::welch, "Welch PSD"});
inline constexpr auto kAllPowerSpectrumAlgorithms = enums::allCases<PowerSpectrumAlgorithm>();

enum class PowerSpectrumSegmentStrategy {
    balanced,                    // "Balanced averaging"
    maximumFrequencyResolution,  // "Maximum frequency resolution (infraslow)"
};
NEVO_ENUM_TEXTS(PowerSpectrumSegmentStrategy, {PowerSpectrumSegmentStrategy::balanced, "Balanced averaging"},
                {PowerSpectrumSegmentStrategy::maximumFrequencyResolution,
                 "Maximum frequency resolution (infraslow)"});
inline constexpr auto kAllPowerSpectrumSegmentStrategies = enums::allCases<PowerSpectrumSegmentStrategy>();

// Absolute or relative band power. A parameter preset stores its raw text as free text.
enum class PowerSpectrumDisplayMode {
    absolute,  // "Absolute"
    relative,  // "Relative"
};
NEVO_ENUM_TEXTS(PowerSpectrumDisplayMode, {PowerSpectrumDisplayMode::absolute, "Absolute"},
                {PowerSpectrumDisplayMode::relative, "Relative"});
inline constexpr auto kAllPowerSpectrumDisplayModes = enums::allCases<PowerSpectrumDisplayMode>();

// Overlap between consecutive Welch segments.
enum class PowerSpectrumOverlapOption {
    zero,         // "0%"
    twentyFive,   // "25%"
    fifty,        // "50%"
    seventyFive,  // "75%"
};
NEVO_ENUM_TEXTS(PowerSpectrumOverlapOption, {PowerSpectrumOverlapOption::zero, "0%"},
                {PowerSpectrumOverlapOption::twentyFive, "25%"}, {PowerSpectrumOverlapOption::fifty, "50%"},
                {PowerSpectrumOverlapOption::seventyFive, "75%"});
inline constexpr auto kAllPowerSpectrumOverlapOptions = enums::allCases<PowerSpectrumOverlapOption>();
// 0, 0.25, 0.5 or 0.75 of the segment length.
double overlapFraction(PowerSpectrumOverlapOption option);
// The overlap of segments of `segmentLength` samples: the fraction rounded half away from zero,
// at most segmentLength - 1 so a segment always advances; 0 for a length of 1 or less.
std::int64_t overlapSamples(PowerSpectrumOverlapOption option, std::int64_t segmentLength);

// ---- the band table -------------------------------------------------------------------------

enum class PowerSpectrumFrequencyBand { infraslow, delta, theta, alpha, beta, gamma };

struct PowerSpectrumFrequencyBandInfo {
    PowerSpectrumFrequencyBand band;
    std::string_view raw;    // identity and JSON form
    std::string_view title;  // shown on pages, legends and presets
    double lowerHz;
    double upperHz;
};

// In table order. The bands are not contiguous: 0.1 to 0.5 Hz belongs to none.
inline constexpr std::array<PowerSpectrumFrequencyBandInfo, 6> kPowerSpectrumFrequencyBands{{
    {PowerSpectrumFrequencyBand::infraslow, "infraslow", "Infraslow", 0.016, 0.1},
    {PowerSpectrumFrequencyBand::delta, "delta", "Delta", 0.5, 4},
    {PowerSpectrumFrequencyBand::theta, "theta", "Theta", 4, 8},
    {PowerSpectrumFrequencyBand::alpha, "alpha", "Alpha", 8, 13},
    {PowerSpectrumFrequencyBand::beta, "beta", "Beta", 13, 30},
    {PowerSpectrumFrequencyBand::gamma, "gamma", "Gamma", 30, 80},
}};

inline constexpr std::array<PowerSpectrumFrequencyBand, 6> kAllPowerSpectrumFrequencyBands{
    PowerSpectrumFrequencyBand::infraslow, PowerSpectrumFrequencyBand::delta,
    PowerSpectrumFrequencyBand::theta,     PowerSpectrumFrequencyBand::alpha,
    PowerSpectrumFrequencyBand::beta,      PowerSpectrumFrequencyBand::gamma};

std::string_view toRaw(PowerSpectrumFrequencyBand band);
bool fromRaw(std::string_view raw, PowerSpectrumFrequencyBand& band);
const PowerSpectrumFrequencyBandInfo& bandInfo(PowerSpectrumFrequencyBand band);
std::string_view bandTitle(PowerSpectrumFrequencyBand band);
double bandLowerHz(PowerSpectrumFrequencyBand band);
double bandUpperHz(PowerSpectrumFrequencyBand band);
// "0.016-0.1 Hz", "8-13 Hz".
std::string bandRangeLabel(PowerSpectrumFrequencyBand band);

// ---- band values ----------------------------------------------------------------------------

inline constexpr std::string_view kValidityStatusValid = "valid";
inline constexpr std::string_view kValidityStatusUnavailable = "unavailable";
inline constexpr std::string_view kBandPowerIntegrityVersion = "research-integrity-2";

// The statement attached to one band value.
struct AnalysisResultValidity {
    std::string status;                 // "valid" when the value may be used
    std::optional<std::string> reason;  // why not; absent for valid values
    std::string algorithmVersion;       // the rule set that judged the value

    bool isValid() const { return status == kValidityStatusValid; }

    bool operator==(const AnalysisResultValidity&) const = default;
};

struct PowerSpectrumBandPower {
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    double absolutePower = 0;                        // squared amplitude unit (µV² for voltage channels)
    double relativePower = 0;                        // fraction 0 … 1 of the total power
    std::optional<AnalysisResultValidity> validity;  // absent in older results
    std::optional<AnalysisResultValidity> relativeValidity;  // absent in older results

    // Absent or valid validity.
    bool isAbsoluteUsable() const;
    // Absent relative validity, or both validities present and valid.
    bool isRelativeUsable() const;

    bool operator==(const PowerSpectrumBandPower&) const = default;
};

// The ratios offered by pages and exports, in this order; never stored.
enum class PowerSpectrumBandRatio {
    thetaBeta,   // "Theta / Beta"
    alphaTheta,  // "Alpha / Theta"
    deltaAlpha,  // "Delta / Alpha"
    betaAlpha,   // "Beta / Alpha"
    slowFast,    // "Slow / Fast": (delta + theta) / (alpha + beta)
};
NEVO_ENUM_TEXTS(PowerSpectrumBandRatio, {PowerSpectrumBandRatio::thetaBeta, "Theta / Beta"},
                {PowerSpectrumBandRatio::alphaTheta, "Alpha / Theta"},
                {PowerSpectrumBandRatio::deltaAlpha, "Delta / Alpha"},
                {PowerSpectrumBandRatio::betaAlpha, "Beta / Alpha"},
                {PowerSpectrumBandRatio::slowFast, "Slow / Fast"});
inline constexpr auto kAllPowerSpectrumBandRatios = enums::allCases<PowerSpectrumBandRatio>();

// ---- channel result, parameters, result -----------------------------------------------------

// The identity of a channel result: the derived channel's id, else "channel-" and the index.
std::string analysisChannelResultID(const std::optional<std::string>& derivedChannelID,
                                    std::int64_t channelIndex);
// A number inside an identity text: the shortest text that reads back to the same value, with at
// least one digit after the point ("10.0", "2.5", "1e-07").
std::string analysisIdentityNumberText(double value);

struct PowerSpectrumChannelResult {
    std::int64_t channelIndex = 0;
    std::string channelLabel;
    double sampleRate = 0;
    std::vector<double> frequencies;           // Hz, ascending
    std::vector<double> powerSpectralDensity;  // per bin, same length as frequencies
    std::vector<PowerSpectrumBandPower> bandPowers;
    std::optional<double> peakFrequency;
    std::optional<std::int64_t> welchSegmentLengthSamples;
    std::int64_t overlapSamples = 0;
    std::string windowTaper;
    std::int64_t fftLength = 0;
    double frequencyResolution = 0;
    std::vector<std::string> warnings;
    std::optional<std::string> originalUnit;
    std::optional<std::string> normalizedAmplitudeUnit;
    std::optional<double> unitScaleToMicrovolts;
    std::optional<double> actualStartTime;
    std::optional<double> actualEndTime;
    std::optional<std::int64_t> firstSampleIndex;
    std::optional<std::string> derivedChannelID;  // montage-derived channels only
    std::optional<std::string> algorithmVersion;
    std::optional<std::int64_t> sampleCount;

    std::string id() const { return analysisChannelResultID(derivedChannelID, channelIndex); }

    // The ratio over the band powers whose validity is present and valid; absent when a band is
    // missing, a value is not finite or the denominator is too small to divide by.
    std::optional<double> bandRatio(PowerSpectrumBandRatio ratio) const;

    bool operator==(const PowerSpectrumChannelResult&) const = default;
};

struct PowerSpectrumAnalysisParameters {
    std::vector<std::string> selectedChannelLabels;
    double startTime = 0;
    double duration = 0;
    std::string sampleRateSummary;
    std::string montageReferenceState;
    std::string filterDownsampleState;
    // Construction defaults only; a document without these keys reads them as absent.
    std::optional<AnalysisDataSourceSnapshot> dataSource = AnalysisDataSourceSnapshot::raw();
    std::optional<PSDUnitMetadata> psdUnitMetadata = PSDUnitMetadata::legacyFallback();
    PowerSpectrumAlgorithm algorithm = PowerSpectrumAlgorithm::welch;
    std::optional<PowerSpectrumSegmentStrategy> segmentStrategy;  // absent in older results
    std::string welchSegmentLengthSummary;
    std::string overlapSummary;
    std::string windowTaperSummary;
    std::string fftLengthSummary;
    std::string frequencyResolutionSummary;

    bool operator==(const PowerSpectrumAnalysisParameters&) const = default;
};

struct PowerSpectrumAnalysis {
    Uuid id;
    Uuid recordingId;
    std::string anonymizedRecordingId;
    Timestamp computedAt;
    PowerSpectrumAnalysisParameters parameters;
    std::vector<PowerSpectrumChannelResult> channelResults;  // in analysis order
    std::vector<std::string> warnings;
    std::string disclaimer;

    bool operator==(const PowerSpectrumAnalysis&) const = default;
};

void toJson(json::Json& out, const AnalysisResultValidity& value);
void fromJson(const json::Json& in, AnalysisResultValidity& value);
// A withheld (unusable) power is written as null; null or missing reads as 0.
void toJson(json::Json& out, const PowerSpectrumBandPower& value);
void fromJson(const json::Json& in, PowerSpectrumBandPower& value);
void toJson(json::Json& out, const PowerSpectrumChannelResult& value);
void fromJson(const json::Json& in, PowerSpectrumChannelResult& value);
void toJson(json::Json& out, const PowerSpectrumAnalysisParameters& value);
void fromJson(const json::Json& in, PowerSpectrumAnalysisParameters& value);
void toJson(json::Json& out, const PowerSpectrumAnalysis& value);
void fromJson(const json::Json& in, PowerSpectrumAnalysis& value);

}  // namespace nevo
