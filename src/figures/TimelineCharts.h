#pragma once

// The figures of the timeline page on screen: the time-by-band heat map (one row per band, one
// cell per time bin, blue by the bin's mean over the channels, a grey crossed cell where there is
// no value), the band summary bars (each of the first 8 channels' mean over its bins) and the band
// trend line of the first channel on the recording's clock. Each draws on any Surface in the light
// or the dark look. The heat map takes its columns and the trend its clock ticks from the caller,
// which owns the figure contract and the clock.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "figures/FigureBars.h"
#include "figures/FigureKit.h"
#include "figures/TimeDomainCharts.h"
#include "model/analysis/BandPowerTimelineRecords.h"

namespace nevo::figures {

// The timeline figures' inks: the platform's blue and grey, and the frames' secondary colour.
namespace timelineInk {
const DynamicColour& blue();
const DynamicColour& grey();
const DynamicColour& secondary();
const DynamicColour& label();
}  // namespace timelineInk

// One time bin of the heat map: where its cell runs on the recording's clock and its band values.
struct HeatmapColumn {
    double startTime = 0;
    double displayEndTime = 0;
    std::map<PowerSpectrumFrequencyBand, double> values;

    bool operator==(const HeatmapColumn&) const = default;
};

struct TimeFrequencyHeatmap {
    std::vector<HeatmapColumn> columns;
    double startTime = 0;  // t0 of the requested window
    double duration = 0;   // D
    double axisEnd = 0;    // the duration in the axis unit
    std::string axisUnit;  // "s" or "min"
    double canvasHeight = 260;
    bool usesWorkspacePanels = true;

    // The largest value of all columns; 0 without one.
    double colourTop() const;
    // The opacity of a cell's blue: 0.12 + 0.78 min(v / top, 1) above 0, else 0.12.
    static double cellOpacity(double value, double top);
    double height(Surface&, double) const { return canvasHeight; }
    // Nothing without columns or for a duration of 0 or less.
    void draw(Surface& surface, double width, bool dark) const;
    void drawCanvas(Surface& surface, double width, double height, bool dark) const;
};

struct TimeFrequencyBandSummaryChart {
    static constexpr std::size_t kShownChannels = 8;
    static constexpr double kCanvasHeight = 214;

    BandPowerTimelineAnalysis analysis;
    PowerSpectrumDisplayMode mode = PowerSpectrumDisplayMode::absolute;
    bool usesWorkspacePanels = true;

    // The first valid entry of the band (in relative mode with a valid relative value too):
    // absolute power, or relative power in per cent.
    std::optional<double> binValue(PowerSpectrumFrequencyBand band, const BandPowerTimelineBin& bin) const;
    // The mean of the channel's finite bin values; none without one.
    std::optional<double> meanValue(PowerSpectrumFrequencyBand band,
                                    const BandPowerTimelineChannelResult& channel) const;
    // The first kShownChannels channel results.
    std::span<const BandPowerTimelineChannelResult> channels() const;
    std::vector<PowerSpectrumFrequencyBand> shownBands() const;
    FigureBars figure() const;
    // One item per channel from two channels on.
    FigureKey key() const;
    // "Band summary chart, µV², log scale" or "Band summary chart, per cent".
    std::string accessibilityLabel() const;
    double height(Surface& surface, double width) const;
    // The bars, or "No band power values" over the empty canvas.
    void draw(Surface& surface, double width, bool dark) const;
};

inline constexpr std::string_view kNoBandPowerValues = "No band power values";

struct TrendTick {
    double time = 0;
    std::string label;
};

struct BandPowerTrendChart {
    static constexpr double kMinimumHeight = 116;

    std::vector<std::optional<double>> values;  // by bin of the first channel; none breaks the line
    std::vector<double> centres;                // each bin's mid time
    double startTime = 0;
    double duration = 0;
    double canvasHeight = 132;
    // The clock's ticks: at most about `count` between two times.
    std::function<std::vector<TrendTick>(int count, double start, double end)> ticks;

    // The first channel's values of the band: absolute power, or the relative fraction.
    static BandPowerTrendChart of(const BandPowerTimelineAnalysis& analysis, PowerSpectrumFrequencyBand band,
                                  PowerSpectrumDisplayMode mode);
    double height(Surface&, double) const { return canvasHeight; }
    // Nothing below two bins.
    void draw(Surface& surface, double width, bool dark) const;
};

}  // namespace nevo::figures
