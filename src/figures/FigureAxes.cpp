/*
 * Works out where time marks go under a picture and where frequency marks go beside it, with their
 * number texts. In both strips draw calls place, which measures the text and settles the geometry,
 * then strokes and writes the result. Time marks come from the free ticks function with a count
 * set by the strip's width; frequency marks come from frequencyAxisTicks with a spacing set by the
 * height. No layout is stored between calls, so a changed range or size takes effect at the next
 * one.
 */
#include "figures/FigureAxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Numbers.h"
#include "figures/RecordingOverviewPlot.h"
#include "model/common/ModelTexts.h"

namespace nevo {

namespace {

std::string twoDigits(std::int64_t v) {
    return (v < 10 ? "0" : "") + numbers::integer(v);
}

}  // namespace

namespace FigureTimeAxis {

// Takes the first listed step that cuts the span into at most `maximumCount` parts. 0 to 90 s with
// a maximum of 5 skips 15 (6 parts) and takes 30. Both ends can carry a tick, so 5 parts may give
// 6 ticks.
std::vector<Tick> ticks(int maximumCount, double start, double end) {
    std::vector<Tick> out;
    if (!std::isfinite(start) || !std::isfinite(end) || !(start < end)) return out;
    const double span = end - start;
    const bool longSpan = span >= 10;
    static const std::vector<double> longSteps{1,   2,   5,    10,   15,   30,    60,    120,   300,
                                               600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    static const std::vector<double> shortSteps{0.1, 0.2, 0.5, 1, 2, 5};
    const double limit = std::max(maximumCount, 1);
    // Used when even the largest listed step gives too many parts: 7 s with a maximum of 1 fails
    // at 5 (1.4 parts) and takes 10.
    double step = longSpan ? 172800 : 10;
    for (const double candidate : longSpan ? longSteps : shortSteps)
        if (span / candidate <= limit) {
            step = candidate;
            break;
        }
    // The slack of a billionth of a step keeps ticks that lie on the range's ends: 0.3 / 0.1 comes
    // out just under 3 and would otherwise floor to 2.
    const double first = std::ceil(start / step - 1e-9);
    const double last = std::floor(end / step + 1e-9);
    // No multiple of the step may fall inside the range: 11 to 18 with step 10 gives first 2 and
    // last 1. The upper bound keeps a huge span from filling memory.
    if (last < first || last - first > 100000) return out;
    for (double k = first; k <= last; k += 1) {
        const double time = step * k + 0.0;  // a tick at -0 reads 0
        std::string label;
        if (longSpan) {
            // Long steps are whole seconds, so rounding only removes floating-point noise. Times
            // before zero read 00:00.
            const auto r = static_cast<std::int64_t>(std::max(0.0, std::round(time)));
            label = r < 3600 ? twoDigits(r / 60) + ":" + twoDigits(r % 60)
                             : twoDigits(r / 3600) + ":" + twoDigits(r % 3600 / 60) + ":" + twoDigits(r % 60);
        } else {
            label = numbers::fixed(time, step < 1 ? 1 : 0) + " s";
        }
        out.push_back({time, label});
    }
    return out;
}

}  // namespace FigureTimeAxis

std::pair<double, double> centredBinRange(const std::vector<double>& centres) {
    if (centres.empty()) return {0, 1};
    const double a = centres.front();
    const double b = centres.back();
    // A list that does not rise from first to last is treated like a single centre, so the range
    // never has zero or negative width.
    if (centres.size() == 1 || !(a < b)) return {a - 0.5, a + 0.5};
    const double h = (b - a) / static_cast<double>(centres.size() - 1) / 2;
    return {a - h, b + h};
}

std::string compactDecimalText(double x) {
    if (!std::isfinite(x)) return "0";
    // The loop stops at the point, so zeros before it survive: "100.000" becomes "100." and then
    // "100". A tiny negative such as -0.0001 ends as "-0" and is written "0".
    std::string text = numbers::fixed(x, 3);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") return "0";
    return text;
}

namespace figures {

namespace {

constexpr double kTickStroke = 0.8;
constexpr double kLabelSpacing = 4;
constexpr double kPointsPerTick = 56;
constexpr double kMeasureWidth = 200;

double labelWidth(Surface& surface, const std::string& label, const Font& font) {
    return std::min(surface.measure(label, font).width, kMeasureWidth);
}

}  // namespace

const DynamicColour& axisInk() {
    // The platform's secondary label colour.
    static const DynamicColour c{hexColour(0x3C3C43, 0.6), hexColour(0xEBEBF5, 0.6)};
    return c;
}

ChartFont axisFont() {
    return {9, FontWeight::regular, true};
}

int FigureTimeAxis::tickBudget(double width) const {
    const double usable = width - 2 * inset;
    // A width of 300 with an inset of 10 leaves 280 points, hence 5 ticks. The cap of 10000 is
    // applied before the cast so that the value fits an int.
    const double budget = std::floor(usable / kPointsPerTick);
    return budget >= 2 ? static_cast<int>(std::min(budget, 10000.0)) : 2;
}

std::vector<FigureTimeAxis::PlacedTick> FigureTimeAxis::place(Surface& surface, double width) const {
    std::vector<PlacedTick> out;
    if (!(start < end) || !(inset < width - inset)) return out;
    const double usable = width - 2 * inset;
    const Font font = axisFont().font();
    bool anyShown = false;
    double previousRight = 0;
    // The full qualification is needed because inside this struct the plain name means the struct,
    // not the namespace.
    for (const auto& tick : nevo::FigureTimeAxis::ticks(tickBudget(width), start, end)) {
        PlacedTick placed;
        placed.x = inset + usable * (tick.time - start) / (end - start);
        placed.label = tick.label;
        placed.labelWidth = labelWidth(surface, tick.label, font);
        double left = placed.x - placed.labelWidth / 2;
        if (left < 0) left = 0;
        if (left + placed.labelWidth > width) left = width - placed.labelWidth;
        placed.labelLeft = left;
        // Compares with the last label shown, not the last tick, so a skipped label takes up no
        // room. After one ending at 40, a label starting at 42 is dropped and one at 60 is shown.
        placed.labelShown = !anyShown || left >= previousRight + kLabelSpacing;
        if (placed.labelShown) {
            anyShown = true;
            previousRight = left + placed.labelWidth;
        }
        out.push_back(std::move(placed));
    }
    return out;
}

void FigureTimeAxis::draw(Surface& surface, double width, bool dark) const {
    const Colour& colour = axisInk().resolved(dark);
    const Font font = axisFont().font();
    const StrokeStyle style{kTickStroke};
    for (const PlacedTick& tick : place(surface, width)) {
        surface.strokeLine({tick.x, 0}, {tick.x, 3}, colour, style);
        if (tick.labelShown) surface.drawText(tick.label, {tick.labelLeft, 4}, font, colour);
    }
}

std::string FigureTimeAxis::accessibilityLabel() const {
    return "Time from " + clockText(start) + " to " + clockText(end);
}

std::vector<double> FigureFrequencyGutter::tickFrequencies(double height) const {
    if (!(low < high) || !(height > 0)) return {};
    // Passes the 14-point spacing as a fraction of the height: 0.05 for a gutter 280 high.
    return frequencyAxisTicks(low, high, 14 / height);
}

std::vector<FigureFrequencyGutter::PlacedTick> FigureFrequencyGutter::place(Surface& surface,
                                                                            double height) const {
    std::vector<PlacedTick> out;
    const Font font = axisFont().font();
    const double half = surface.measure("0", font).height / 2;
    for (const double f : tickFrequencies(height)) {
        PlacedTick placed;
        placed.frequency = f;
        // y grows downwards, so `low` lands at the full height and `high` at 0. With 0 to 40 Hz on
        // 200 points, 10 Hz sits at 150.
        placed.y = height - (f - low) / (high - low) * height;
        placed.label = compactDecimalText(f) + (f == high ? " Hz" : "");
        double centre = std::max(placed.y, half);
        centre = std::min(centre, height - half);
        placed.labelTop = centre - half;
        out.push_back(std::move(placed));
    }
    return out;
}

void FigureFrequencyGutter::draw(Surface& surface, double height, bool dark) const {
    const Colour& colour = axisInk().resolved(dark);
    const Font font = axisFont().font();
    const StrokeStyle style{kTickStroke};
    for (const PlacedTick& tick : place(surface, height)) {
        surface.strokeLine({0, tick.y}, {4, tick.y}, colour, style);
        surface.drawText(tick.label, {kLabelInset, tick.labelTop}, font, colour);
    }
}

}  // namespace figures
}  // namespace nevo
