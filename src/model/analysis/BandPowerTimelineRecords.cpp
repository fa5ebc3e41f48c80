/*
 * Derives identity and display values from timeline records: the id of a bin, its dominant band
 * and the axes of a trend chart. They are computed on demand from the record's fields and change
 * nothing in it.
 */
#include "model/analysis/BandPowerTimelineRecords.h"

#include <cmath>

namespace nevo {

// Each half falls back on its own, so a bin with only a start index joins a sample number to a
// duration in seconds.
std::string BandPowerTimelineBin::id() const {
    const std::string start =
        startSampleIndex ? std::to_string(*startSampleIndex) : analysisIdentityNumberText(startTime);
    const std::string length =
        sampleCount ? std::to_string(*sampleCount) : analysisIdentityNumberText(duration);
    return start + "-" + length;
}

std::optional<PowerSpectrumFrequencyBand> BandPowerTimelineBin::dominantBand() const {
    const PowerSpectrumBandPower* best = nullptr;
    for (const auto& entry : bandPowers) {
        // Written as a negated comparison so that a NaN power is skipped too.
        if (!entry.validity || !entry.validity->isValid() || !(entry.absolutePower > 0)) continue;
        if (!best || entry.absolutePower > best->absolutePower) best = &entry;
    }
    if (!best) return std::nullopt;
    return best->band;
}

BandPowerTrendAxisMetadata BandPowerTimelineAnalysis::axisLabels(PowerSpectrumDisplayMode mode) const {
    double d = parameters.duration;
    // A NaN, infinite or negative duration gives an axis from 0 to 0 seconds.
    if (!std::isfinite(d) || d < 0) d = 0;
    BandPowerTrendAxisMetadata axis;
    axis.xAxisTitle = "Time";
    axis.xAxisStart = 0;
    // Exactly 120 s already gives 0 to 2 min, while 119 s stays in seconds.
    if (d >= 120) {
        axis.xAxisUnit = "min";
        axis.xAxisEnd = d / 60;
    } else {
        axis.xAxisUnit = "s";
        axis.xAxisEnd = d;
    }
    if (mode == PowerSpectrumDisplayMode::relative) {
        axis.yAxisTitle = "Relative power";
        axis.yAxisUnit = "%";
    } else {
        axis.yAxisTitle = "Absolute power";
        axis.yAxisUnit = "\xC2\xB5V\xC2\xB2";  // µV²
    }
    return axis;
}

}  // namespace nevo
