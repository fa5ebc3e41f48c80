#pragma once

// The columns of every band power timeline figure (the exported heat map and the analysis pages'
// timeline charts): one column per time bin of the channel with the most bins, each holding, per
// band, the mean power over the channels whose bin at the same position has the same start and
// length. Channels are matched by bin position, never by searching for a time.

#include <cstddef>
#include <map>
#include <vector>

#include "model/analysis/BandPowerTimelineRecords.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo::TimelineFigureContract {

// Bins of two channels are the same bin when their starts and lengths differ by at most this.
inline constexpr double kBinTimeTolerance = 1e-9;

struct Column {
    double startTime = 0;  // s, recording-relative, the reference bin's
    double duration = 0;
    // The earlier of the bin's own end and the next reference bin's start; the own end for the
    // last bin.
    double displayEndTime = 0;
    // Per band with at least one usable channel: the mean in the analysis's power unit
    // (absolute) or in percent (relative). Always finite.
    std::map<PowerSpectrumFrequencyBand, double> values;
    std::map<PowerSpectrumFrequencyBand, std::int64_t> validChannelCounts;  // 1 or more

    bool operator==(const Column&) const = default;
};

// Whether a band power may enter a figure in the mode: its validity is present and valid, and in
// relative mode its relative validity too.
bool isUsable(const PowerSpectrumBandPower& power, PowerSpectrumDisplayMode mode);

// One column per bin of the reference channel (the channel result with the most bins, the
// earliest of equals), in bin order; empty without channel results.
std::vector<Column> columns(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode);

// The column of bin `index` whose reference bin starts at `start` and lasts `duration`.
Column column(std::size_t index, const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode,
              const BandPowerTimelineChannelResult& reference, double start, double duration);

}  // namespace nevo::TimelineFigureContract
