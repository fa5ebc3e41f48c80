#pragma once

// The before/after summary of a preview stage: decimated trace previews of up to four channels,
// the single-window spectra of up to three and each band's change with its validity, matched by
// the trace identity key (a re-referenced trace keeps its raw trace's key). Also the same result
// shown against the raw window, and the pairing of a raw and a processed scalp band-power map
// into their difference. Nothing here throws.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/ScalpTopographyRecords.h"
#include "model/preprocessing/PreprocessingPreviewResult.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

inline constexpr std::size_t kPreviewTracePointLimit = 160;
inline constexpr std::size_t kPreviewTraceChannels = 4;
inline constexpr std::size_t kPreviewSpectrumChannels = 3;

PreprocessingComparisonSummary previewComparison(const std::vector<SignalTrace>& before,
                                                 const std::vector<SignalTrace>& after);

// At most 160 evenly spaced samples, the first and the last included.
std::vector<TracePreviewPoint> tracePreviewPoints(const SignalTrace& trace);

// The six band powers of periodogram points; empty with fewer than 2 points or no samples.
std::vector<PowerSpectrumBandPower> bandPowersFromPeriodogram(
    const std::vector<std::pair<double, double>>& points, std::int64_t sampleCount, double sampleRate);

BandPowerChange bandPowerChange(PowerSpectrumFrequencyBand band,
                                const std::vector<PowerSpectrumBandPower>& before,
                                const std::vector<PowerSpectrumBandPower>& after,
                                const std::string& channelLabel, const std::string& channelID);

// The stage's result with the whole raw window as its before side; only the raw traces whose key
// the stage produced enter the comparison.
PreprocessingPreviewResult rebasedOnRaw(const PreprocessingPreviewResult& stage,
                                        const std::vector<SignalTrace>& rawTraces);

// The raw map, the processed map of its band and their difference (processed - raw) per point
// key. The difference map is present, without points, when there is no processed map.
ScalpBandPowerPairedTopomap pairTopomaps(const ScalpBandPowerTopomap& rawMap,
                                         const std::vector<ScalpBandPowerTopomap>& processedMaps,
                                         const std::string& processedLabel);

}  // namespace nevo
