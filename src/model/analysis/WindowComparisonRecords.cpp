/*
 * Computes one window-comparison metric and builds the identifiers and fixed texts of comparison
 * records. An outcome carries either a value or a warning, never both. The identifiers are derived
 * on each call from stored fields, so they change when those fields do.
 */
#include "model/analysis/WindowComparisonRecords.h"

#include <cmath>

namespace nevo {

WindowComparisonOutcome windowComparisonOutcome(WindowComparisonMetric metric, double baseline,
                                                double comparison, bool usable) {
    const auto none = [](std::string_view warning) {
        return WindowComparisonOutcome{std::nullopt, std::string(warning)};
    };
    // Tested before the metric, so even a plain difference has no value for an unusable pair.
    if (!usable) return none(kComparisonUnavailableWarning);
    // A NaN baseline also fails this test and so gives no ratio or percent.
    const bool baselineAwayFromZero = std::abs(baseline) > 1e-12;
    switch (metric) {
        case WindowComparisonMetric::difference:
            return {comparison - baseline, std::nullopt};
        case WindowComparisonMetric::ratio:
            if (!baselineAwayFromZero) return none(kRatioBaselineNearZeroWarning);
            return {comparison / baseline, std::nullopt};
        case WindowComparisonMetric::decibel:
            // Written as a negation so that NaN, for which both comparisons are false, is refused
            // too.
            if (!(baseline > 0 && comparison > 0)) return none(kDecibelNotPositiveWarning);
            // From 10 to 20 this gives about 3.01 dB.
            return {10 * std::log10(comparison / baseline), std::nullopt};
        case WindowComparisonMetric::percent:
            if (!baselineAwayFromZero) return none(kPercentBaselineNearZeroWarning);
            // Divides by the signed baseline: -10 to -5 gives -50, not +50.
            return {(comparison - baseline) / baseline * 100, std::nullopt};
    }
    // Reached only if `metric` holds none of the listed enumerators.
    return none(kComparisonUnavailableWarning);
}

namespace {

// Renaming a window or group alters the key only where there is no identifier.
std::string keyOf(const std::optional<Uuid>& id, const std::string& fallback) {
    return id ? id->text() : fallback;
}

}  // namespace

std::string WindowComparisonResult::id() const {
    std::string out = keyOf(baselineWindowID, baselineWindowLabel);
    out += '-';
    out += keyOf(comparisonWindowID, comparisonWindowLabel);
    out += '-';
    out += toRaw(metric);
    out += '-';
    out += keyOf(regionID, regionName);
    out += '-';
    out += toRaw(band);
    return out;
}

std::string ExploratoryStatsResult::id() const {
    std::string out = keyOf(regionID, regionName);
    out += '-';
    out += toRaw(band);
    out += '-';
    out += keyOf(windowAID, windowALabel);
    out += '-';
    out += keyOf(windowBID, windowBLabel);
    out += '-';
    // Keeps a channel description apart from a subject inference on the same group, band and
    // windows.
    out += inferenceDesignID ? inferenceDesignID->text() : std::string("channel-description");
    return out;
}

ExploratoryStatsResult ExploratoryStatsResult::channelDescription(
    std::string regionName, std::optional<Uuid> regionID, PowerSpectrumFrequencyBand band,
    std::string windowALabel, std::optional<Uuid> windowAID, std::string windowBLabel,
    std::optional<Uuid> windowBID, std::int64_t sampleSize) {
    // The p-values, interval bounds and inferenceDesignID stay unset, so id() ends in
    // "channel-description".
    ExploratoryStatsResult r;
    r.regionName = std::move(regionName);
    r.regionID = regionID;
    r.band = band;
    r.windowALabel = std::move(windowALabel);
    r.windowAID = windowAID;
    r.windowBLabel = std::move(windowBLabel);
    r.windowBID = windowBID;
    r.sampleSize = sampleSize;
    r.pairedAssumption = kChannelDescriptionPairedAssumption;
    r.correctionMethod = kChannelDescriptionCorrectionMethod;
    r.method = "unavailable";
    r.unavailableReason = std::string(kChannelDescriptionUnavailableReason);
    r.observationUnit = std::string(kChannelDescriptionObservationUnit);
    r.alternative = "two-sided";
    r.zeroPolicy = std::string(kPairedZeroPolicy);
    r.tiePolicy = std::string(kPairedTiePolicy);
    // Zero resamples: the seed below is recorded although nothing is drawn.
    r.resamplingCount = 0;
    r.randomSeed = kChannelDescriptionRandomSeed;
    r.ciMethod = std::string(kChannelDescriptionCIMethod);
    r.algorithmVersion = std::string(kPairedInferenceAlgorithmVersion);
    return r;
}

}  // namespace nevo
