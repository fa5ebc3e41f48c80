#pragma once

// The statistics and lookups of the channel-group band power comparison: a group's descriptive
// summary, the window-against-baseline comparisons, the channel-paired contrast records (which
// say why no subject-level test is given), the infraslow cautions, and the lookups of channel
// results by index and recording channels by lower-cased label.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/analysis/ChannelGroups.h"
#include "model/analysis/PairedObservationDesign.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/analysis/WindowComparisonRecords.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/FilterSettings.h"

namespace nevo {

struct DescriptiveSummary {
    double mean = 0;
    double median = 0;
    double standardError = 0;

    bool operator==(const DescriptiveSummary&) const = default;
};

// Over the finite values; (0, 0, 0) for none. The variance divides by n - 1, by 1 below 3 values.
DescriptiveSummary descriptiveSummary(const std::vector<double>& values);

// A summary of the baseline window that S is compared with: same region (two absent ids match)
// and band.
bool matchesBaselineSummary(const RegionalBandPowerSummary& candidate,
                            const RegionalBandPowerSummary& summary, const RegionalAnalysisWindow& baseline);
// A valid channel value of window W, group G and band b.
bool channelValueMatches(const RegionalBandPowerChannelValue& value, const RegionalAnalysisWindow& window,
                         const RegionDefinition& group, PowerSpectrumFrequencyBand band);
bool sameChannelID(const RegionalBandPowerChannelValue& a, const RegionalBandPowerChannelValue& b);

// Four rows (difference, ratio, dB, percent) per summary of every later window that has a
// baseline match; nothing with fewer than two windows.
std::vector<WindowComparisonResult> windowComparisons(const std::vector<RegionalBandPowerSummary>& summaries,
                                                      const std::vector<RegionalAnalysisWindow>& windows);

// One description per later window, group and band with at least one channel pair.
std::vector<ExploratoryStatsResult> channelExploratoryStats(
    const std::vector<RegionalBandPowerChannelValue>& values,
    const std::vector<RegionalAnalysisWindow>& windows, const std::vector<RegionDefinition>& groups);

// For the infraslow band: windows shorter than 125 s, a high-pass above 0.016 Hz, then any
// downsampling.
std::vector<std::string> channelGroupInfraslowWarnings(
    const std::vector<std::pair<std::string, double>>& windows, const FilterSettings& filterSettings);

std::map<std::int64_t, std::vector<PowerSpectrumChannelResult>> powerSpectrumResultsByChannel(
    const std::vector<PowerSpectrumChannelResult>& results);
std::map<std::string, std::vector<EDFChannel>> channelsByLowercasedLabel(
    const std::vector<EDFChannel>& channels);

// Whether a saved design is bound to these windows and this group.
bool designBindsBaseline(const PairedObservationDesign& design, const RegionalAnalysisWindow& window);
bool designBindsComparison(const PairedObservationDesign& design, const RegionalAnalysisWindow& window);
bool designBindsGroup(const PairedObservationDesign& design, const RegionDefinition& group);

}  // namespace nevo
