#pragma once

// The comparisons of a channel-group band-power analysis: each later window B against the first
// window A of the analysis, one metric per group and band, and the exploratory paired
// statistics of a group, band and window pair (a description over channels, or a paired-subject
// inference over external subject summaries).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/EnumTable.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo {

// How a comparison window's group mean is set against the baseline's; the raw text is also
// the text shown.
enum class WindowComparisonMetric {
    difference,  // "B - A"
    ratio,       // "B / A"
    decibel,     // "dB change"
    percent,     // "Percent change"
};
NEVO_ENUM_TEXTS(WindowComparisonMetric, {WindowComparisonMetric::difference, "B - A"},
                {WindowComparisonMetric::ratio, "B / A"}, {WindowComparisonMetric::decibel, "dB change"},
                {WindowComparisonMetric::percent, "Percent change"});
inline constexpr auto kAllWindowComparisonMetrics = enums::allCases<WindowComparisonMetric>();

inline constexpr std::string_view kComparisonUnavailableWarning =
    "Comparison unavailable: one or both band results are invalid.";
inline constexpr std::string_view kRatioBaselineNearZeroWarning =
    "Baseline value is too close to zero for ratio.";
inline constexpr std::string_view kDecibelNotPositiveWarning = "Both values must be positive for dB change.";
inline constexpr std::string_view kPercentBaselineNearZeroWarning =
    "Baseline value is too close to zero for percent change.";

// The value of one metric, or why there is none.
struct WindowComparisonOutcome {
    std::optional<double> value;
    std::optional<std::string> warning;

    bool operator==(const WindowComparisonOutcome&) const = default;
};

// B - A; B / A and the percent change need |A| > 1e-12; the dB change 10 log10(B / A) needs
// both positive. A pair that is not usable (either summary invalid or without channel values)
// has no value for any metric.
WindowComparisonOutcome windowComparisonOutcome(WindowComparisonMetric metric, double baseline,
                                                double comparison, bool usable);

// One metric for one group, band and window pair.
struct WindowComparisonResult {
    std::string comparisonLabel;  // "<B> vs <A>"
    std::string baselineWindowLabel;
    std::string comparisonWindowLabel;
    std::string regionName;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    WindowComparisonMetric metric = WindowComparisonMetric::difference;
    std::optional<double> value;         // absent when it can't be formed
    double baselineValue = 0;            // the group's mean absolute power in A (µV²)
    double comparisonValue = 0;          // the same in B
    std::optional<std::string> warning;  // why `value` is absent
    std::optional<Uuid> baselineWindowID;
    std::optional<Uuid> comparisonWindowID;
    std::optional<Uuid> regionID;

    // A's key, B's key, metric, group key and band joined by "-"; a key is the identifier's
    // text, else the label or name.
    std::string id() const;

    bool operator==(const WindowComparisonResult&) const = default;
};

inline constexpr std::uint64_t kChannelDescriptionRandomSeed = 4539719;
inline constexpr std::string_view kPairedInferenceAlgorithmVersion = "paired-inference-2";
inline constexpr std::string_view kChannelDescriptionPairedAssumption =
    "Paired by stable channel index; channels are not independent subjects";
inline constexpr std::string_view kChannelDescriptionCorrectionMethod =
    "None; no subject-level inference provided";
inline constexpr std::string_view kChannelDescriptionUnavailableReason =
    "Independent paired observations and sign exchangeability have not been established. Channels are not "
    "independent subjects.";
inline constexpr std::string_view kChannelDescriptionObservationUnit = "channel within one recording";
inline constexpr std::string_view kChannelDescriptionCIMethod =
    "Unavailable: channel independence not established";
inline constexpr std::string_view kPairedZeroPolicy =
    "Wilcox: discard exact zero differences for signed ranks";
inline constexpr std::string_view kPairedTiePolicy =
    "Average absolute ranks; enumerate or sample signs conditional on observed tied ranks";
// Followed by the design's source description.
inline constexpr std::string_view kPairedSubjectAssumptionPrefix =
    "External summaries paired by unique subject ID; ";
inline constexpr std::string_view kPairedSubjectCorrectionMethod =
    "None; unadjusted prespecified contrast. Review multiplicity for multiple contrasts.";
// Added to an analysis's warnings for a design whose windows, group or band are gone.
inline constexpr std::string_view kPairedDesignUnlinkedWarning =
    "Paired-subject design links are no longer present; inference unavailable. Select the intended windows, "
    "group "
    "and band again.";

// One exploratory paired statistic of a group, band and window pair.
struct ExploratoryStatsResult {
    std::string regionName;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::infraslow;
    std::string windowALabel;
    std::string windowBLabel;
    std::int64_t sampleSize = 0;  // paired observations (channel pairs or subjects)
    std::string pairedAssumption;
    std::optional<double> wilcoxonApproxP;  // older documents only; never written now
    std::optional<double> permutationP;
    std::optional<double> bootstrapCILow;  // µV², mean difference B - A
    std::optional<double> bootstrapCIHigh;
    std::string correctionMethod;
    std::optional<Uuid> windowAID;
    std::optional<Uuid> windowBID;
    std::optional<Uuid> regionID;
    std::optional<double> wilcoxonP;
    std::optional<std::string> method;  // the test procedure, or "unavailable"
    std::optional<std::string> unavailableReason;
    std::optional<std::string> observationUnit;
    std::optional<std::string> alternative;
    std::optional<std::string> zeroPolicy;
    std::optional<std::string> tiePolicy;
    std::optional<std::int64_t> resamplingCount;
    std::optional<std::uint64_t> randomSeed;
    std::optional<std::string> ciMethod;
    std::optional<std::string> algorithmVersion;
    std::optional<Uuid> inferenceDesignID;  // absent for channel descriptions
    std::optional<std::int64_t> wilcoxonSignAssignments;
    std::optional<std::int64_t> permutationSignAssignments;
    std::optional<std::int64_t> bootstrapReplicates;

    // Group key, band, A's key, B's key and the design's identifier text (or
    // "channel-description") joined by "-".
    std::string id() const;

    // The description over `sampleSize` channel pairs: no p-value, interval or inference, with
    // the fixed texts saying why.
    static ExploratoryStatsResult channelDescription(std::string regionName, std::optional<Uuid> regionID,
                                                     PowerSpectrumFrequencyBand band,
                                                     std::string windowALabel, std::optional<Uuid> windowAID,
                                                     std::string windowBLabel, std::optional<Uuid> windowBID,
                                                     std::int64_t sampleSize);

    bool operator==(const ExploratoryStatsResult&) const = default;
};

void toJson(json::Json& out, const WindowComparisonResult& value);
void fromJson(const json::Json& in, WindowComparisonResult& value);
void toJson(json::Json& out, const ExploratoryStatsResult& value);
void fromJson(const json::Json& in, ExploratoryStatsResult& value);

}  // namespace nevo
