/*
 * Builds text identifiers for regional band power records, tests their validity and picks axis
 * labels for display.
 */
#include "model/analysis/RegionalBandPowerRecords.h"

namespace nevo {

// Matches the end only, so a warning may carry any prefix before the fixed text.
bool isInfraslowDCCouplingWarning(std::string_view warning) {
    return warning.ends_with(kInfraslowDCCouplingWarning);
}

namespace {

// Records without an id fall back to their name, so two that share a name share a key.
std::string legacyKey(const std::optional<Uuid>& id, const std::string& name) {
    return id ? id->text() : "legacy-" + name;
}

}  // namespace

// Without any ids, window A, region B and channel index 3 give "legacy-A-legacy-B-", the band,
// then "-channel-3".
std::string RegionalBandPowerChannelValue::id() const {
    std::string out = legacyKey(windowID, windowLabel);
    out += '-';
    out += legacyKey(regionID, regionName);
    out += '-';
    out += toRaw(band);
    out += '-';
    out += channelID ? *channelID : "channel-" + std::to_string(channelIndex);
    return out;
}

std::string RegionalBandPowerSummary::id() const {
    std::string out = legacyKey(windowID, windowLabel);
    out += '-';
    out += legacyKey(regionID, regionName);
    out += '-';
    out += toRaw(band);
    return out;
}

// Relative power also needs the summary's own validity and at least one valid channel; a missing
// validity counts as invalid.
bool RegionalBandPowerSummary::hasValidRelativePower() const {
    return validity && validity->isValid() && validChannelCount > 0 && relativeValidity &&
           relativeValidity->isValid();
}

RegionalBandPowerAxisMetadata regionalAxisMetadata(PowerSpectrumDisplayMode mode, bool logarithmic) {
    const bool absolute = mode == PowerSpectrumDisplayMode::absolute;
    return {"Channel group / window", absolute ? "Absolute power" : "Relative power",
            absolute ? "\u00B5V\u00B2" : "%", logarithmic ? "log" : "linear"};
}

}  // namespace nevo
