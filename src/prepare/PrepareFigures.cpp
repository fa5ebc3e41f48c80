/*
 * Turns the page's preview comparison into two before/after drawings, stacked time traces and a
 * log-power spectrum, along with their notes, menu texts and the order of items in the column. The
 * comparison is taken from the page state, paired into panels by PreprocessingFigureContract and
 * stored in plain figure values. Drawing then maps those values to surface points, and nothing is
 * written back to the state. Both drawings share the tick, label and colour rules, and take their
 * height from the same page measurement. The card picks one panel and hands it to the spectrum
 * figure, while the trace figure draws its panels as rows on one scale.
 */
#include "prepare/PrepareFigures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "kit/KitPalette.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

namespace {

using figures::Colour;
using figures::DynamicColour;
using figures::Path;
using figures::Point;
using figures::Rect;
using figures::StrokeStyle;
using figures::Surface;

// Follows the "%g" rules: general(12.3456, 3) gives "12.3" and general(1234, 3) gives "1.23e+03".
// to_chars writes no terminating zero, so the string is cut at result.ptr. The 64 characters are
// ample for the precisions used here, 3 and 6.
std::string general(double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

Colour colourOf(const kit::KitRgb& c) {
    return {c.red, c.green, c.blue, c.opacity};
}

// Keeps both the light and the dark variant; the choice is made at drawing time with
// resolved(dark).
DynamicColour paletteColour(kit::KitColor name) {
    const auto& pair = kit::paletteColor(name);
    return {colourOf(pair.light), colourOf(pair.dark)};
}

// The separator depends on whether any text has been written yet, not on the position, so empty
// parts at the start leave no leading separator.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += separator;
        out += p;
    }
    return out;
}

// A difference that is not positive divides as the smallest positive double.
double positiveSpan(double span) {
    // With a span of 0, a point at the lower end maps to 0 / min = 0, the plot's left edge, where
    // a division by 0 would give NaN. NaN also fails the test and is replaced.
    return span > 0 ? span : std::numeric_limits<double>::min();
}

// Converts an anchor point to the top-left corner that drawText is given. Trailing text 20 points
// wide with its anchor at x = 27 starts at x = 7.
void drawAnchored(Surface& surface, const std::string& text, const figures::Font& font, const Colour& colour,
                  Point at, figures::TextAlignment alignment, bool verticallyCentred) {
    const auto size = surface.measure(text, font);
    double x = at.x;
    if (alignment == figures::TextAlignment::centre) x -= size.width / 2;
    if (alignment == figures::TextAlignment::trailing) x -= size.width;
    const double y = verticallyCentred ? at.y - size.height / 2 : at.y;
    surface.drawText(text, {x, y}, font, colour);
}

void drawTickLabels(Surface& surface, const std::vector<PlacedTickLabel>& labels, const Colour& colour) {
    for (const auto& label : labels) {
        const auto alignment = label.anchor == TickLabelAnchor::topLeading ? figures::TextAlignment::leading
                               : label.anchor == TickLabelAnchor::topTrailing
                                   ? figures::TextAlignment::trailing
                                   : figures::TextAlignment::centre;
        drawAnchored(surface, label.text, kPrepareTickFont, colour, label.at, alignment, false);
    }
}

// Butt caps end grid lines exactly at the plot edge, and round joins keep steep peaks in a trace
// from growing long mitred spikes.
StrokeStyle lineStyle(double width) {
    StrokeStyle style;
    style.width = width;
    style.cap = figures::LineCap::butt;
    style.join = figures::LineJoin::round;
    return style;
}

void drawEmptyText(Surface& surface, const std::string& text, double width, double height,
                   const Colour& colour) {
    // The box is kept at least 1 x 1, so a page that is not laid out yet never passes an empty or
    // negative rectangle.
    if (text.empty()) return;
    surface.drawWrappedText(text, Rect{0, 0, std::max(width, 1.0), std::max(height, 1.0)}, kPrepareEmptyFont,
                            colour);
}

}  // namespace

// ---- shared rules ----

double preprocessAxisStep(double span, int count) {
    // Written as !(span > 0) so that NaN is caught as well.
    if (!(span > 0) || !std::isfinite(span)) return 1;
    // Rounds the raw step q up to the next 1, 2 or 5 times a power of ten, so the span holds at
    // most `count` steps. A span of 10 with count 4 gives q = 2.5 and m = 1, hence a step of 5; a
    // span of 40 with count 5 gives q = 8, hence 10. `count` must be positive.
    const double q = span / static_cast<double>(count);
    const double m = std::pow(10.0, std::floor(std::log10(q)));
    if (q <= m) return m;
    if (q <= 2 * m) return 2 * m;
    if (q <= 5 * m) return 5 * m;
    return 10 * m;
}

// Ticks lie on multiples of the step, not on the ends of the range: 0.3 to 10.2 with count 4 has a
// step of 5 and gives 5 and 10.
std::vector<double> preprocessAxisTicks(double lower, double upper, int count) {
    std::vector<double> ticks;
    if (!std::isfinite(lower) || !std::isfinite(upper) || !(lower < upper)) return ticks;
    const double step = preprocessAxisStep(upper - lower, count);
    // A tiny span can underflow to a step of 0, which must not reach the division by step below.
    if (!(step > 0) || !std::isfinite(step)) return ticks;
    // The slack keeps a last tick that rounding has pushed just above upper.
    const double end = upper + step * 0.001;
    // Counted from the first tick, so the values carry no accumulated drift.
    const double first = step * std::ceil(lower / step);
    // The cap bounds the loop when upper - lower overflows to infinity: the step is then 1 over a
    // huge range, and the loop ends after 10001 ticks.
    for (std::size_t i = 0; i <= 10000; ++i) {
        double tick = first + step * static_cast<double>(i);
        if (!(tick <= end)) break;
        // Also replaces the negative zero that ceil yields when lower lies less than one step
        // below 0.
        if (std::fabs(tick) < step * 0.0001) tick = 0;
        ticks.push_back(tick);
    }
    return ticks;
}

std::string preprocessTickLabel(double value) {
    // Whole values take the fixed form because six significant digits would turn 1000000 into
    // "1e+06". Infinity and NaN go to the general form.
    if (std::isfinite(value) && value == std::round(value)) return numbers::fixed(value, 0);
    return general(value, 6);
}

double prepareFigureHeight(double width, double height) {
    // On a wide, measured page the height follows the page: 900 points give (900 - 32 - 400) * 0.5
    // = 234. The limits take hold at page heights of 616 (92) and 1072 (320). Narrower pages, or a
    // height of 0, get the fixed 150.
    if (width >= 660 && height > 0) return std::clamp((height - 32 - 400) * 0.5, 92.0, 320.0);
    return 150;
}

const PrepareFigureColours& prepareFigureColours() {
    using C = kit::KitColor;
    // Built once, on the first call, and shared by later calls. As each entry holds its light and
    // dark variants, a change of appearance needs no rebuild. `before` and `faintText` use the
    // same palette entry, so a change to that entry moves both.
    static const PrepareFigureColours colours = [] {
        PrepareFigureColours c;
        c.before = paletteColour(C::workspaceTertiaryText);
        c.after = paletteColour(C::workspaceVividBlue);
        c.hairline = paletteColour(C::workspaceDividerLine);
        c.cardBorder = paletteColour(C::workspaceControlLine);
        c.secondaryText = paletteColour(C::workspaceSecondaryText);
        c.faintText = paletteColour(C::workspaceTertiaryText);
        const auto orange = kit::platform::orange();
        c.pairingNote = {colourOf(orange.light), colourOf(orange.dark)};
        return c;
    }();
    return colours;
}

std::vector<PlacedTickLabel> placedTickLabels(const std::vector<double>& ticks, const std::vector<double>& xs,
                                              double top, double plotRight, const std::string& suffix,
                                              bool suffixFirst) {
    std::vector<PlacedTickLabel> labels;
    // Only pairs that have both a tick and an x position are labelled.
    const std::size_t n = std::min(ticks.size(), xs.size());
    for (std::size_t i = 0; i < n; ++i) {
        PlacedTickLabel label;
        label.text = preprocessTickLabel(ticks[i]);
        const bool first = i == 0;
        const bool last = i + 1 == n;
        // One condition covers both ends, so a single tick gets the suffix once even with
        // suffixFirst.
        if ((first && suffixFirst) || last) label.text += suffix;
        label.at = {xs[i], top};
        // Tested before `last`, so a lone tick is top-leading even near the right edge. Otherwise,
        // with plotRight at 396, a last tick at 385 lies past 380 and becomes top-trailing, which
        // makes its text end at the tick instead of running past the plot.
        if (first)
            label.anchor = TickLabelAnchor::topLeading;
        else if (last && xs[i] > plotRight - 16)
            label.anchor = TickLabelAnchor::topTrailing;
        else
            label.anchor = TickLabelAnchor::topCentre;
        labels.push_back(std::move(label));
    }
    return labels;
}

// ---- traces ----

PreprocessStackedTraceFigure PreprocessStackedTraceFigure::make(
    const std::optional<PreprocessingComparisonSummary>& summary, double height) {
    PreprocessStackedTraceFigure figure;
    figure.figureHeight = height;
    // Without a summary the figure keeps its height but has neither panels nor notes, so draw
    // leaves the area blank.
    if (!summary) return figure;
    // The flag selects the data: false for the traces here, true for the spectrum in the card.
    // Notes are kept whole even when panels beyond the sixth are dropped.
    auto [panels, notes] = PreprocessingFigureContract::pairedPreviewPoints(summary, false);
    if (panels.size() > kStackedTracePanels) panels.resize(kStackedTracePanels);
    figure.panels = std::move(panels);
    figure.notes = std::move(notes);
    return figure;
}

// One range for all rows makes amplitudes comparable between channels. Panels of -20 to 50 and -80
// to 10 give 80. If all limits are 0 the result is 0, which draw replaces by 1 before dividing.
double PreprocessStackedTraceFigure::sharedHalfRange(const std::vector<FigurePanel>& panels) {
    if (panels.empty()) return 1;
    double range = 0;
    for (const auto& p : panels) range = std::max({range, std::fabs(p.yLower), std::fabs(p.yUpper)});
    return range;
}

std::string PreprocessStackedTraceFigure::rowScaleText(double halfRange) {
    return "Each row \xC2\xB1" + general(halfRange, 3) + " \xC2\xB5V";
}

std::string PreprocessStackedTraceFigure::figureNote() const {
    if (panels.empty()) return {};
    // The 160 is fixed wording, not read from the panels.
    return rowScaleText(sharedHalfRange(panels)) +
           ". This is an overview of up to 160 points a channel; the Viewer shows the detail.";
}

std::string PreprocessStackedTraceFigure::notesText() const {
    return joined(notes, " ");
}

std::string PreprocessStackedTraceFigure::accessibilityLabel() const {
    if (panels.empty()) return {};
    std::vector<std::string> labels;
    for (const auto& p : panels) labels.push_back(p.label);
    // The unit is taken from the first panel and stands for all of them.
    return "Traces before and after for " + joined(labels, ", ") + ", raw and preview on shared " +
           panels.front().unit + " axes";
}

void PreprocessStackedTraceFigure::draw(Surface& surface, double width, bool dark) const {
    const auto& colours = prepareFigureColours();
    const double h = figureHeight;
    if (panels.empty()) {
        drawEmptyText(surface, notesText(), width, h, colours.secondaryText.resolved(dark));
        return;
    }
    // The margins hold the text: 34 points at the left for channel labels ending at x = 27, and 15
    // below for tick labels. A 400 x 150 figure has its plot at x 34 to 396 and y 0 to 135.
    const Rect plot{34, 0, std::max(width - 34 - 4, 1.0), std::max(h - 15, 1.0)};
    // The time axis is the union of the panels' ranges, so a moment has the same x in every row.
    double t0 = panels.front().xLower, t1 = panels.front().xUpper;
    for (const auto& p : panels) {
        t0 = std::min(t0, p.xLower);
        t1 = std::max(t1, p.xUpper);
    }
    const double s = positiveSpan(t1 - t0);
    const auto xOf = [&](double x) { return plot.minX() + (x - t0) / s * plot.width; };

    const auto ticks = preprocessAxisTicks(t0, t1, 4);
    // Kept from the grid loop so that the labels below stand exactly under their grid lines.
    std::vector<double> xs;
    for (const double t : ticks) {
        xs.push_back(xOf(t));
        surface.strokeLine({xs.back(), plot.minY()}, {xs.back(), plot.maxY()},
                           colours.hairline.resolved(dark), lineStyle(1));
    }

    const double halfRange = sharedHalfRange(panels);
    const double scaleRange = halfRange > 0 ? halfRange : 1;
    // Each panel gets an equal row, and the scale leaves 1.5 points free at its edges. With a plot
    // height of 135 and six panels, r is 22.5; a half range of 50 gives k = 9.75 / 50 = 0.195
    // points per unit.
    const double r = plot.height / static_cast<double>(panels.size());
    const double k = (r * 0.5 - 1.5) / scaleRange;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const auto& panel = panels[i];
        const double c = plot.minY() + r * (static_cast<double>(i) + 0.5);
        drawAnchored(surface, panel.label, kPrepareChannelLabelFont, colours.secondaryText.resolved(dark),
                     {27, c}, figures::TextAlignment::trailing, true);
        const auto line = [&](const std::vector<FigurePoint>& points, const Colour& colour,
                              double lineWidth) {
            if (points.size() < 2) return;
            Path path;
            path.reserve(points.size());
            // y is subtracted because surface y grows downwards, so positive values rise above the
            // row's centre c.
            path.moveTo({xOf(points.front().x), c - k * points.front().y});
            for (std::size_t j = 1; j < points.size(); ++j)
                path.lineTo({xOf(points[j].x), c - k * points[j].y});
            surface.stroke(path, colour, lineStyle(lineWidth));
        };
        // Drawn first so that the thicker preview line lies on top where the two coincide.
        line(panel.before, colours.before.resolved(dark), 1);
        line(panel.after, colours.after.resolved(dark), 1.3);
    }
    surface.strokeLine({plot.minX(), plot.maxY()}, {plot.maxX(), plot.maxY()},
                       colours.cardBorder.resolved(dark), lineStyle(1));
    drawTickLabels(surface, placedTickLabels(ticks, xs, plot.maxY() + 3, plot.maxX(), " s", true),
                   colours.faintText.resolved(dark));
}

// ---- spectrum ----

std::vector<int> PowerDecades::ticks() const {
    // Counts down from top, so with a step of 2 and an odd span the bottom gets no tick: 3 to -2
    // gives 3, 1, -1.
    std::vector<int> out;
    const int step = span() < 5 ? 1 : 2;
    for (int k = top; k >= bottom; k -= step) out.push_back(k);
    return out;
}

double PreprocessLogPSDFigure::upperEnd() const {
    if (!shownUpper) return panel.xUpper;
    // Asks for at least 1 above the lower end, but the outer min has the last word, so the range
    // never passes the computed data: with a limit of 40, data to 100 ends at 40 and data to 30
    // ends at 30.
    return std::min(std::max(*shownUpper, panel.xLower + 1), panel.xUpper);
}

PowerDecades PreprocessLogPSDFigure::decades() const {
    const double u = upperEnd();
    double largest = 0, smallest = std::numeric_limits<double>::infinity();
    bool any = false;
    // Both spectra feed one pair of limits, so before and after share an axis.
    for (const auto* points : {&panel.before, &panel.after}) {
        for (const auto& p : *points) {
            // Powers that are zero, negative or not finite have no usable logarithm and would
            // spoil the limits. If none remain, the default decade from -1 to 0 is returned.
            if (!(p.x <= u) || !(p.y > 0) || !std::isfinite(p.y)) continue;
            any = true;
            largest = std::max(largest, p.y);
            smallest = std::min(smallest, p.y);
        }
    }
    PowerDecades d;
    if (!any) return d;
    // Limits are rounded outwards to whole decades: 350 and 0.02 give 3 and -2. The cap then
    // raises the bottom, never lowers the top, so a smallest value of 1e-9 with the same top ends
    // at -3.
    d.top = static_cast<int>(std::ceil(std::log10(largest)));
    d.bottom = static_cast<int>(std::floor(std::log10(smallest)));
    d.bottom = std::max(d.bottom, d.top - 6);
    return d;
}

std::string PreprocessLogPSDFigure::decadeLabel(int exponent) {
    static constexpr const char* superscripts[] = {
        "\xE2\x81\xB0", "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",     "\xE2\x81\xB4",
        "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7", "\xE2\x81\xB8", "\xE2\x81\xB9"};
    std::string out = "10";
    // Works on the decimal text, so -3 becomes a superscript minus and a superscript 3. The table
    // index is valid only for digits, so any other character would need its own branch.
    for (const char ch : numbers::integer(exponent)) {
        if (ch == '-')
            out += "\xE2\x81\xBB";
        else
            out += superscripts[ch - '0'];
    }
    return out;
}

std::vector<FigurePoint> PreprocessLogPSDFigure::binnedMeans(const std::vector<FigurePoint>& points,
                                                             int count, double lower, double upper) {
    if (count <= 1 || !(lower < upper)) return {};
    std::vector<FigurePoint> kept;
    for (const auto& p : points)
        if (lower <= p.x && p.x <= upper) kept.push_back(p);
    const auto n = static_cast<std::size_t>(count);
    // Few points are returned as they are, with their own x values; only binned points are moved
    // to bin centres.
    if (n >= kept.size()) return kept;
    std::vector<double> sums(n, 0.0);
    std::vector<std::size_t> counts(n, 0);
    const double span = upper - lower;
    for (const auto& p : kept) {
        const double position = std::floor((p.x - lower) / span * static_cast<double>(n));
        // A point exactly at upper computes to bin n, and the clamp puts it in the last one. For 0
        // to 40 in 4 bins, x = 40 gives 4, stored in bin 3, whose centre is 35.
        const auto bin = static_cast<std::size_t>(std::clamp(position, 0.0, static_cast<double>(n - 1)));
        sums[bin] += p.y;
        ++counts[bin];
    }
    std::vector<FigurePoint> out;
    for (std::size_t j = 0; j < n; ++j) {
        // An empty bin yields no point, which avoids a division by 0; the drawn line runs straight
        // across the gap.
        if (counts[j] == 0) continue;
        out.push_back({lower + span * (static_cast<double>(j) + 0.5) / static_cast<double>(n),
                       sums[j] / static_cast<double>(counts[j])});
    }
    return out;
}

std::string PreprocessLogPSDFigure::accessibilityLabel() const {
    return panel.label + ", power spectrum before and after in " + panel.unit +
           ", power on a logarithmic axis";
}

void PreprocessLogPSDFigure::draw(Surface& surface, double width, bool dark) const {
    const auto& colours = prepareFigureColours();
    const double h = figureHeight;
    const Rect plot{34, 5, std::max(width - 34 - 4, 1.0), std::max(h - 15 - 5, 1.0)};
    const double u = upperEnd();
    const PowerDecades d = decades();
    // At least 1, because top equals bottom when all the powers are the same exact power of ten.
    const double span = std::max(d.span(), 1);
    // Power without a logarithm is drawn on the bottom edge, and values beyond the limits are held
    // at them. With decades -3 to 3, a power of 10 has l = 1 and sits 4/6 of the way up.
    const auto yOf = [&](double p) {
        double l = p > 0 ? std::log10(p) : d.bottom;
        l = std::clamp(l, static_cast<double>(d.bottom), static_cast<double>(d.top));
        return plot.maxY() - plot.height * (l - d.bottom) / span;
    };
    const double xs = positiveSpan(u - panel.xLower);
    const auto xOf = [&](double x) { return plot.minX() + (x - panel.xLower) / xs * plot.width; };

    for (const int k : d.ticks()) {
        const double y = plot.maxY() - plot.height * (k - d.bottom) / span;
        surface.strokeLine({plot.minX(), y}, {plot.maxX(), y}, colours.hairline.resolved(dark), lineStyle(1));
        drawAnchored(surface, decadeLabel(k), kPrepareTickFont, colours.faintText.resolved(dark), {28, y},
                     figures::TextAlignment::trailing, true);
    }
    Path frame;
    frame.addRect(plot);
    surface.stroke(frame, colours.cardBorder.resolved(dark), lineStyle(1));

    const auto ticks = preprocessAxisTicks(panel.xLower, u, 5);
    std::vector<double> tickXs;
    for (const double t : ticks) tickXs.push_back(xOf(t));
    drawTickLabels(surface, placedTickLabels(ticks, tickXs, plot.maxY() + 3, plot.maxX(), " Hz", false),
                   colours.faintText.resolved(dark));

    // The clip starts only now because the axis labels lie outside the plot. It must be matched by
    // the restore below, or later drawing on this surface would stay clipped.
    surface.save();
    surface.clip(plot);
    // About one bin for each point of plot width, 362 for a 400-point figure. The minimum is 2
    // because binnedMeans returns nothing for a count of 1.
    const int n = std::max(static_cast<int>(std::floor(plot.width)), 2);
    const auto line = [&](const std::vector<FigurePoint>& points, const Colour& colour, double lineWidth) {
        const auto means = binnedMeans(points, n, panel.xLower, u);
        if (means.size() < 2) return;
        Path path;
        path.reserve(means.size());
        path.moveTo({xOf(means.front().x), yOf(means.front().y)});
        for (std::size_t j = 1; j < means.size(); ++j) path.lineTo({xOf(means[j].x), yOf(means[j].y)});
        surface.stroke(path, colour, lineStyle(lineWidth));
    };
    line(panel.before, colours.before.resolved(dark), 1.1);
    line(panel.after, colours.after.resolved(dark), 1.3);
    surface.restore();
}

// ---- spectrum card ----

PreprocessPSDFigureCard PreprocessPSDFigureCard::make(
    const std::optional<PreprocessingComparisonSummary>& summary, double height,
    std::optional<std::string> selectedID, bool showsWholeRange) {
    PreprocessPSDFigureCard card;
    card.figureHeight = height;
    // The pick and the range choice are stored before the summary is tested, so they are carried
    // even by a card without a preview.
    card.selectedID = std::move(selectedID);
    card.showsWholeRange = showsWholeRange;
    if (!summary) return card;
    auto [panels, notes] = PreprocessingFigureContract::pairedPreviewPoints(summary, true);
    card.panels = std::move(panels);
    card.notes = std::move(notes);
    return card;
}

std::string PreprocessPSDFigureCard::rangeText(const FigurePanel& panel, bool showsWholeRange) {
    // Same limit as PreprocessLogPSDFigure::upperEnd with the default range; the two must change
    // together, or the menu would name a range other than the one drawn.
    const double upper = showsWholeRange
                             ? panel.xUpper
                             : std::min(panel.xUpper, std::max(panel.xLower + 1, kDefaultShownUpper));
    return "0 to " + numbers::fixed(upper, 0) + " Hz";
}

std::string PreprocessPSDFigureCard::rangeNote(const FigurePanel& panel, double shownUpper,
                                               bool showsWholeRange) {
    const double f = std::max(shownUpper, panel.xLower + 1);
    std::string note;
    // Data that ends at or below the limit counts as fully shown: with a limit of 40, data to 40
    // gives this text, while data to 100 gives "Shown to 40 Hz of the 100 Hz computed".
    if (showsWholeRange || !(panel.xUpper > f))
        note = "All computed frequencies are shown";
    else
        note = "Shown to " + numbers::fixed(f, 0) + " Hz of the " + numbers::fixed(panel.xUpper, 0) +
               " Hz computed; the range menu shows all";
    return note + ". Power is on a log axis, each point the mean of the bins under it.";
}

// The pointer refers into `panels` and is valid only while that vector is unchanged. A pick that
// matches no panel falls back to the first but stays in selectedID, so it applies again once a
// panel has that id.
const FigurePanel* PreprocessPSDFigureCard::shownPanel() const {
    if (panels.empty()) return nullptr;
    if (selectedID)
        for (const auto& p : panels)
            if (p.id == *selectedID) return &p;
    return &panels.front();
}

bool PreprocessPSDFigureCard::showsChannelMenu() const {
    return shownPanel() && panels.size() >= 2;
}

std::vector<PSDChannelMenuItem> PreprocessPSDFigureCard::channelMenuItems() const {
    std::vector<PSDChannelMenuItem> items;
    const FigurePanel* shown = shownPanel();
    // Compares addresses, not ids, so exactly one item is checked even if two panels had the same
    // id. The loop must therefore go by reference.
    for (const auto& p : panels) items.push_back({p.id, p.label + " [" + p.id + "]", &p == shown});
    return items;
}

std::string PreprocessPSDFigureCard::channelMenuAccessibilityLabel() const {
    return "Channel (" + numbers::integer(static_cast<std::int64_t>(panels.size())) + " paired)";
}

std::string PreprocessPSDFigureCard::channelMenuValue() const {
    const FigurePanel* shown = shownPanel();
    return shown ? shown->label + " [" + shown->id + "]" : std::string();
}

bool PreprocessPSDFigureCard::showsRangeMenu() const {
    const FigurePanel* shown = shownPanel();
    // Strictly greater, because with data ending at 40 or below both range choices would show the
    // same thing.
    return shown && shown->xUpper > kDefaultShownUpper;
}

std::string PreprocessPSDFigureCard::rangeChoiceText(bool whole) const {
    const FigurePanel* shown = shownPanel();
    return shown ? rangeText(*shown, whole) : std::string();
}

std::optional<PreprocessLogPSDFigure> PreprocessPSDFigureCard::figure() const {
    const FigurePanel* shown = shownPanel();
    if (!shown) return std::nullopt;
    PreprocessLogPSDFigure figure;
    // The panel is copied, so the returned figure does not depend on the card's lifetime.
    figure.panel = *shown;
    if (!showsWholeRange) figure.shownUpper = kDefaultShownUpper;
    figure.figureHeight = figureHeight;
    return figure;
}

std::string PreprocessPSDFigureCard::figureNote() const {
    const FigurePanel* shown = shownPanel();
    if (!shown) return {};
    // The 0 has no effect: rangeNote does not use the limit in its text when the whole range is
    // shown.
    return rangeNote(*shown, showsWholeRange ? 0 : kDefaultShownUpper, showsWholeRange);
}

std::string PreprocessPSDFigureCard::notesText() const {
    return joined(notes, " ");
}

// ---- the figures column ----

std::vector<FiguresSectionItem> figuresSectionItems(const PrepareSignalState& state) {
    using I = FiguresSectionItem;
    // The order of insertion is the order on the page. A bad-channel scan adds its review between
    // the two figures and also swaps the last item, so the column has four to six items.
    std::vector<I> items;
    if (state.icaDecomposition) items.push_back(I::icaReview);
    items.push_back(I::legend);
    items.push_back(I::traces);
    if (state.badChannelScan) items.push_back(I::badChannelReview);
    items.push_back(I::spectrum);
    items.push_back(state.badChannelScan ? I::bandMaps : I::badChannelMapRow);
    return items;
}

std::optional<PreprocessingComparisonSummary> previewComparison(const PrepareSignalState& state) {
    if (!state.preview) return std::nullopt;
    return state.preview->comparison;
}

PreprocessStackedTraceFigure traceFigure(const PrepareSignalState& state, double width, double height) {
    // The figure is built anew from the state on each call, and the page size affects only its
    // height; draw receives the figure's own width separately.
    return PreprocessStackedTraceFigure::make(previewComparison(state), prepareFigureHeight(width, height));
}

PreprocessPSDFigureCard spectrumCard(const PrepareSignalState& state, double width, double height,
                                     std::optional<std::string> selectedID, bool showsWholeRange) {
    // The selection and range choice come from the caller, since they are not read from the state
    // here.
    return PreprocessPSDFigureCard::make(previewComparison(state), prepareFigureHeight(width, height),
                                         std::move(selectedID), showsWholeRange);
}

}  // namespace nevo::prepare
