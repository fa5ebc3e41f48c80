#pragma once

// The log10 power-spectral-density line plot of exported power-spectrum figures, its point
// selection, and the one-line dominant-band summary printed per channel on the same page.

#include <string>
#include <string_view>
#include <vector>

#include "figures/Surface.h"
#include "model/analysis/PowerSpectrumRecords.h"

namespace nevo::ResearchExportEngine {

// One point of a spectrum curve: the bin's frequency and log10 of its density (-18 at or below
// a density of 1e-18).
struct SpectrumPlotPoint {
    double frequency = 0;
    double logPower = 0;

    bool operator==(const SpectrumPlotPoint&) const = default;
};

// The bins of one channel (over the shorter of its two lists) with a frequency above 0 and at
// most `maximumFrequency`, and a finite density above 0, in bin order.
std::vector<SpectrumPlotPoint> psdLogPoints(const PowerSpectrumChannelResult& result,
                                            double maximumFrequency);
// The points of every channel in channel order, each limited to min(half its sample rate, 80)
// Hz (80 when the rate is not a number).
std::vector<SpectrumPlotPoint> psdAxisPoints(const std::vector<PowerSpectrumChannelResult>& results);

// The plot's scales and curves laid out in its panel, made once for a page drawn many times (in
// bands of rows, side by side: drawing only reads it).
struct PSDPlotLayout {
    // One channel's curve, stroked in parts when it is long (see drawPSDPlot).
    struct Curve {
        std::size_t series = 0;  // the channel's index, for its series colour
        figures::Path whole;     // a curve of at most three points, stroked whole; else empty
        figures::Path ends;      // the first and last segments
        figures::Path inner;     // the segments between them, with round joins and ends
        figures::Path tips;      // the mitre tips the round joins leave out
    };
    figures::Rect rect;
    bool hasPoints = false;
    double fMax = 0, yMin = 0, yMax = 0;
    std::vector<Curve> curves;
    std::vector<std::string> labels;  // one per channel, empty for a channel without a curve
};
PSDPlotLayout psdPlotLayout(const std::vector<PowerSpectrumChannelResult>& results,
                            const figures::Rect& rect);

// Draws the framed plot into `rect`: "No PSD bins available" without points, else the axis
// titles, a vertical grid line every 10 Hz and one curve and label per channel in its series
// colour.
void drawPSDPlot(figures::Surface& surface, const std::vector<PowerSpectrumChannelResult>& results,
                 std::string_view yAxisTitle, const figures::Rect& rect);
// The same plot from its layout.
void drawPSDPlot(figures::Surface& surface, const PSDPlotLayout& layout, std::string_view yAxisTitle);

// The valid band with the largest absolute power (the first on a tie) as "Alpha (25.0%)";
// "Unavailable" when no band power is valid.
std::string dominantBandSummary(const PowerSpectrumChannelResult& result);

}  // namespace nevo::ResearchExportEngine
