#pragma once

// The Channel Group Band Power Comparison module's result: the band powers of the member
// channels of each channel group in each analysis window (from the windows' spectra), each
// group's descriptive summary per window and band, the comparisons of later windows with the
// first, the channel-level descriptions and the paired-subject inference of every saved design.
// Never throws: every problem is a warning. A group whose members can't all be found contributes
// no values for that window; no partial mean is ever formed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Uuid.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/ChannelGroups.h"
#include "model/analysis/PairedObservationDesign.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// One analysis window with its spectrum, in the order the user listed the windows.
struct RegionalWindowSpectrum {
    Uuid id;
    std::string label;
    double startTime = 0;  // s
    double duration = 0;   // s
    PowerSpectrumAnalysis analysis;
    std::int64_t validSampleCount = 0;
    // Traces without samples, for the unit provenance only; absent when the window has none.
    std::optional<std::vector<SignalTrace>> unitTraces;
};

namespace ChannelGroupRunner {

inline constexpr std::string_view kNoGroupsWarning =
    "Create at least one channel group before running Channel Group Band Power Comparison.";
inline constexpr std::string_view kNoWindowsWarning =
    "Add at least one analysis window before running Channel Group Band Power Comparison.";
inline constexpr std::string_view kStaleDesignWarning =
    "Paired-subject design links are no longer present; inference unavailable. Select the intended windows, "
    "group and band again.";

// An empty band selection means all six bands. Cancellation is read before each window; a
// cancelled run returns what it has, which the caller discards.
RegionalBandPowerAnalysis compute(
    const Recording& recording, const std::vector<RegionalWindowSpectrum>& windows,
    const std::vector<RegionDefinition>& groups, std::vector<PowerSpectrumFrequencyBand> selectedBands,
    const FilterSettings& filterSettings, PowerSpectrumOverlapOption overlap,
    const std::optional<RegionPreset>& preset, const AnalysisDataSourceSnapshot& dataSource,
    const std::optional<std::vector<PairedObservationDesign>>& designs = std::nullopt,
    const CancellationToken& cancel = {});

}  // namespace ChannelGroupRunner
}  // namespace nevo
