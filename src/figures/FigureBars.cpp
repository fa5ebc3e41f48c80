/*
 * Draws a column chart by turning each value into a fraction of the plot height through an axis
 * plan. draw gets the position function, ticks, baseline and label texts from axisPlan, and paints
 * nothing without groups or a plan. Panels go down first, then the grid and any zero line, then
 * group by group the columns, the caller's marks, one value label and the name, so later items
 * cover earlier ones. The marks and marksReach callbacks share the mapping used for the columns,
 * which keeps them aligned with the axis.
 */
#include "figures/FigureBars.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nevo::figures {

std::vector<double> FigureBars::values() const {
    std::vector<double> out;
    for (const auto& s : series)
        for (const auto& v : s.values)
            if (v && std::isfinite(*v)) out.push_back(*v);
    return out;
}

// Chooses by the number of whole decades in range: two to four are all ticked, five or more are
// thinned, and fewer than two fall back to 1, 2 and 5 times powers of ten.
std::vector<double> logarithmicTickValues(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || low >= high) return {};
    const auto inside = [&](double exponent) { return exponent >= low - 1e-9 && exponent <= high + 1e-9; };
    std::vector<long long> exponents;
    const auto first = static_cast<long long>(std::ceil(low));
    // With no whole exponent in range, as from 0.2 to 0.8, the floor lies below the ceiling; the
    // loop then runs once and `inside` rejects that exponent.
    const auto last = std::max(static_cast<long long>(std::floor(high)), first);
    for (long long k = first; k <= last; ++k)
        if (inside(static_cast<double>(k))) exponents.push_back(k);
    std::vector<double> ticks;
    if (exponents.size() >= 2) {
        if (exponents.size() < 5) {
            for (const auto k : exponents) ticks.push_back(std::pow(10.0, static_cast<double>(k)));
            return ticks;
        }
        const auto step = static_cast<long long>(std::ceil(static_cast<double>(exponents.size()) / 4));
        // Thinning counts from exponent 0 when it is in range, so the value 1 keeps its tick, else
        // from the top decade. Exponents -3 to 4 are eight, giving step 2 and ticks at -2, 0, 2
        // and 4.
        const long long anchor =
            std::find(exponents.begin(), exponents.end(), 0) != exponents.end() ? 0 : exponents.back();
        for (const auto k : exponents) {
            const long long offset = k - anchor;
            if (offset % step == 0) ticks.push_back(std::pow(10.0, static_cast<double>(k)));
        }
        return ticks;
    }
    // Covers the partial decades at both ends. From 0.2 to 0.9 the candidates 2 (0.301) and 5
    // (0.699) pass, while 1 and 10 fall outside.
    for (auto j = static_cast<long long>(std::floor(low)); j <= static_cast<long long>(std::ceil(high));
         ++j) {
        const double power = std::pow(10.0, static_cast<double>(j));
        for (const double candidate : {power, 2 * power, 5 * power})
            if (inside(std::log10(candidate))) ticks.push_back(candidate);
    }
    return ticks;
}

std::optional<FigureBars::AxisPlan> FigureBars::axisPlan() const {
    // The caller's axis wins over `scale` and is used without looking at the values; its columns
    // grow from the plot's bottom.
    if (axis) {
        return AxisPlan{axis->position, axis->ticks, 0,
                        tickLabel ? tickLabel : std::function<std::string(double)>(tickLabelText)};
    }
    const std::vector<double> all = values();
    if (scale == Scale::logarithmic) {
        double smallest = INFINITY;
        double largest = -INFINITY;
        for (const double v : all) {
            if (v <= 0) continue;
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // Both limits still hold their starting infinities when no value is above zero, and this
        // comparison then fails.
        if (!(smallest <= largest)) return std::nullopt;
        // The margins are in decades. Values from 1 to 100 span -0.25 to 2.18, so the smallest
        // still gets a column about a tenth of the plot high.
        double low = std::log10(smallest) - 0.25;
        double high = std::log10(largest) + 0.18;
        // Keeps a lone value or a tight cluster from a very narrow axis. A single 10 gives 0.75 to
        // 1.18, widened around the middle to 0.665 to 1.265.
        if (high - low < 0.6) {
            const double middle = (low + high) / 2;
            low = middle - 0.3;
            high = middle + 0.3;
        }
        // Captures the limits by value because the plan outlives this call.
        auto position = [low, high](double v) -> std::optional<double> {
            if (!(v > 0)) return std::nullopt;
            return (std::log10(v) - low) / (high - low);
        };
        return AxisPlan{position, logarithmicTickValues(low, high), 0,
                        tickLabel ? tickLabel : std::function<std::string(double)>(logTickText)};
    }
    double largest = 0;
    bool negative = false;
    for (const double v : all) {
        largest = std::max(largest, std::fabs(v));
        negative = negative || v < 0;
    }
    // The tiny floor gives an empty or all-zero figure a positive top, so the position functions
    // never divide by zero.
    const std::vector<double> nice = niceTickValues(std::max(largest, 1e-12));
    const double top = std::max(nice.empty() ? 1.0 : nice.back(), 1e-12);
    auto label = tickLabel ? tickLabel : std::function<std::string(double)>(linearTickText);
    const std::vector<double> positive(nice.size() > 1 ? nice.begin() + 1 : nice.end(), nice.end());
    if (!negative) {
        return AxisPlan{[top](double v) -> std::optional<double> { return std::max(v, 0.0) / top; }, positive,
                        0, label};
    }
    std::vector<double> ticks;
    // Walks backwards so that the ticks rise: 5 and 10 become -10, -5, 5, 10. With a top of 10,
    // -10 maps to 0, zero to 0.5 and 5 to 0.75.
    for (auto it = positive.rbegin(); it != positive.rend(); ++it) ticks.push_back(-*it);
    ticks.insert(ticks.end(), positive.begin(), positive.end());
    return AxisPlan{[top](double v) -> std::optional<double> { return (top + v) / (2 * top); }, ticks, 0.5,
                    label};
}

namespace {

Point lerp(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// A quadratic segment from the path's current point `from` as a cubic.
void quadTo(Path& path, Point from, Point control, Point to) {
    // Control points two thirds of the way from each end to the quadratic's control point
    // reproduce the same curve exactly.
    path.curveTo(lerp(from, control, 2.0 / 3), lerp(to, control, 2.0 / 3), to);
}

StrokeStyle gridStyle(const FigureBarsLook& look) {
    StrokeStyle style;
    style.width = 1;
    style.cap = LineCap::butt;
    style.join = LineJoin::miter;
    style.dash = look.dash;
    return style;
}

}  // namespace

void addColumnPath(Path& path, double centre, double width, double zeroY, double endY) {
    const double x0 = centre - width / 2;
    const double x1 = centre + width / 2;
    // Limits the radius to half the length and half the width so the corners cannot overlap. A
    // column 4 high and 22 wide gets 2; one of no height gets 0.
    const double r = std::min(std::fabs(zeroY - endY) / 2, width / 2);
    const double inward = endY < zeroY ? r : -r;  // towards the zero line
    path.moveTo({x0, zeroY});
    path.lineTo({x0, endY + inward});
    quadTo(path, {x0, endY + inward}, {x0, endY}, {x0 + r, endY});
    path.lineTo({x1 - r, endY});
    quadTo(path, {x1 - r, endY}, {x1, endY}, {x1, endY + inward});
    path.lineTo({x1, zeroY});
    path.close();
}

void FigureBars::draw(Surface& surface, double width, double height, bool dark) const {
    const auto plan = axisPlan();
    if (groups.empty() || !plan) return;
    const FigureBarsLook& l = look;
    // The plot starts where the widest tick text still fits at the left edge ("0.0001" whole).
    double left = l.left;
    for (const double tick : plan->ticks)
        left = std::max(left, std::ceil(textWidth(surface, plan->label(tick), l.tickFont)) + l.tickGap + 2);
    const double px = left;
    const double py = l.top;
    const double pw = std::max(width - left - l.right, 1.0);
    const double ph = std::max(height - l.top - l.bottom, 1.0);
    const double bottom = py + ph;
    const double slot = pw / static_cast<double>(groups.size());
    // Fractions outside 0 to 1 stop at the plot's edge, so a value beyond a caller's axis draws a
    // full column and no more.
    const auto yOf = [&](double fraction) { return bottom - std::clamp(fraction, 0.0, 1.0) * ph; };
    // Used for ticks, columns, marks and reaches alike. An empty result means the axis cannot
    // place the value, such as zero on a logarithmic one, and each use here skips it.
    const auto valueY = [&](double v) -> std::optional<double> {
        if (!std::isfinite(v)) return std::nullopt;
        const auto f = plan->position(v);
        if (!f || !std::isfinite(*f)) return std::nullopt;
        return yOf(*f);
    };
    const double zeroY = yOf(plan->baseline);

    for (std::size_t i = 0; i < groups.size(); ++i) {
        const double w = std::max(slot - 2 * l.panelInset, 0.0);
        Path panel;
        panel.addRoundedRect(
            {px + l.panelInset + slot * static_cast<double>(i), py - l.panelRise, w, ph + l.panelRise},
            std::min(w / 2, l.panelRadius));
        surface.fill(panel, l.panel.resolved(dark));
    }
    const StrokeStyle grid = gridStyle(l);
    for (const double tick : plan->ticks) {
        const auto y = valueY(tick);
        if (!y) continue;
        surface.strokeLine({px, *y}, {px + pw, *y}, l.grid.resolved(dark), grid);
        drawText(surface, plan->label(tick), l.tickFont, l.tickInk.resolved(dark), TextAlignment::trailing,
                 {px - l.tickGap, *y + l.tickDrop});
    }
    if (plan->baseline > 0) {
        StrokeStyle solid;
        surface.strokeLine({px, zeroY}, {px + pw, zeroY}, l.zero.resolved(dark), solid);
        drawText(surface, "0", l.tickFont, l.tickInk.resolved(dark), TextAlignment::trailing,
                 {px - l.tickGap, zeroY + l.tickDrop});
    }

    // Minus infinity lets the first name pass the distance test.
    double lastNameRight = -std::numeric_limits<double>::infinity();
    const std::size_t k = std::max<std::size_t>(series.size(), 1);
    const double kd = static_cast<double>(k);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const double centre = px + slot * (static_cast<double>(i) + 0.5);
        // Shares the room left after insets and gaps among the series, capped at `barWidth`: 60
        // points for two columns would give 30 each, cut to the default 22. The floor of 1 keeps
        // columns visible in crowded slots.
        const double w = std::max(
            std::min((slot - 2 * l.panelInset - l.columnRoom - (kd - 1) * l.columnGap) / kd, barWidth), 1.0);
        // `y` refers to locals of this draw call, so a `marks` callback must not keep it for later
        // use.
        Group group{i, {}, w, valueY};
        // Centres the block of columns in the slot: two 20 wide with a gap of 4 sit at -12 and
        // +12. Series without a value here get a centre too, so the index always matches the
        // series.
        for (std::size_t j = 0; j < series.size(); ++j)
            group.centres.push_back(centre - ((kd - 1) * l.columnGap + kd * w) / 2 + w / 2 +
                                    static_cast<double>(j) * (w + l.columnGap));
        struct Candidate {
            double value;
            double centre;
            double endY;
            Colour colour;
        };
        std::optional<Candidate> candidate;
        for (std::size_t j = 0; j < series.size(); ++j) {
            const auto& s = series[j];
            if (i >= s.values.size() || !s.values[i] || !std::isfinite(*s.values[i])) continue;
            const double v = *s.values[i];
            const auto endY = valueY(v);
            if (!endY) continue;
            const DynamicColour& colour =
                s.valueColours && i < s.valueColours->size() ? (*s.valueColours)[i] : s.colour;
            const Colour c = colour.resolved(dark);
            Path column;
            addColumnPath(column, group.centres[j], w, zeroY, *endY);
            surface.fillLinearGradient(column, {group.centres[j], *endY}, {group.centres[j], zeroY},
                                       {{0, c}, {1, c.withAlpha(l.fade)}});
            // The value furthest from zero gets the group's label. On a tie the earlier series
            // keeps it, since the comparison is strict.
            if (!candidate || std::fabs(v) > std::fabs(candidate->value))
                candidate = Candidate{v, group.centres[j], *endY, c};
        }
        // Runs after the columns so marks lie over them, and also for groups that drew none.
        if (marks) marks(surface, group);
        if (candidate && valueLabel) {
            const std::string text = valueLabel(candidate->value);
            if (textWidth(surface, text, l.valueFont) <= slot - 2) {
                double reference = candidate->endY;
                if (marksReach) {
                    if (const auto reach = marksReach(i); reach && std::isfinite(*reach)) {
                        if (const auto y = valueY(*reach)) {
                            // Moves the label only when the marks reach beyond the column's end:
                            // above it for positive values, below it for negative ones.
                            if (candidate->value < 0 ? *y > reference : *y < reference) reference = *y;
                        }
                    }
                }
                // Under a negative column the text needs its own height as well as the gap, taken
                // as 0.8 of the font size, because it rises from its baseline.
                const double baseline = candidate->value >= 0
                                            ? reference - l.valueGap
                                            : reference + l.valueGap + 0.8 * l.valueFont.size;
                drawText(surface, text, l.valueFont, candidate->colour, TextAlignment::centre,
                         {candidate->centre, baseline});
            }
        }
        ChartFont nameFont = l.nameFont;
        // Shrinks the name in half-point steps until it fits the slot or the size is no longer
        // above the floor.
        while (nameFont.size > l.nameFloor && textWidth(surface, groups[i], nameFont) > slot - 2)
            nameFont.size -= 0.5;
        // A name wider than its slot still shows when it keeps clear of the last name drawn (in a
        // crowded figure every second or third group is named), never past the figure's edges.
        const double nameWidth = textWidth(surface, groups[i], nameFont);
        const double nameLeft = centre - nameWidth / 2;
        const bool fits = nameWidth <= slot - 2;
        const bool clear = nameLeft >= lastNameRight + 4 && nameLeft >= 0 && nameLeft + nameWidth <= width;
        if (fits || clear) {
            drawText(surface, groups[i], nameFont, l.nameInk.resolved(dark), TextAlignment::centre,
                     {centre, height - l.nameLift});
            // Updated only for names actually drawn, so a skipped one does not hold back the next.
            lastNameRight = nameLeft + nameWidth;
        }
    }
}

}  // namespace nevo::figures
