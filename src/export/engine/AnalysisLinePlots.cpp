#include "export/engine/AnalysisLinePlots.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "export/engine/AnalysisFigureStyle.h"

namespace nevo::ResearchExportEngine {

using figures::Font;
using figures::Path;
using figures::Rect;
using figures::StrokeStyle;
using colours = LightColours;

std::vector<SpectrumPlotPoint> psdLogPoints(const PowerSpectrumChannelResult& result,
                                            double maximumFrequency) {
    std::vector<SpectrumPlotPoint> points;
    const std::size_t n = std::min(result.frequencies.size(), result.powerSpectralDensity.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double f = result.frequencies[i];
        const double p = result.powerSpectralDensity[i];
        if (!(f > 0) || !(f <= maximumFrequency) || !std::isfinite(p) || !(p > 0)) continue;
        points.push_back({f, p > 1e-18 ? std::log10(p) : -18.0});
    }
    return points;
}

std::vector<SpectrumPlotPoint> psdAxisPoints(const std::vector<PowerSpectrumChannelResult>& results) {
    std::vector<SpectrumPlotPoint> points;
    for (const PowerSpectrumChannelResult& result : results) {
        const double limit = std::isnan(result.sampleRate) ? 80.0 : std::min(result.sampleRate * 0.5, 80.0);
        const std::vector<SpectrumPlotPoint> own = psdLogPoints(result, limit);
        points.insert(points.end(), own.begin(), own.end());
    }
    return points;
}

void drawPSDPlot(figures::Surface& s, const std::vector<PowerSpectrumChannelResult>& results,
                 std::string_view yAxisTitle, const Rect& rect) {
    s.fillRect(rect, colours::secondarySystemBackground);
    s.stroke(Path().addRect(rect), colours::separator, StrokeStyle{1});

    // Each channel's curve up to its own limit, min(half its sample rate, 80 Hz): the same points
    // the axes are made of, so no curve leaves the panel.
    const auto ownPoints = [](const PowerSpectrumChannelResult& result) {
        const double limit = std::isnan(result.sampleRate) ? 80.0 : std::min(result.sampleRate * 0.5, 80.0);
        return psdLogPoints(result, limit);
    };
    const std::vector<SpectrumPlotPoint> all = psdAxisPoints(results);
    if (all.empty()) {
        drawTextInRect(s, "No PSD bins available",
                       {rect.x + 24, rect.y + 24, rect.width - 48, rect.height - 48}, Font{14},
                       colours::secondaryLabel);
        return;
    }
    double fMax = all.front().frequency;
    double yMin = all.front().logPower;
    double yMax = yMin;
    for (const SpectrumPlotPoint& p : all) {
        fMax = std::max(fMax, p.frequency);
        yMin = std::min(yMin, p.logPower);
        yMax = std::max(yMax, p.logPower);
    }
    // A little room above and below the extremes, so the lines at them are drawn whole.
    const double pad = std::max(yMax - yMin, 1e-9) * 0.04;
    yMin -= pad;
    yMax += pad;
    const double span = std::max(yMax - yMin, 1e-9);
    const auto xOf = [&](double f) { return rect.minX() + f / fMax * rect.width; };
    const auto yOf = [&](double v) { return rect.maxY() - (v - yMin) / span * rect.height; };

    drawTextInRect(s, "Frequency (Hz)", {rect.midX() - 80, rect.maxY() + 12, 160, 20}, Font{12},
                   colours::secondaryLabel);
    // The value axis's title above the panel, its numbers in the gutter to the left.
    drawTextInRect(s, yAxisTitle, {rect.minX(), rect.minY() - 22, 360, 20}, Font{12},
                   colours::secondaryLabel);
    drawValueAxisTicks(s, rect, yMin, yMax, yOf);

    const auto lastGrid = static_cast<long long>(std::trunc(fMax));
    for (long long f = 0; f <= lastGrid; f += 10) {
        const double x = xOf(static_cast<double>(f));
        s.strokeLine({x, rect.minY()}, {x, rect.maxY()},
                     colours::separator.withAlpha(colours::separator.alpha * 0.45), StrokeStyle{0.6});
        drawTextInRect(s, numbers::integer(f), {x - 16, rect.maxY() + 2, 32, 16}, Font{10},
                       colours::secondaryLabel);
    }

    s.save();
    s.clip(rect);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::vector<SpectrumPlotPoint> points = ownPoints(results[i]);
        // A channel without a curve has no label either.
        labels.push_back(points.size() < 2 ? std::string() : results[i].channelLabel);
        if (points.size() < 2) continue;
        Path path;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const figures::Point at{xOf(points[k].frequency), yOf(points[k].logPower)};
            if (k == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        s.stroke(path, seriesColor(i), StrokeStyle{1.8});
    }
    s.restore();
    // One label per channel while they fit, then how many more.
    drawSeriesLabels(s, labels, rect.maxX() - 150, rect.minY() + 6, 140);
}

std::string dominantBandSummary(const PowerSpectrumChannelResult& result) {
    const PowerSpectrumBandPower* best = nullptr;
    for (const PowerSpectrumBandPower& power : result.bandPowers) {
        if (!power.validity || !power.validity->isValid()) continue;
        if (!best || power.absolutePower > best->absolutePower) best = &power;
    }
    if (!best) return "Unavailable";
    return std::string(bandTitle(best->band)) + " (" + numbers::fixed(best->relativePower * 100, 1) + "%)";
}

}  // namespace nevo::ResearchExportEngine
