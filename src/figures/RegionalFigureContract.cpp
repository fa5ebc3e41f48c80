/*
 * Decides which regional band power results a figure shows, in which units, and over what axis
 * range. valueRange applies the validity tests and display conversions of this namespace to one
 * band's summaries and channel values, so bars, errors and dots fit on one axis. Dots are matched
 * to bars by band and by text keys for region and window. The functions keep no state between
 * calls.
 */
#include "figures/RegionalFigureContract.h"

#include <algorithm>
#include <cmath>

#include "base/json/JsonFields.h"

namespace nevo::RegionalFigureContract {

namespace {

// Writing and reading both go through this table, so a key renamed here changes on both sides at
// once, and a new required key makes settings saved without it unreadable.
constexpr auto kSettingsFields = json::fields(
    json::required("version", &Settings::version), json::required("displayMode", &Settings::displayMode),
    json::required("logScale", &Settings::logScale), json::required("bands", &Settings::bands),
    json::required("interval", &Settings::interval), json::required("zeroPolicy", &Settings::zeroPolicy));

bool isValid(const std::optional<AnalysisResultValidity>& validity) {
    return validity && validity->isValid();
}

}  // namespace

void toJson(json::Json& out, const Settings& value) {
    out = json::writeFields(value, kSettingsFields);
}
void fromJson(const json::Json& in, Settings& value) {
    json::readFields(in, value, kSettingsFields);
}

// A relative power of 0.25 shows as 25. The factor must match the one in displayedSEM and the one
// for channel values in valueRange, or they would no longer share a scale.
double displayedMean(const RegionalBandPowerSummary& summary, PowerSpectrumDisplayMode mode) {
    return mode == PowerSpectrumDisplayMode::relative ? summary.meanRelativePower * 100
                                                      : summary.meanAbsolutePower;
}

double displayedSEM(const RegionalBandPowerSummary& summary, PowerSpectrumDisplayMode mode) {
    return mode == PowerSpectrumDisplayMode::relative ? summary.semRelativePower * 100
                                                      : summary.semAbsolutePower;
}

bool isChannelValueValid(const RegionalBandPowerChannelValue& value, PowerSpectrumDisplayMode mode) {
    // Relative mode looks at the relative validity alone, whereas isSummaryUsable asks for both.
    return isValid(mode == PowerSpectrumDisplayMode::relative ? value.relativeValidity : value.validity);
}

bool isSummaryUsable(const RegionalBandPowerSummary& summary, PowerSpectrumDisplayMode mode) {
    if (!isValid(summary.validity) || summary.validChannelCount < 1) return false;
    return mode != PowerSpectrumDisplayMode::relative || isValid(summary.relativeValidity);
}

// An identifier wins over the name, so differing names with the same identifier still match. A
// record without one does not match a record that has one, even under the same name.
std::string groupKey(const std::optional<Uuid>& regionID, const std::string& regionName) {
    return regionID ? regionID->text() : "legacy-" + regionName;
}

std::string windowKey(const std::optional<Uuid>& windowID, const std::string& windowLabel) {
    return windowID ? windowID->text() : "legacy-" + windowLabel;
}

bool channelValueBelongsToSummary(const RegionalBandPowerChannelValue& value,
                                  const RegionalBandPowerSummary& summary) {
    return value.band == summary.band &&
           groupKey(value.regionID, value.regionName) == groupKey(summary.regionID, summary.regionName) &&
           windowKey(value.windowID, value.windowLabel) == windowKey(summary.windowID, summary.windowLabel);
}

std::optional<ValueRange> valueRange(const RegionalBandPowerAnalysis& analysis,
                                     PowerSpectrumFrequencyBand band, PowerSpectrumDisplayMode mode,
                                     bool logScale) {
    std::vector<double> candidates;
    for (const auto& s : analysis.regionSummaries) {
        if (s.band != band || !isSummaryUsable(s, mode)) continue;
        const double m = displayedMean(s, mode);
        const double e = displayedSEM(s, mode);
        // The interval's ends are separate candidates, so a logarithmic axis can drop one and keep
        // the rest: mean 2 with SEM 3 loses -1 but keeps 2 and 5.
        candidates.insert(candidates.end(), {m, m - e, m + e});
    }
    for (const auto& v : analysis.channelValues) {
        if (v.band != band || !isChannelValueValid(v, mode)) continue;
        candidates.push_back(mode == PowerSpectrumDisplayMode::relative ? v.relativePower * 100
                                                                        : v.absolutePower);
    }
    // Must run before the minimum and maximum are sought: NaN would upset the comparisons, and
    // log10 needs values above 0.
    std::erase_if(candidates, [&](double x) { return !std::isfinite(x) || (logScale && !(x > 0)); });
    if (candidates.empty()) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(candidates.begin(), candidates.end());
    if (logScale) {
        const double l = std::log10(*lo);
        const double u = std::log10(*hi);
        // Values from 1 to 100 span 0 to 2 decades, are padded by 0.16 and give -0.16 to 2.16. The
        // floor of 0.1 leaves an axis of some height when the values are equal.
        const double pad = std::max(0.08 * (u - l), 0.1);
        return ValueRange{l - pad, u + pad, true};
    }
    const double low = std::min(*lo, 0.0);
    const double high = std::max(*hi, 0.0);
    // Values from 2 to 10 give 0 to 10 and a pad of 0.8, so -0.8 to 10.8. The tiny floor keeps
    // lower below upper when every value is zero.
    const double pad = std::max(0.08 * (high - low), 1e-12);
    return ValueRange{low - pad, high + pad, false};
}

}  // namespace nevo::RegionalFigureContract
