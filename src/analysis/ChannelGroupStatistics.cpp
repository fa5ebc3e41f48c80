/*
 * Turns the band powers of windows and channel groups into summaries, comparison rows and
 * cautions, and keeps no state between calls. Both windowComparisons and channelExploratoryStats
 * take the first window in the list as the baseline and set each later one against it, so the
 * order of the windows decides what the rows mean. The former pairs group summaries; the latter
 * pairs channel values and passes on a pair count but no power. Other functions file channel
 * results and recording channels under a lookup key, or tell whether a saved design names a given
 * window or group.
 */
#include "analysis/ChannelGroupStatistics.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>

namespace nevo {

namespace {

// An absent validity counts as not valid, so a value that was never judged stays out of
// comparisons and pair counts.
bool isValid(const std::optional<AnalysisResultValidity>& v) {
    return v && v->status == kValidityStatusValid;
}

// The root locale keeps the keys independent of the user's settings; under a Turkish locale "I"
// would become a dotless i and no longer match "i".
std::string lowercased(const std::string& text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    u.toLower(icu::Locale::getRoot());
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace

DescriptiveSummary descriptiveSummary(const std::vector<double>& values) {
    std::vector<double> v;
    // NaN breaks the ordering std::sort relies on and an infinity would swamp the mean, so both
    // are dropped before anything is computed.
    for (const double x : values)
        if (std::isfinite(x)) v.push_back(x);
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    double sum = 0;
    for (const double x : v) sum += x;
    const double mean = sum / static_cast<double>(n);
    // An even count averages the two middle values: {1, 2, 3, 10} takes v[1] = 2 and v[2] = 3 and
    // gives 2.5.
    const double median = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    double squares = 0;
    for (const double x : v) squares += (x - mean) * (x - mean);
    // With a single value n - 1 would divide 0 by 0, so the divisor is held at 1. For {2, 4} the
    // mean is 3, the squares add up to 2, the variance is 2 and the standard error is sqrt(2) /
    // sqrt(2) = 1.
    double variance = squares / static_cast<double>(n < 3 ? 1 : n - 1);
    if (!(variance > 0)) variance = 0;
    return {mean, median, std::sqrt(variance) / std::sqrt(static_cast<double>(n))};
}

bool matchesBaselineSummary(const RegionalBandPowerSummary& candidate,
                            const RegionalBandPowerSummary& summary, const RegionalAnalysisWindow& baseline) {
    return candidate.windowID == baseline.id && candidate.regionID == summary.regionID &&
           candidate.band == summary.band;
}

bool channelValueMatches(const RegionalBandPowerChannelValue& value, const RegionalAnalysisWindow& window,
                         const RegionDefinition& group, PowerSpectrumFrequencyBand band) {
    return value.windowID == window.id && value.regionID == group.id && value.band == band &&
           isValid(value.validity);
}

bool sameChannelID(const RegionalBandPowerChannelValue& a, const RegionalBandPowerChannelValue& b) {
    return a.channelID == b.channelID;
}

std::vector<WindowComparisonResult> windowComparisons(const std::vector<RegionalBandPowerSummary>& summaries,
                                                      const std::vector<RegionalAnalysisWindow>& windows) {
    std::vector<WindowComparisonResult> rows;
    if (windows.size() < 2) return rows;
    const RegionalAnalysisWindow& baseline = windows.front();
    for (std::size_t w = 1; w < windows.size(); ++w) {
        const RegionalAnalysisWindow& window = windows[w];
        for (const RegionalBandPowerSummary& s : summaries) {
            if (s.windowID != window.id) continue;
            // The first match wins, so if a baseline summary occurs twice the order of the list
            // decides which one is used.
            const auto match = std::find_if(summaries.begin(), summaries.end(), [&](const auto& p) {
                return matchesBaselineSummary(p, s, baseline);
            });
            // A missing baseline summary yields no rows, whereas one that is invalid or has no
            // valid channel still yields them, computed with usable = false.
            if (match == summaries.end()) continue;
            const double o = match->meanAbsolutePower;
            const double c = s.meanAbsolutePower;
            const bool usable = isValid(match->validity) && match->validChannelCount >= 1 &&
                                isValid(s.validity) && s.validChannelCount >= 1;
            for (const WindowComparisonMetric metric : kAllWindowComparisonMetrics) {
                const WindowComparisonOutcome outcome = windowComparisonOutcome(metric, o, c, usable);
                WindowComparisonResult r;
                r.comparisonLabel = window.label + " vs " + baseline.label;
                r.baselineWindowLabel = baseline.label;
                r.comparisonWindowLabel = window.label;
                r.regionName = s.regionName;
                r.band = s.band;
                r.metric = metric;
                r.value = outcome.value;
                r.warning = outcome.warning;
                r.baselineValue = o;
                r.comparisonValue = c;
                r.baselineWindowID = baseline.id;
                r.comparisonWindowID = window.id;
                r.regionID = s.regionID;
                rows.push_back(std::move(r));
            }
        }
    }
    return rows;
}

std::vector<ExploratoryStatsResult> channelExploratoryStats(
    const std::vector<RegionalBandPowerChannelValue>& values,
    const std::vector<RegionalAnalysisWindow>& windows, const std::vector<RegionDefinition>& groups) {
    std::vector<ExploratoryStatsResult> rows;
    if (windows.size() < 2) return rows;
    const RegionalAnalysisWindow& baseline = windows.front();
    for (std::size_t w = 1; w < windows.size(); ++w) {
        for (const RegionDefinition& group : groups) {
            // Walks all bands, not just those selected for the run; a band without valid values in
            // both windows ends with zero pairs and gets no row.
            for (const PowerSpectrumFrequencyBand band : kAllPowerSpectrumFrequencyBands) {
                std::vector<const RegionalBandPowerChannelValue*> a, b;
                for (const auto& v : values) {
                    if (channelValueMatches(v, baseline, group, band)) a.push_back(&v);
                    if (channelValueMatches(v, windows[w], group, band)) b.push_back(&v);
                }
                std::int64_t pairs = 0;
                // A baseline value counts only if exactly one later value has its channel. With
                // baseline channels 1, 2, 3 and later channels 1, 2, 2 the result is one pair: 2
                // is ambiguous and 3 is missing.
                for (const auto* base : a) {
                    const auto matches = std::count_if(
                        b.begin(), b.end(), [&](const auto* c) { return sameChannelID(*base, *c); });
                    if (matches == 1) ++pairs;
                }
                if (pairs == 0) continue;
                rows.push_back(ExploratoryStatsResult::channelDescription(
                    group.name, group.id, band, baseline.label, baseline.id, windows[w].label, windows[w].id,
                    pairs));
            }
        }
    }
    return rows;
}

std::vector<std::string> channelGroupInfraslowWarnings(
    const std::vector<std::pair<std::string, double>>& windows, const FilterSettings& filterSettings) {
    std::vector<std::string> out;
    // Two cycles of 62.5 s make 125 s; a window of exactly 125 s passes without a warning.
    for (const auto& [label, duration] : windows)
        if (duration < 125)
            out.push_back(
                label +
                ": infraslow 0.016 Hz has a period of about 62.5 s; this window is shorter than two cycles "
                "and results are not suitable for interpretation.");
    if (filterSettings.isHighPassOn() && filterSettings.highPassHz > 0.016)
        out.emplace_back(
            "Current high-pass/band-pass state can remove DC or infraslow content; infraslow results are not "
            "suitable for interpretation.");
    if (filterSettings.downsample != DownsampleOption::native)
        out.emplace_back(
            "Downsample state is recorded; review whether preprocessing preserves the intended low-frequency "
            "content.");
    return out;
}

// Results that share a channel index are kept together in input order instead of replacing one
// another, so a caller can tell a unique match from an ambiguous one.
std::map<std::int64_t, std::vector<PowerSpectrumChannelResult>> powerSpectrumResultsByChannel(
    const std::vector<PowerSpectrumChannelResult>& results) {
    std::map<std::int64_t, std::vector<PowerSpectrumChannelResult>> out;
    for (const auto& r : results) out[r.channelIndex].push_back(r);
    return out;
}

// Labels that differ only in case share an entry: "Fp1" and "FP1" are both filed under "fp1". A
// lookup must lower-case its text by the same rule or it will miss.
std::map<std::string, std::vector<EDFChannel>> channelsByLowercasedLabel(
    const std::vector<EDFChannel>& channels) {
    std::map<std::string, std::vector<EDFChannel>> out;
    for (const auto& c : channels) out[lowercased(c.label)].push_back(c);
    return out;
}

bool designBindsBaseline(const PairedObservationDesign& design, const RegionalAnalysisWindow& window) {
    return design.baselineWindowID == window.id;
}
bool designBindsComparison(const PairedObservationDesign& design, const RegionalAnalysisWindow& window) {
    return design.comparisonWindowID == window.id;
}
bool designBindsGroup(const PairedObservationDesign& design, const RegionDefinition& group) {
    return design.regionID == group.id;
}

}  // namespace nevo
