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
    const double span = std::max(yMax - yMin, 1e-9);

    drawTextInRect(s, "Frequency (Hz)", {rect.midX() - 80, rect.maxY() + 12, 160, 20}, Font{12},
                   colours::secondaryLabel);
    drawTextInRect(s, yAxisTitle, {rect.minX() - 88, rect.midY() - 10, 170, 20}, Font{12},
                   colours::secondaryLabel);

    const auto lastGrid = static_cast<long long>(std::trunc(fMax));
    for (long long f = 0; f <= lastGrid; f += 10) {
        const double x = rect.minX() + static_cast<double>(f) / fMax * rect.width;
        s.strokeLine({x, rect.minY()}, {x, rect.maxY()},
                     colours::separator.withAlpha(colours::separator.alpha * 0.45), StrokeStyle{0.6});
        drawTextInRect(s, numbers::integer(f), {x - 16, rect.maxY() + 2, 32, 16}, Font{10},
                       colours::secondaryLabel);
    }

    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::vector<SpectrumPlotPoint> points = psdLogPoints(results[i], fMax);
        if (points.size() < 2) continue;
        Path path;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const figures::Point at{rect.minX() + points[k].frequency / fMax * rect.width,
                                    rect.maxY() - (points[k].logPower - yMin) / span * rect.height};
            if (k == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        const figures::Colour colour = seriesColor(i);
        s.stroke(path, colour, StrokeStyle{1.8});
        drawTextInRect(s, results[i].channelLabel,
                       {rect.maxX() - 150, rect.minY() + static_cast<double>(i % 12) * 18 + 6, 140, 16},
                       Font{10}, colour);
    }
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
