/*
 * Draws each data panel in the same order: frame first, then the extremes of the data, then either
 * a message or the data scaled linearly into the rectangle. The two aperiodic plots share one
 * path, in which fitPointBounds yields the ranges, a Placement turns them into surface
 * coordinates, and ticks and curves both go through that Placement so they agree. Heights are
 * measured up from the bottom edge because y grows downwards. Several texts lie outside the given
 * rectangle, so the caller has to leave margins around it.
 */
#include "export/engine/AnalysisFigureRenderers.h"

#include "figures/AperiodicCharts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "analysis/PreviewPairing.h"
#include "base/Numbers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/ExportTextTables.h"

namespace nevo::ResearchExportEngine {

using figures::Font;
using figures::Path;
using figures::Rect;
using figures::StrokeStyle;
using colours = LightColours;

void drawPanelFrame(figures::Surface& s, const Rect& rect) {
    figures::drawFramedRect(s, rect, colours::secondarySystemBackground, colours::separator);
}

void drawEmptyPanelMessage(figures::Surface& s, const Rect& rect, std::string_view message) {
    drawTextInRect(s, message, {rect.x + 24, rect.y + 24, rect.width - 48, rect.height - 48}, Font{14},
                   colours::secondaryLabel);
}

void drawRMSBarChart(figures::Surface& s, const std::vector<TimeDomainChannelMetrics>& metrics,
                     const Rect& rect) {
    drawPanelFrame(s, rect);
    const auto drawable = [](double v) { return std::isfinite(v) && v >= 0; };
    // Starts below the drawable range, so having no drawable value and having only zeros both fail
    // the test after the loop.
    double largest = -1;
    for (const TimeDomainChannelMetrics& m : metrics)
        if (drawable(m.rmsAmplitude)) largest = std::max(largest, m.rmsAmplitude);
    // All-zero input ends here as well, because the bars divide by the largest value.
    if (!(largest > 0)) {
        drawEmptyPanelMessage(s, rect, "No finite RMS values available");
        return;
    }
    // Slots are counted over all metrics, drawable or not, so a skipped channel leaves a gap and
    // the others keep their place and colour.
    const double slot = rect.width / static_cast<double>(std::max<std::size_t>(metrics.size(), 1));
    // Takes 42% of the slot, held between 12 and 48 points. In a panel 600 wide, 10 channels give
    // slots of 60 and bars of 25.2, while 3 channels give slots of 200 and bars capped at 48.
    const double barWidth = std::min(std::max(0.42 * slot, 12.0), 48.0);
    for (std::size_t i = 0; i < metrics.size(); ++i) {
        const double v = metrics[i].rmsAmplitude;
        if (!drawable(v)) continue;
        const double x = rect.minX() + static_cast<double>(i) * slot + (slot - barWidth) / 2;
        // The floor of 2 points keeps a channel with zero amplitude visible as a thin bar.
        const double barHeight = std::max(v / largest * rect.height, 2.0);
        const Rect bar{x, rect.maxY() - barHeight, barWidth, barHeight};
        const figures::Colour colour = seriesColor(i);
        s.fillRect(bar, colour.withAlpha(0.5));
        s.stroke(Path().addRect(bar), colour, StrokeStyle{1});
        // The label box reaches 18 points past the bar on both sides, and stands below the panel.
        drawTextInRect(s, metrics[i].channelLabel, {x - 18, rect.maxY() + 6, barWidth + 36, 18}, Font{9},
                       colours::secondaryLabel);
    }
    // The tallest bar fills the panel's full height, so the largest value belongs at the top edge.
    drawTextInRect(s, generalNumber(largest, 4), {rect.minX() - 72, rect.minY() - 2, 66, 18}, Font{10},
                   colours::secondaryLabel);
    drawTextInRect(s, "0", {rect.minX() - 72, rect.maxY() - 14, 66, 18}, Font{10}, colours::secondaryLabel);
}

namespace {

// The floor keeps zero and negative frequencies out of the logarithm and puts them at -9. A NaN
// passes through, since std::max returns its first argument when the comparison is false.
double logFrequency(double frequency) {
    return std::log10(std::max(frequency, 1e-9));
}

// Maps data coordinates to the surface. Both ranges are divisors and must not be zero, which is
// why the plots floor them at 1e-12.
struct Placement {
    Rect rect;
    double xMin = 0;
    double xRange = 1;
    double yMin = 0;
    double yRange = 1;

    // With xMin 0, xRange 2 and a rectangle from 100 with width 400, u = 1 lands at 100 + 0.5 *
    // 400 = 300. The v term is subtracted from the bottom edge, so larger values stand higher.
    figures::Point at(double u, double v) const {
        return {rect.minX() + (u - xMin) / xRange * rect.width,
                rect.maxY() - (v - yMin) / yRange * rect.height};
    }
};

// Both axes' round values: the numbers left of the panel and under it.
void drawAxisTicks(figures::Surface& s, const Placement& place) {
    // Each axis needs one coordinate of the mapped point, so the other argument is just pinned to
    // its minimum.
    drawValueAxisTicks(s, place.rect, place.yMin, place.yMin + place.yRange,
                       [&](double v) { return place.at(place.xMin, v).y; });
    drawArgumentAxisTicks(s, place.rect, place.xMin, place.xMin + place.xRange,
                          [&](double u) { return place.at(u, place.yMin).x; });
}

// Frequencies are converted with the same logFrequency as the bounds, so x positions match the
// ticks. A series with a single point draws nothing, as there is no segment to stroke.
template <class Value>
void strokeSeries(figures::Surface& s, const std::vector<AperiodicFitPoint>& points, const Placement& place,
                  Value value, const figures::Colour& colour, double width) {
    if (points.size() < 2) return;
    Path path;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const figures::Point p = place.at(logFrequency(points[k].frequency), value(points[k]));
        if (k == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    s.stroke(path, colour, StrokeStyle{width});
}

// The log-frequency and value ranges of every channel's fit points (the values `yValues` gives
// of a point); a NaN leaves a bound as it was. `any`: whether there was a point at all.
struct FitPointBounds {
    // The field order matters: callers unpack it by position with structured bindings.
    double xMin, xMax, yMin, yMax;
    bool any;
};
template <class YValues>
FitPointBounds fitPointBounds(const std::vector<AperiodicChannelResult>& results, YValues yValues) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The bounds start inverted, so the first number seen replaces both. If all values are NaN
    // they stay inverted, and a minimum < maximum test then fails.
    FitPointBounds b{inf, -inf, inf, -inf, false};
    for (const AperiodicChannelResult& r : results)
        for (const AperiodicFitPoint& p : r.fitPoints) {
            // Set before the values are looked at, so callers can tell an absence of points from
            // points that give no usable range.
            b.any = true;
            const double u = logFrequency(p.frequency);
            // The running bound has to be the first argument: std::min and std::max return it when
            // the comparison with a NaN is false. Swapped, a NaN would replace the bound.
            b.xMin = std::min(b.xMin, u);
            b.xMax = std::max(b.xMax, u);
            for (const double y : yValues(p)) {
                b.yMin = std::min(b.yMin, y);
                b.yMax = std::max(b.yMax, y);
            }
        }
    return b;
}

}  // namespace

void drawAperiodicFitPlot(figures::Surface& s, const std::vector<AperiodicChannelResult>& results,
                          const Rect& rect) {
    drawPanelFrame(s, rect);
    // Data and fit feed the same bounds, so both curves share one value scale and their distance
    // can be read directly.
    const auto [xMin, xMax, yMin, yMax, any] = fitPointBounds(results, [](const AperiodicFitPoint& p) {
        return std::array{p.logPSD, p.fittedLogPSD};
    });
    if (!any) {
        drawEmptyPanelMessage(s, rect, "No fit points available");
        return;
    }
    // Points exist but span no range on one axis, so the panel stays an empty frame.
    if (!(xMin < xMax) || !(yMin < yMax)) return;
    drawTextInRect(s, "log10 PSD with fitted aperiodic background", {rect.minX(), rect.minY() - 22, 360, 18},
                   Font{12}, colours::secondaryLabel);
    // Adds 4% above and below: values from -2 to 3 get a pad of 0.2 and an axis from -2.2 to 3.2.
    const double pad = (yMax - yMin) * 0.04;
    const Placement place{rect, xMin, std::max(xMax - xMin, 1e-12), yMin - pad,
                          std::max(yMax - yMin + 2 * pad, 1e-12)};
    // Has to come before the clip, because the tick numbers stand outside the panel.
    drawAxisTicks(s, place);
    s.save();
    s.clip(rect);
    std::vector<std::string> legends;
    for (std::size_t c = 0; c < results.size(); ++c) {
        const figures::Colour colour = seriesColor(c);
        strokeSeries(
            s, results[c].fitPoints, place, [](const AperiodicFitPoint& p) { return p.logPSD; }, colour, 1.5);
        // The fit is drawn over the data in the same colour, wider but translucent, so the data
        // line still shows through.
        strokeSeries(
            s, results[c].fitPoints, place, [](const AperiodicFitPoint& p) { return p.fittedLogPSD; },
            colour.withAlpha(0.55), 2.8);
        // One entry is added per channel even if it has no curve, because drawSeriesLabels picks
        // the colour from the entry's index.
        legends.push_back(results[c].channelLabel + " slope " + numbers::fixed(results[c].slope, 2) +
                          ", R2 " + numbers::fixed(results[c].rSquared, 2));
    }
    s.restore();
    drawSeriesLabels(s, legends, rect.maxX() - 240, rect.minY() + 8, 230);
}

void drawAperiodicResidualPlot(figures::Surface& s, const std::vector<AperiodicChannelResult>& results,
                               const Rect& rect) {
    drawPanelFrame(s, rect);
    const auto [xMin, xMax, yMin, yMax, any] =
        fitPointBounds(results, [](const AperiodicFitPoint& p) { return std::array{p.residual}; });
    if (!any) {
        drawEmptyPanelMessage(s, rect, "No residual points available");
        return;
    }
    // Only x is tested here; a flat residual can still be drawn because the pad below gives it a
    // height.
    if (!(xMin < xMax)) return;
    // Ten percent of the range, but at least 0.05. Residuals that are all 0.1 get an axis from
    // 0.05 to 0.15.
    const double pad = std::max(0.1 * (yMax - yMin), 0.05);
    const double top = yMax + pad;
    const double bottom = yMin - pad;
    const Placement place{rect, xMin, std::max(xMax - xMin, 1e-12), bottom, std::max(top - bottom, 1e-12)};
    drawAxisTicks(s, place);
    for (std::size_t k = 0; k < results.size(); ++k) {
        const figures::Colour colour = seriesColor(k);
        strokeSeries(
            s, results[k].fitPoints, place, [](const AperiodicFitPoint& p) { return p.residual; }, colour,
            1.6);
        // Takes peaks in stored order without sorting them, so the order of residualPeaks decides
        // which are marked.
        const std::size_t peaks = std::min<std::size_t>(results[k].residualPeaks.size(), 3);
        for (std::size_t i = 0; i < peaks; ++i) {
            const AperiodicResidualPeak& peak = results[k].residualPeaks[i];
            const figures::Point p = place.at(logFrequency(peak.frequency), peak.amplitude);
            s.fill(circlePath(p.x, p.y, 3), colour);
        }
    }
}

void drawLegacyPreprocessingPreview(figures::Surface& s, const PreprocessingRun& run, const Rect& rect) {
    drawPanelFrame(s, rect);
    // An ASR result takes precedence: the ICA summary is consulted only when the run has no ASR
    // result.
    std::optional<PreprocessingComparisonSummary> summary;
    if (run.asrResult)
        summary = run.asrResult->beforeAfterSummary;
    else if (run.icaResult)
        summary = run.icaResult->beforeAfterSummary;
    if (!summary) {
        drawEmptyPanelMessage(
            s, rect,
            "This saved basic run contains a recipe and summary, not archived trace/PSD preview "
            "arrays. Open Preprocess Signal to compute a new live preview; it is not the original "
            "saved figure.");
        return;
    }
    const auto [panels, notes] = PreprocessingFigureContract::pairedPreviewPoints(summary, false);
    // Without a panel, the notes returned by the pairing are joined with spaces and shown as the
    // reason.
    if (panels.empty()) {
        std::string text = "Legacy preview unavailable: ";
        for (std::size_t i = 0; i < notes.size(); ++i) text += (i ? " " : "") + notes[i];
        drawTextInRect(s, text, {rect.x + 20, rect.y + 20, rect.width - 40, rect.height - 40}, Font{12},
                       colours::secondaryLabel);
        return;
    }
    const PreprocessingFigureContract::Panel& panel = panels.front();
    // The insets make room for the title above and the axis numbers beside and below. A panel of
    // 800 by 300 leaves a plot of 680 by 232.
    const Rect plot{rect.x + 60, rect.y + 34, rect.width - 120, rect.height - 68};
    // Both traces are scaled by the panel's limits rather than their own extremes, so they stay
    // comparable. The upper and lower limits must differ, since their difference is the divisor.
    const auto line = [&](const std::vector<PreprocessingFigureContract::Point>& points) {
        Path path;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const figures::Point p{
                plot.minX() + (points[i].x - panel.xLower) / (panel.xUpper - panel.xLower) * plot.width,
                plot.maxY() - (points[i].y - panel.yLower) / (panel.yUpper - panel.yLower) * plot.height};
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        return path;
    };
    s.stroke(line(panel.before), colours::systemGray, StrokeStyle{1.4});
    // Drawn second, so blue covers gray wherever the two traces coincide.
    s.stroke(line(panel.after), colours::systemBlue, StrokeStyle{1.4});
    drawTextInRect(s,
                   "Legacy stored preview: " + panel.label + " [" + panel.id +
                       "]; gray before, blue after; shared " + panel.unit,
                   {rect.minX() + 8, rect.minY() + 5, rect.width - 16, 22}, Font{11},
                   colours::secondaryLabel);
    // Labels the start, middle and end of both axes: limits of 10 and 20 give 10, 15 and 20.
    for (const double f : {0.0, 0.5, 1.0}) {
        drawTextInRect(s, generalNumber(panel.xLower + f * (panel.xUpper - panel.xLower), 6),
                       {plot.minX() + f * plot.width - 20, plot.maxY() + 4, 50, 18}, Font{10},
                       colours::secondaryLabel);
        drawTextInRect(s, generalNumber(panel.yLower + f * (panel.yUpper - panel.yLower), 3),
                       {rect.minX() + 4, plot.maxY() - f * plot.height - 6, 50, 18}, Font{10},
                       colours::secondaryLabel);
    }
    drawTextInRect(s, "Recording time (s); first paired channel only; legacy computation not revalidated",
                   {rect.minX() + 8, rect.maxY() + 5, rect.width - 16, 18}, Font{10},
                   colours::secondaryLabel);
}

}  // namespace nevo::ResearchExportEngine
