#include "figures/SpectrogramHeatmap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "figures/RecordingOverviewPlot.h"

namespace nevo::figures {

namespace {

struct Stop {
    double position, red, green, blue;
};
constexpr std::array<Stop, 5> kStops{{{0.00, 0.27, 0.00, 0.33},
                                      {0.35, 0.19, 0.41, 0.56},
                                      {0.60, 0.13, 0.57, 0.55},
                                      {0.80, 0.37, 0.79, 0.38},
                                      {1.00, 0.99, 0.91, 0.15}}};

}  // namespace

Colour spectrogramColor(double value) {
    double v = value;
    if (v <= 0) v = 0;
    if (v > 1) v = 1;
    // A NaN fails every comparison and lands in the last segment at its upper stop.
    std::size_t segment = 3;
    if (v <= 0.35)
        segment = 0;
    else if (v <= 0.6)
        segment = 1;
    else if (v <= 0.8)
        segment = 2;
    const Stop& lo = kStops[segment];
    const Stop& hi = kStops[segment + 1];
    if (std::isnan(v)) return {hi.red, hi.green, hi.blue, 1};
    const double t = (v - lo.position) / std::max(hi.position - lo.position, 1e-9);
    return {lo.red + t * (hi.red - lo.red), lo.green + t * (hi.green - lo.green),
            lo.blue + t * (hi.blue - lo.blue), 1};
}

std::vector<double> spectrogramGridFrequencies(const SpectrogramChannelResult& result, double plotHeight) {
    if (result.frequencies.empty() || !(plotHeight > 0)) return {};
    const double first = result.frequencies.front();
    const double last = result.frequencies.back();
    if (!(first < last)) return {};
    std::vector<double> ticks = frequencyAxisTicks(first, last, 14 / plotHeight);
    if (ticks.size() <= 2) return {};
    return {ticks.begin() + 1, ticks.end() - 1};
}

void drawSpectrogramCells(Surface& surface, const SpectrogramChannelResult& result, const Rect& plot) {
    const std::size_t timeBins = result.times.size();
    const std::size_t frequencyBins = result.frequencies.size();
    if (timeBins == 0 || frequencyBins == 0) return;
    const double range = std::max(result.maxDB - result.minDB, 1e-6);
    const double cellWidth = plot.width / static_cast<double>(timeBins);
    const double cellHeight = plot.height / static_cast<double>(frequencyBins);
    const std::size_t columns = std::min(timeBins, result.powerDB.size());
    for (std::size_t i = 0; i < columns; ++i) {
        const auto& column = result.powerDB[i];
        const std::size_t rows = std::min(column.size(), frequencyBins);
        const double x = plot.minX() + cellWidth * static_cast<double>(i);
        for (std::size_t j = 0; j < rows; ++j) {
            const double y = plot.maxY() - cellHeight * static_cast<double>(j + 1);
            surface.fillRect(
                {x, y, cellWidth + kSpectrogramCellOverlap, cellHeight + kSpectrogramCellOverlap},
                spectrogramColor((column[j] - result.minDB) / range));
        }
    }
    const double first = result.frequencies.front();
    const double last = result.frequencies.back();
    const Colour grid = Colour::white().withAlpha(0.18);
    const StrokeStyle style{0.5};
    for (const double f : spectrogramGridFrequencies(result, plot.height)) {
        const double y = plot.maxY() - (f - first) / (last - first) * plot.height;
        surface.strokeLine({plot.minX(), y}, {plot.maxX(), y}, grid, style);
    }
}

std::string spectrogramTimeUnit(const std::vector<double>& times) {
    const auto [start, end] = centredBinRange(times);
    if (end - start < 10) return "s";
    return end < 3600 ? "min:s" : "h:min:s";
}

Rect SpectrogramHeatmapFigure::pictureRect(double width) {
    return {0, 0, std::max(0.0, width - kGutterWidth), pictureHeight()};
}

Rect SpectrogramHeatmapFigure::plotRect(double width) {
    const Rect area = pictureRect(width);
    return {area.x + kPlotInset, area.y + kPlotInset, std::max(0.0, area.width - 2 * kPlotInset),
            std::max(0.0, area.height - 2 * kPlotInset)};
}

FigureTimeAxis SpectrogramHeatmapFigure::timeAxis() const {
    const auto [start, end] = centredBinRange(result ? result->times : std::vector<double>{});
    return {start, end, kPlotInset};
}

FigureFrequencyGutter SpectrogramHeatmapFigure::gutter() const {
    if (!result || result->frequencies.empty()) return {0, 0};
    return {result->frequencies.front(), result->frequencies.back()};
}

void SpectrogramHeatmapFigure::draw(Surface& surface, double width, bool dark) const {
    const Rect area = pictureRect(width);
    surface.fillRect(area, Colour::black());
    if (result) {
        surface.save();
        surface.clip(area);
        drawSpectrogramCells(surface, *result, plotRect(width));
        surface.restore();
    }
    surface.save();
    surface.translate(area.maxX(), kPlotInset);
    gutter().draw(surface, area.height - 2 * kPlotInset, dark);
    surface.restore();
    surface.save();
    surface.translate(0, area.maxY() + kRowSpacing);
    timeAxis().draw(surface, area.width, dark);
    surface.restore();
}

}  // namespace nevo::figures
