/*
 * Draws two charts on a Surface: rows showing a lowest and a highest value on either side of a
 * central zero line, and columns showing one peak per channel on a vertical axis. Both draw
 * methods first derive the axis from the finite values, then set up small functions that map
 * values to points, and then paint from back to front: tracks, grid and tick texts, and last the
 * bars with their names and values. That order matters, since later shapes cover earlier ones.
 * Nothing is kept between calls, and an empty list draws nothing.
 */
#include "figures/FigureRangeRows.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo::figures {

namespace {

constexpr double kKappa = 0.5522847498307936;  // cubic control distance of a quarter circle

StrokeStyle gridStyle(const std::vector<double>& dash) {
    StrokeStyle style;
    style.width = 1;
    style.dash = dash;
    return style;
}

// The least space between two tick texts of range rows.
constexpr double kTickTextGap = 4;

// Which ticks of range rows carry their text: every tick has its grid line, and the texts are 0
// and every `stride`-th tick on both sides, for the least stride that divides the ticks (so the
// axis ends keep theirs) at which no two texts come closer than kTickTextGap. 0 when not even the
// ends fit beside the zero: then only "0" is written. A narrow figure shows fewer numbers, never
// numbers over one another.
std::size_t tickTextStride(Surface& surface, const std::vector<double>& nice, const ChartFont& font,
                           double plot, double top) {
    const std::size_t ticks = nice.empty() ? 0 : nice.size() - 1;  // the ticks after zero
    // The centre of a value's text from the zero line; the texts of one side, zero's first.
    const auto offset = [&](double v) { return plot * v / (2 * top); };
    // With ticks at 0, 25, 50, 75 and 100 the strides tried are 1, 2 and 4. Stride 3 is passed
    // over because it would label 75 and leave 100 bare.
    for (std::size_t stride = 1; stride <= ticks; ++stride) {
        if (ticks % stride != 0) continue;
        bool apart = true;
        double previousX = 0;
        double previousHalf = textWidth(surface, "0", font) / 2;
        // The negative side's texts are the wider ones (a minus sign more); the sides mirror.
        for (std::size_t i = stride; i <= ticks && apart; i += stride) {
            const double x = offset(nice[i]);
            const double half = textWidth(surface, linearTickText(-nice[i]), font) / 2;
            // Compares the distance between centres with both half widths plus the gap: a "0" 6
            // wide beside a text 20 wide needs 3 + 10 + 4 = 17 points.
            apart = x - previousX >= previousHalf + half + kTickTextGap;
            previousX = x;
            previousHalf = half;
        }
        if (apart) return stride;
    }
    return 0;
}

}  // namespace

// The outline of a bar 12 points high, flat at `from` and rounded at `to`, in either direction.
// The cap's radius is 6, or half the length for bars shorter than 12, so the cap never reaches
// back past `from`: a bar 8 long gets radius 4.
Path rangeBarPath(double from, double to, double centreY) {
    const double r = std::min(std::fabs(to - from) / 2, 6.0);
    const double c = from <= to ? to - r : to + r;
    const double s = from <= to ? 1 : -1;  // the side the end bulges towards
    Path path;
    path.moveTo({from, centreY - 6});
    path.lineTo({c, centreY - 6});
    path.lineTo({c, centreY - r});
    path.curveTo({c + s * kKappa * r, centreY - r}, {c + s * r, centreY - kKappa * r}, {c + s * r, centreY});
    path.curveTo({c + s * r, centreY + kKappa * r}, {c + s * kKappa * r, centreY + r}, {c, centreY + r});
    path.lineTo({from, centreY + 6});
    path.close();
    return path;
}

void FigureRangeRows::draw(Surface& surface, double width, bool dark) const {
    if (rows.empty()) return;
    double largest = 0;
    bool anyFinite = false;
    for (const auto& row : rows) {
        for (const double v : {row.lowest, row.highest}) {
            // Non-finite values are left out of the scale, as one infinity would leave no usable
            // axis. A row holding them still gets its track and name.
            if (!std::isfinite(v)) continue;
            anyFinite = true;
            largest = std::max(largest, std::fabs(v));
        }
    }
    if (!anyFinite) return;
    const FigureBarsLook& l = look;
    // The axis is symmetric, set by the largest magnitude on either side: values of -80 and 45
    // give ticks up to 80 and an axis from -80 to 80. The floor of 1e-9 matters when all values
    // are zero, for which niceTickValues would return no ticks.
    const std::vector<double> nice = niceTickValues(std::max(largest, 1e-9));
    const double top = std::max(nice.empty() ? 1.0 : nice.back(), 1e-9);
    const ChartFont nameFont{l.tickFont.size + 1.5, FontWeight::semibold, false};
    double widestName = 0;
    for (const auto& row : rows) widestName = std::max(widestName, textWidth(surface, row.name, nameFont));
    // Room for a value text is kept on both sides of the plot, and the names stand left of it.
    // With a width of 400, a widest name of 40 and a value room of 36, the plot starts at 86 and
    // is 278 wide, which puts zero at 225.
    const double left = l.rangeValueRoom + widestName + 10;
    // The lower bound of 1 keeps the plot's size positive when the width is too small for the
    // names and values.
    const double plot = std::max(width - left - l.rangeValueRoom, 1.0);
    const auto xOf = [&](double v) { return left + plot * (top + v) / (2 * top); };
    const double x0 = left + plot / 2;
    const double h = kRangeRowHeight * static_cast<double>(rows.size());
    const auto centreOf = [](std::size_t r) { return (static_cast<double>(r) + 0.5) * kRangeRowHeight; };

    for (std::size_t r = 0; r < rows.size(); ++r) {
        Path track;
        track.addRoundedRect({left, centreOf(r) - 6, plot, 12}, 6);
        surface.fill(track, l.panel.resolved(dark));
    }
    const StrokeStyle grid = gridStyle(l.dash);
    const std::size_t stride = tickTextStride(surface, nice, l.tickFont, plot, top);
    // Starts at 1 because zero has its own line and text below, drawn once where this loop draws
    // each tick on both sides.
    for (std::size_t i = 1; i < nice.size(); ++i) {
        for (const double v : {-nice[i], nice[i]}) {
            const double x = xOf(v);
            surface.strokeLine({x, 0}, {x, h}, l.grid.resolved(dark), grid);
            if (stride > 0 && i % stride == 0)
                drawText(surface, linearTickText(v), l.tickFont, l.tickInk.resolved(dark),
                         TextAlignment::centre, {x, h + 14});
        }
    }
    // Drawn after the tracks and grid so it stays on top, and it reaches 2 points beyond the rows
    // at both ends, which includes 2 points above the origin.
    surface.strokeLine({x0, -2}, {x0, h + 2}, l.zero.resolved(dark), StrokeStyle{});
    drawText(surface, "0", l.tickFont, l.tickInk.resolved(dark), TextAlignment::centre, {x0, h + 14});

    const Colour lowest = ink::lowest().resolved(dark);
    const Colour highest = ink::highest().resolved(dark);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const double centre = centreOf(r);
        drawText(surface, row.name, nameFont, l.nameInk.resolved(dark), TextAlignment::leading,
                 {0, centre + 0.36 * nameFont.size});
        const bool hiFinite = std::isfinite(row.highest);
        const bool loFinite = std::isfinite(row.lowest);
        // A bar grows from zero only towards its own side, and starts 1 point off the zero line so
        // the line stays visible. The gradient still runs from the zero line itself, from 45
        // percent opacity to full colour at the value.
        if (hiFinite && row.highest > 0) {
            const Path bar = rangeBarPath(x0 + 1, xOf(std::min(row.highest, top)), centre);
            surface.fillLinearGradient(bar, {x0, centre}, {xOf(std::min(row.highest, top)), centre},
                                       {{0, highest.withAlpha(0.45)}, {1, highest}});
        }
        if (loFinite && row.lowest < 0) {
            const Path bar = rangeBarPath(x0 - 1, xOf(std::max(row.lowest, -top)), centre);
            surface.fillLinearGradient(bar, {x0, centre}, {xOf(std::max(row.lowest, -top)), centre},
                                       {{0, lowest.withAlpha(0.45)}, {1, lowest}});
        }
        // Marks a value that lies on the other side of zero from its usual bar, or on zero. For a
        // row from 5 to 40, the highest gets a bar from zero to 40 and the lowest a narrow mark at
        // 5. The marks follow the bars so that they are not covered by them.
        const auto marker = [&](double v, const Colour& colour) {
            Path mark;
            mark.addRoundedRect({xOf(std::clamp(v, -top, top)) - 1.5, centre - 6, 3, 12}, 1.5);
            surface.fill(mark, colour);
        };
        if (loFinite && row.lowest >= 0) marker(row.lowest, lowest);
        if (hiFinite && row.highest <= 0) marker(row.highest, highest);
        const double valueBaseline = centre + 0.36 * l.valueFont.size;
        // The text ends 5 points left of the bar's end or of the zero line, whichever is further
        // left. A lowest value above zero is therefore written beside the zero line and not on top
        // of the highest value's bar. The highest value mirrors this on the right.
        if (loFinite)
            drawText(surface, signedFixedText(row.lowest, 0), l.valueFont, lowest, TextAlignment::trailing,
                     {std::min(x0, xOf(std::max(row.lowest, -top))) - 5, valueBaseline});
        if (hiFinite)
            drawText(surface, signedFixedText(row.highest, 0), l.valueFont, highest, TextAlignment::leading,
                     {std::max(x0, xOf(std::min(row.highest, top))) + 5, valueBaseline});
    }
}

// The axis for the peaks: ends rounded outwards to even numbers and never narrower than 6 to 14.
// Peaks of 7.3 and 15.2 give 6 to 16, whose span of 10 takes step 4. A single peak of 3 gives 2 to
// 14.
PeakAxis peakAxisRange(const std::vector<std::optional<double>>& peaks) {
    double smallest = INFINITY;
    double largest = -INFINITY;
    for (const auto& p : peaks) {
        if (!p || !std::isfinite(*p)) continue;
        smallest = std::min(smallest, *p);
        largest = std::max(largest, *p);
    }
    PeakAxis axis;
    // Without a finite peak the two start values remain in reversed order, the test fails, and the
    // axis keeps the defaults of PeakAxis.
    if (smallest <= largest) {
        axis.low = std::min(2 * std::floor(smallest / 2), 6.0);
        axis.high = std::max(2 * std::ceil(largest / 2), 14.0);
    }
    const double span = axis.high - axis.low;
    axis.step = span > 16 ? 10 : span > 8 ? 4 : 2;
    return axis;
}

void FigurePeakColumns::draw(Surface& surface, double width, double height, bool dark) const {
    if (channels.empty()) return;
    const FigureBarsLook& l = look;
    std::vector<std::optional<double>> peaks;
    for (const auto& c : channels) peaks.push_back(c.peak);
    const PeakAxis axis = peakAxisRange(peaks);
    double span = axis.high - axis.low;
    // Keeps the division in yOf defined.
    if (span <= 1e-9) span = 1e-9;
    const double px = l.left;
    const double py = l.top;
    const double pw = std::max(width - l.left - l.right, 1.0);
    const double ph = std::max(height - l.top - l.bottom, 1.0);
    const double bottom = py + ph;
    // The y coordinate grows downwards, so values are subtracted from the bottom. The clamp holds
    // values outside the axis at its edges.
    const auto yOf = [&](double f) { return bottom - std::clamp((f - axis.low) / span, 0.0, 1.0) * ph; };
    const double slot = pw / static_cast<double>(channels.size());
    // A column leaves 5 points of its slot free and stays between 2 and 22 wide: a slot of 19
    // gives 14, a slot of 36 gives 22.
    const double c = std::max(std::min(slot - 5, 22.0), 2.0);
    const auto xOf = [&](std::size_t i) { return px + slot * (static_cast<double>(i) + 0.5); };

    for (std::size_t i = 0; i < channels.size(); ++i) {
        Path track;
        track.addRoundedRect({xOf(i) - c / 2, py - l.panelRise, c, bottom - (py - l.panelRise)}, c / 2);
        surface.fill(track, l.panel.resolved(dark));
    }
    // The clamp in yOf cuts the band off at the axis ends, and the test skips it when the axis
    // does not overlap 8 to 13.
    if (axis.low < 13 && axis.high > 8) {
        Path band;
        const double yTop = yOf(13);
        band.addRoundedRect({px, yTop, pw, yOf(8) - yTop}, 4);
        surface.fill(band, ink::alphaBand().resolved(dark));
    }
    const StrokeStyle grid = gridStyle(l.dash);
    // The loop ends only by passing the top of the axis, so the step must be positive. On an axis
    // from 6 to 16 with step 4 the ticks are 6, 10 and 14. The lowest tick gets its text but no
    // grid line.
    for (int k = 0;; ++k) {
        const double tick = axis.low + k * axis.step;
        if (tick > axis.high) break;
        const double y = yOf(tick);
        if (tick > axis.low) surface.strokeLine({px, y}, {px + pw, y}, l.grid.resolved(dark), grid);
        drawText(surface, tickLabelText(tick), l.tickFont, l.tickInk.resolved(dark), TextAlignment::trailing,
                 {px - l.tickGap, y + l.tickDrop});
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const auto& channel = channels[i];
        const double x = xOf(i);
        const Colour colour = channel.colour.resolved(dark);
        if (channel.peak && std::isfinite(*channel.peak)) {
            // A column is at least as high as it is wide, so a peak at the foot of the axis still
            // shows as a full rounded shape. Its height then says less than the number written
            // above it.
            const double end = std::min(bottom - c, yOf(*channel.peak));
            const double r = std::min(c / 2, (bottom - end) / 2);
            Path column;
            column.moveTo({x - c / 2, bottom});
            column.lineTo({x - c / 2, end + r});
            column.curveTo({x - c / 2, end + r - kKappa * r}, {x - c / 2 + r - kKappa * r, end},
                           {x - c / 2 + r, end});
            column.lineTo({x + c / 2 - r, end});
            column.curveTo({x + c / 2 - r + kKappa * r, end}, {x + c / 2, end + r - kKappa * r},
                           {x + c / 2, end + r});
            column.lineTo({x + c / 2, bottom});
            column.close();
            surface.fillLinearGradient(column, {x, end}, {x, bottom},
                                       {{0, colour}, {1, colour.withAlpha(l.fade)}});
            const std::string text = numbers::fixed(*channel.peak, 1);
            // The value is left out when it would come too close to the neighbouring slots; the
            // column itself stays.
            if (textWidth(surface, text, l.valueFont) <= slot - 2)
                drawText(surface, text, l.valueFont, colour, TextAlignment::centre, {x, end - l.valueGap});
        }
        ChartFont nameFont = l.nameFont;
        // The name shrinks in half-point steps, from 11 down to 7 at the least, until it fits its
        // slot. A name still too wide at that size is not drawn, so names never overlap. This
        // applies to channels without a peak as well.
        while (nameFont.size > 7 && textWidth(surface, channel.name, nameFont) > slot - 1)
            nameFont.size -= 0.5;
        if (textWidth(surface, channel.name, nameFont) <= slot - 1)
            drawText(surface, channel.name, nameFont, l.nameInk.resolved(dark), TextAlignment::centre,
                     {x, height - l.nameLift});
    }
}

}  // namespace nevo::figures
