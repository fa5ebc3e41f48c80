/*
 * Draws stored spectral fits and their residuals as two framed plots over log frequency, and
 * supplies the frame, message and line colour helpers. Both draw methods run in the same order:
 * scan the points for their extents, size the left gutter from the value range, draw the frame,
 * leave early if there is nothing to map, then add ticks, lines and titles. The Mapping built from
 * those extents places ticks, lines and dots alike, which keeps them aligned. Nothing is kept
 * between draws except the static colour list.
 */
#include "figures/AperiodicCharts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "figures/FigureAxes.h"
#include "figures/TimelineCharts.h"

namespace nevo::figures {

// The list is built on the first call and lives until the program ends, so callers may hold on to
// the returned reference.
const DynamicColour& figureLineColour(std::size_t index) {
    static const std::vector<DynamicColour> cycle{
        dynamicColour(0x007AFF, 0x0A84FF),  // blue
        dynamicColour(0xFF9500, 0xFF9F0A),  // orange
        dynamicColour(0x30B0C7, 0x40C8E0),  // teal
        dynamicColour(0xAF52DE, 0xBF5AF2),  // purple
        dynamicColour(0x34C759, 0x30D158),  // green
        dynamicColour(0xFF3B30, 0xFF453A),  // red
        dynamicColour(0x5856D6, 0x5E5CE6),  // indigo
        dynamicColour(0xFF2D55, 0xFF375F),  // pink
    };
    return cycle[index % cycle.size()];
}

void drawFramedRect(Surface& surface, const Rect& rect, const Colour& fill, const Colour& outline) {
    // The fill goes down before the stroke so that it cannot cover the inner half of the outline.
    surface.fillRect(rect, fill);
    Path frame;
    frame.addRect(rect);
    surface.stroke(frame, outline, StrokeStyle{1});
}

void drawPlotFrame(Surface& surface, const Rect& rect, bool usesWorkspacePanels, bool dark) {
    Path frame;
    frame.addRect(rect);
    // In a panel the frame is stroked without a fill, so whatever lies behind the plot stays
    // visible.
    if (usesWorkspacePanels) {
        surface.stroke(frame, dark ? Colour::white().withAlpha(0.08) : hexColour(0xECEEF2), StrokeStyle{1});
        return;
    }
    const DynamicColour background = dynamicColour(0xF2F2F7, 0x1C1C1E);
    // The outline's opacity works out at 0.25 * 0.6 = 0.15.
    drawFramedRect(surface, rect, background.resolved(dark),
                   timelineInk::secondary().resolved(dark).withAlpha(0.25 * 0.6));
}

void drawFigureMessage(Surface& surface, std::string_view text, const Rect& rect, bool usesWorkspacePanels,
                       bool dark) {
    const ChartFont font{usesWorkspacePanels ? 11.5 : 11, FontWeight::regular, false};
    const FontMetrics m = surface.metrics(font.font());
    // The y given here is a baseline: half a line above the middle, then down by the ascent. With
    // a rectangle 100 high at y 0, a line height of 14 and an ascent of 11, it is 50 - 7 + 11 =
    // 54.
    drawText(surface, text, font, timelineInk::secondary().resolved(dark), TextAlignment::centre,
             {rect.x + rect.width / 2, rect.y + rect.height / 2 - m.lineHeight / 2 + m.ascent});
}

double logFrequency(double hz) {
    // Zero and negative frequencies come out as -9 instead of minus infinity or NaN, so one of
    // them cannot make the extents infinite.
    return std::log10(hz <= 1e-9 ? 1e-9 : hz);
}

namespace {

// valueGutter measures with this font and drawAxisTicks draws with it; if the two differed, the
// gutter would no longer fit the numbers.
ChartFont canvasFont(bool usesWorkspacePanels) {
    return usesWorkspacePanels ? ChartFont{10, FontWeight::regular, true}
                               : ChartFont{11, FontWeight::regular, false};
}

// A title drawn from the rectangle's top left, one line.
void drawTitle(Surface& surface, std::string_view text, const Rect& box, bool usesWorkspacePanels, bool dark,
               bool centred) {
    const ChartFont font = canvasFont(usesWorkspacePanels);
    const FontMetrics m = surface.metrics(font.font());
    drawText(surface, text, font, timelineInk::secondary().resolved(dark),
             centred ? TextAlignment::centre : TextAlignment::leading,
             {centred ? box.x + box.width / 2 : box.x, box.y + (box.height - m.lineHeight) / 2 + m.ascent});
}

// A linear map from data to surface coordinates. x0 and y0 are the data values at the plot's left
// and bottom edges, sx and sy the spans across it, which must not be zero.
struct Mapping {
    Rect plot;
    double x0 = 0;
    double sx = 1;
    double y0 = 0;
    double sy = 1;

    Point at(double lx, double ly) const {
        // y is flipped because the surface grows downwards. With y0 = -2, sy = 4 and a plot at y
        // 26 that is 174 high, value 0 lands at 26 + 174 - 87 = 113. Nothing is clamped, so values
        // outside the range land outside the plot.
        return {plot.x + (lx - x0) / sx * plot.width, plot.y + plot.height - (ly - y0) / sy * plot.height};
    }
};

// The room left of a plot for the value axis's numbers: at least 36, more when the widest of
// them needs it.
double valueGutter(Surface& surface, double lower, double upper, bool usesWorkspacePanels) {
    double widest = 0;
    // The tick count of 5 has to match the one in drawAxisTicks, or the widths measured here
    // belong to other numbers than those drawn.
    for (const double v : roundTickValues(lower, upper, 5))
        widest = std::max(widest, textWidth(surface, compactDecimalText(v), canvasFont(usesWorkspacePanels)));
    // A widest number of 31.2 gives 32 + 8 = 40. As the numbers end 4 left of the plot, about 4
    // remain at the outer edge.
    return std::max(36.0, std::ceil(widest) + 8);
}

// Both axes' round values: faint lines and numbers left of the plot, numbers under it.
void drawAxisTicks(Surface& surface, const Mapping& map, double xLower, double xUpper, double yLower,
                   double yUpper, bool usesWorkspacePanels, bool dark) {
    const ChartFont font = canvasFont(usesWorkspacePanels);
    const FontMetrics m = surface.metrics(font.font());
    const Colour ink = timelineInk::secondary().resolved(dark);
    const Colour grid = ink.withAlpha(0.18);
    const Rect& plot = map.plot;
    for (const double v : roundTickValues(yLower, yUpper, 5)) {
        // Only y is used from the mapped point; xLower merely fills the other argument.
        const double y = map.at(xLower, v).y;
        // Ticks outside the plot are dropped, with half a point of slack so that rounding does not
        // lose one lying on the border.
        if (y < plot.y - 0.5 || y > plot.y + plot.height + 0.5) continue;
        surface.strokeLine({plot.x, y}, {plot.x + plot.width, y}, grid, StrokeStyle{0.6});
        drawText(surface, compactDecimalText(v), font, ink, TextAlignment::trailing,
                 {plot.x - 4, y - m.lineHeight / 2 + m.ascent});
    }
    for (const double u : roundTickValues(xLower, xUpper, 8)) {
        const double x = map.at(u, yLower).x;
        if (x < plot.x - 0.5 || x > plot.x + plot.width + 0.5) continue;
        drawText(surface, compactDecimalText(u), font, ink, TextAlignment::centre,
                 {x, plot.y + plot.height + 2 + m.ascent});
    }
}

}  // namespace

void AperiodicFitChart::draw(Surface& surface, double width, bool dark) const {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    for (const auto& channel : analysis.channelResults)
        for (const auto& p : channel.fitPoints) {
            const double lx = logFrequency(p.frequency);
            // Both curves count towards the value range, so neither the measured nor the fitted
            // line runs out of the plot.
            const double lo = std::min(p.logPSD, p.fittedLogPSD);
            const double hi = std::max(p.logPSD, p.fittedLogPSD);
            // The first point seeds the extents. Starting from the zeros above would pull 0 into
            // the range even when no data lies near it.
            if (!any) {
                x0 = x1 = lx;
                y0 = lo;
                y1 = hi;
                any = true;
            } else {
                x0 = std::min(x0, lx);
                x1 = std::max(x1, lx);
                y0 = std::min(y0, lo);
                y1 = std::max(y1, hi);
            }
        }
    // The value axis's numbers at the left, the frequency axis's numbers and title underneath.
    const double left = any ? valueGutter(surface, y0, y1, usesWorkspacePanels) : 36;
    // The floors of 1 keep the plot's size positive on a very small canvas. At the default height
    // of 240 the plot is 240 - 26 - 40 = 174 high.
    const Rect plot{left, 26, std::max(width - left - 36, 1.0), std::max(canvasHeight - 26 - 40, 1.0)};
    drawPlotFrame(surface, plot, usesWorkspacePanels, dark);
    if (!any) return drawFigureMessage(surface, kNoFitPoints, plot, usesWorkspacePanels, dark);
    // A single frequency or a flat value range has no span to map, so the frame stays empty. The
    // negated comparisons also catch NaN limits.
    if (!(x0 < x1) || !(y0 < y1)) return;
    const Mapping map{plot, x0, std::max(x1 - x0, 1e-12), y0, std::max(y1 - y0, 1e-12)};
    drawAxisTicks(surface, map, x0, x1, y0, y1, usesWorkspacePanels, dark);
    // The colour follows the channel's position in the results, counting skipped channels too, so
    // a channel has the same colour in both charts.
    for (std::size_t k = 0; k < analysis.channelResults.size(); ++k) {
        const auto& points = analysis.channelResults[k].fitPoints;
        if (points.size() < 2) continue;
        const Colour colour = figureLineColour(k).resolved(dark);
        Path measured;
        Path fitted;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double lx = logFrequency(points[i].frequency);
            const Point m = map.at(lx, points[i].logPSD);
            const Point f = map.at(lx, points[i].fittedLogPSD);
            if (i == 0) {
                measured.moveTo(m);
                fitted.moveTo(f);
            } else {
                measured.lineTo(m);
                fitted.lineTo(f);
            }
        }
        // The fit is stroked second and lies over the measured line; being wider but translucent,
        // it lets that line show through.
        surface.stroke(measured, colour, StrokeStyle{1.3});
        surface.stroke(fitted, colour.withAlpha(0.55), StrokeStyle{2.3});
    }
    // The 144 wide box starts 72 left of the plot's middle, which centres it, and its top at 20
    // below the plot clears the tick numbers.
    drawTitle(surface, "log10 frequency (Hz)",
              {plot.x + plot.width / 2 - 72, plot.y + plot.height + 20, 144, 18}, usesWorkspacePanels, dark,
              true);
    drawTitle(surface, "log10 PSD", {plot.x, plot.y - 20, 100, 18}, usesWorkspacePanels, dark, false);
}

void AperiodicResidualChart::draw(Surface& surface, double width, bool dark) const {
    double x0 = 0, x1 = 0, r0 = 0, r1 = 0;
    bool any = false;
    for (const auto& channel : analysis.channelResults)
        for (const auto& p : channel.fitPoints) {
            const double lx = logFrequency(p.frequency);
            if (!any) {
                x0 = x1 = lx;
                r0 = r1 = p.residual;
                any = true;
            } else {
                x0 = std::min(x0, lx);
                x1 = std::max(x1, lx);
                r0 = std::min(r0, p.residual);
                r1 = std::max(r1, p.residual);
            }
        }
    // The padding is a tenth of the range but at least 0.05. Residuals from -0.2 to 0.6 give 0.08
    // and a plot from -0.28 to 0.68; flat residuals still get a span of 0.1, which is why only the
    // frequencies are tested for an empty range below.
    const double pad = std::max((r1 - r0) * 0.1, 0.05);
    const double bottom = r0 - pad;
    const double top = r1 + pad;
    const double left = any ? valueGutter(surface, bottom, top, usesWorkspacePanels) : 36;
    const Rect plot{left, 24, std::max(width - left - 36, 1.0), std::max(canvasHeight - 48, 1.0)};
    drawPlotFrame(surface, plot, usesWorkspacePanels, dark);
    if (!any) return drawFigureMessage(surface, kNoResiduals, plot, usesWorkspacePanels, dark);
    if (!(x0 < x1)) return;
    const Mapping map{plot, x0, std::max(x1 - x0, 1e-12), bottom, std::max(top - bottom, 1e-12)};
    drawAxisTicks(surface, map, x0, x1, bottom, top, usesWorkspacePanels, dark);
    for (std::size_t k = 0; k < analysis.channelResults.size(); ++k) {
        const auto& channel = analysis.channelResults[k];
        const Colour colour = figureLineColour(k).resolved(dark);
        // A channel with fewer than two points has no line, but its peaks are still drawn.
        if (channel.fitPoints.size() >= 2) {
            Path line;
            for (std::size_t i = 0; i < channel.fitPoints.size(); ++i) {
                const Point p =
                    map.at(logFrequency(channel.fitPoints[i].frequency), channel.fitPoints[i].residual);
                if (i == 0)
                    line.moveTo(p);
                else
                    line.lineTo(p);
            }
            surface.stroke(line, colour, StrokeStyle{1.4});
        }
        // Takes the first peaks in stored order, without sorting them by size.
        const std::size_t peaks = std::min(kShownPeaks, channel.residualPeaks.size());
        for (std::size_t i = 0; i < peaks; ++i) {
            const Point c =
                map.at(logFrequency(channel.residualPeaks[i].frequency), channel.residualPeaks[i].amplitude);
            Path dot;
            // A 6 by 6 square with corner radius 3 is a circle centred on the peak.
            dot.addRoundedRect({c.x - 3, c.y - 3, 6, 6}, 3);
            surface.fill(dot, colour);
        }
    }
    drawTitle(surface, "Residual log10 power", {plot.x, plot.y - 20, 150, 18}, usesWorkspacePanels, dark,
              false);
}

}  // namespace nevo::figures
