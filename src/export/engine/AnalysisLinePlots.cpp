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

namespace {

// The parts of a polyline's mitred joins (miter limit 10, as the stroker's) that a round join
// leaves out: at each join that is mitred, the kite from the corner through the two outer edge
// ends to the miter tip, which holds the round join's sector. Each kite is wound the same way,
// so their union fills under the nonzero rule.
Path miterTips(const Path& line, double width) {
    const double half = width / 2;
    const auto& elements = line.elements();
    Path tips;
    for (std::size_t k = 1; k + 1 < elements.size(); ++k) {
        const figures::Point a = elements[k - 1].points[0];
        const figures::Point p = elements[k].points[0];
        const figures::Point b = elements[k + 1].points[0];
        const double ux = p.x - a.x, uy = p.y - a.y, vx = b.x - p.x, vy = b.y - p.y;
        const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        if (!(lu > 0) || !(lv > 0)) continue;
        const double cross = ux * vy - uy * vx;
        if (std::abs(cross) <= 1e-12 * lu * lv) continue;
        // The outer side's unit normals of the two segments.
        const double side = cross > 0 ? -1 : 1;
        const figures::Point n1{-uy / lu * side, ux / lu * side};
        const figures::Point n2{-vy / lv * side, vx / lv * side};
        const double sx = n1.x + n2.x, sy = n1.y + n2.y;
        const double c2 = (sx * sx + sy * sy) / 4;  // the squared cosine of half the normals' angle
        if (!(c2 >= 0.01)) continue;                // beyond the miter limit: a bevel
        const figures::Point m{p.x + sx * half / (2 * c2), p.y + sy * half / (2 * c2)};
        const figures::Point e1{p.x + n1.x * half, p.y + n1.y * half};
        const figures::Point e2{p.x + n2.x * half, p.y + n2.y * half};
        // Wound one way whatever the turn.
        if ((e1.x - p.x) * (m.y - p.y) - (e1.y - p.y) * (m.x - p.x) > 0)
            tips.moveTo(p).lineTo(e1).lineTo(m).lineTo(e2).close();
        else
            tips.moveTo(p).lineTo(e2).lineTo(m).lineTo(e1).close();
    }
    return tips;
}

constexpr double kCurveWidth = 1.8;

}  // namespace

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

PSDPlotLayout psdPlotLayout(const std::vector<PowerSpectrumChannelResult>& results, const Rect& rect) {
    PSDPlotLayout layout;
    layout.rect = rect;
    // Each channel's curve up to its own limit, min(half its sample rate, 80 Hz): the same points
    // the axes are made of, so no curve leaves the panel.
    const auto ownPoints = [](const PowerSpectrumChannelResult& result) {
        const double limit = std::isnan(result.sampleRate) ? 80.0 : std::min(result.sampleRate * 0.5, 80.0);
        return psdLogPoints(result, limit);
    };
    const std::vector<SpectrumPlotPoint> all = psdAxisPoints(results);
    if (all.empty()) return layout;
    layout.hasPoints = true;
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
    layout.fMax = fMax;
    layout.yMin = yMin;
    layout.yMax = yMax;
    const double span = std::max(yMax - yMin, 1e-9);
    const auto xOf = [&](double f) { return rect.minX() + f / fMax * rect.width; };
    const auto yOf = [&](double v) { return rect.maxY() - (v - yMin) / span * rect.height; };

    for (std::size_t i = 0; i < results.size(); ++i) {
        const std::vector<SpectrumPlotPoint> points = ownPoints(results[i]);
        // A channel without a curve has no label either.
        layout.labels.push_back(points.size() < 2 ? std::string() : results[i].channelLabel);
        if (points.size() < 2) continue;
        Path path;
        path.reserve(points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            const figures::Point at{xOf(points[k].frequency), yOf(points[k].logPower)};
            if (k == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        PSDPlotLayout::Curve curve;
        curve.series = i;
        // A mitred line with butt ends. A long one in parts: its first and last segments stroked so,
        // the segments between with round joins and ends (each round end lies within a join), and
        // the tips the round joins leave out.
        const auto& e = path.elements();
        const std::size_t n = e.size();
        if (n <= 3) {
            curve.whole = std::move(path);
        } else {
            curve.ends.moveTo(e[0].points[0])
                .lineTo(e[1].points[0])
                .moveTo(e[n - 2].points[0])
                .lineTo(e[n - 1].points[0]);
            curve.inner.reserve(n - 2);
            curve.inner.moveTo(e[1].points[0]);
            for (std::size_t k = 2; k + 1 < n; ++k) curve.inner.lineTo(e[k].points[0]);
            curve.tips = miterTips(path, kCurveWidth);
        }
        layout.curves.push_back(std::move(curve));
    }
    return layout;
}

void drawPSDPlot(figures::Surface& s, const std::vector<PowerSpectrumChannelResult>& results,
                 std::string_view yAxisTitle, const Rect& rect) {
    drawPSDPlot(s, psdPlotLayout(results, rect), yAxisTitle);
}

void drawPSDPlot(figures::Surface& s, const PSDPlotLayout& layout, std::string_view yAxisTitle) {
    const Rect& rect = layout.rect;
    s.fillRect(rect, colours::secondarySystemBackground);
    s.stroke(Path().addRect(rect), colours::separator, StrokeStyle{1});
    if (!layout.hasPoints) {
        drawTextInRect(s, "No PSD bins available",
                       {rect.x + 24, rect.y + 24, rect.width - 48, rect.height - 48}, Font{14},
                       colours::secondaryLabel);
        return;
    }
    const double fMax = layout.fMax;
    const double yMin = layout.yMin;
    const double yMax = layout.yMax;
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
    // The curves keep to the panel: a surface that cannot show it (a band of the page above or
    // below) is given none of them.
    if (!s.outside(rect)) {
        for (const PSDPlotLayout::Curve& curve : layout.curves) {
            const auto colour = seriesColor(curve.series);
            if (!curve.whole.elements().empty()) {
                s.stroke(curve.whole, colour, StrokeStyle{kCurveWidth});
                continue;
            }
            s.stroke(curve.ends, colour, StrokeStyle{kCurveWidth});
            s.strokeRoundLines(curve.inner, colour, kCurveWidth);
            s.fill(curve.tips, colour);
        }
    }
    s.restore();
    // One label per channel while they fit, then how many more.
    drawSeriesLabels(s, layout.labels, rect.maxX() - 150, rect.minY() + 6, 140);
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
