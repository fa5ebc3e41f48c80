/*
 * Draws band power over time as a heat map, as grouped bars of channel means and as a line for one
 * channel. The heat map and the trend scale their data to their own largest value and turn times
 * into fractions of the window, held inside the plot. The bars follow one chain: a bin's value
 * feeds a channel's mean, the means decide which bands appear, and bands and means together fill
 * the bar figure. Colours are resolved for the light or dark look only while drawing, so one set
 * of chart values serves both.
 */
#include "figures/TimelineCharts.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <cmath>

namespace nevo::figures {

namespace timelineInk {
// The pair is built on the first call and then shared, so the returned reference stays valid while
// the program runs and does not depend on the order in which globals are initialised. The other
// inks work the same way.
const DynamicColour& blue() {
    static const DynamicColour c = dynamicColour(0x007AFF, 0x0A84FF);
    return c;
}
const DynamicColour& grey() {
    static const DynamicColour c = dynamicColour(0x8E8E93, 0x8E8E93);
    return c;
}
const DynamicColour& secondary() {
    // Given as separate components because this ink carries an opacity of 0.6 in both looks.
    static const DynamicColour c{Colour{60 / 255.0, 60 / 255.0, 67 / 255.0, 0.6},
                                 Colour{235 / 255.0, 235 / 255.0, 245 / 255.0, 0.6}};
    return c;
}
const DynamicColour& label() {
    static const DynamicColour c = dynamicColour(0x1C1C1E, 0xF2F2F7);
    return c;
}
}  // namespace timelineInk

namespace {

const ChartFont kSmall{8, FontWeight::regular, false};

// A NaN passes through, because both comparisons are false. Callers have to reject it themselves,
// before the call or by testing the result.
double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

// Chooses plain or scientific notation by the size of the number, drops trailing zeros and ignores
// the locale. With a precision of 3, 12.5 gives "12.5" and 1234 gives "1.23e+03".
std::string general(double value, int precision) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    if (r.ec != std::errc()) return "0";
    return {buffer, r.ptr};
}

// Text is placed by its baseline, so the centre is converted: up half a line to the top of the
// line box, then down by the ascent. With a line height of 10 and an ascent of 8 the baseline
// lands 3 below the centre.
void drawCentred(Surface& surface, std::string_view text, const ChartFont& font, const Colour& colour,
                 Point centre) {
    const FontMetrics m = surface.metrics(font.font());
    drawText(surface, text, font, colour, TextAlignment::centre,
             {centre.x, centre.y - m.lineHeight / 2 + m.ascent});
}

}  // namespace

// ---- heat map ----

double TimeFrequencyHeatmap::colourTop() const {
    double top = 0;
    bool any = false;
    for (const auto& column : columns)
        for (const auto& [band, value] : column.values) {
            // The first value is taken whatever its sign, so columns holding only negative values
            // yield the largest of those and not 0.
            if (!any || value > top) top = value;
            any = true;
        }
    return any ? top : 0;
}

double TimeFrequencyHeatmap::cellOpacity(double value, double top) {
    const double ratio = value / top;
    return ratio > 0 ? 0.12 + 0.78 * std::min(ratio, 1.0) : 0.12;
}

void TimeFrequencyHeatmap::draw(Surface& surface, double width, bool dark) const {
    drawCanvas(surface, width, canvasHeight, dark);
}

void TimeFrequencyHeatmap::drawCanvas(Surface& surface, double width, double height, bool dark) const {
    // Written as a negated comparison so that a NaN duration is turned away too.
    if (columns.empty() || !(duration > 0)) return;
    const double top = std::max(colourTop(), 1e-12);
    // The margins hold the band titles on the left (84) and the tick labels and axis caption below
    // (26), with 12 free on the right. The floor of 1 keeps the plot from getting a negative size
    // on a very small canvas.
    const Rect plot{84, 14, std::max(width - 96, 1.0), std::max(height - 40, 1.0)};
    const double r = plot.height / 6;
    // One point less than the row pitch leaves a gap between rows. At the default height of 260
    // the plot is 220 tall, the pitch about 36.7 and a cell about 35.7.
    const double cellHeight = std::max(r - 1, 1.0);
    const ChartFont titleFont = usesWorkspacePanels ? ChartFont{10, FontWeight::regular, true}
                                                    : ChartFont{11, FontWeight::regular, false};
    const Colour blue = timelineInk::blue().resolved(dark);
    const Colour grey = timelineInk::grey().resolved(dark);
    // Cells of the same 8-bit opacity are filled as one path: a long recording has thousands of
    // cells, and the surface keeps 8 bits of alpha anyway.
    std::map<long, Path> shaded;
    Path missing;
    Path crossings;
    for (std::size_t k = 0; k < kAllPowerSpectrumFrequencyBands.size(); ++k) {
        const auto band = kAllPowerSpectrumFrequencyBands[k];
        const double rowTop = plot.y + r * static_cast<double>(k);
        const FontMetrics m = surface.metrics(titleFont.font());
        drawText(surface, bandTitle(band), titleFont, timelineInk::label().resolved(dark),
                 TextAlignment::leading, {6, rowTop + r / 2 - m.lineHeight / 2 + m.ascent});
        for (const auto& column : columns) {
            const double s = clamp01((column.startTime - startTime) / duration);
            // Raising the end to at least s before capping it at 1 makes a column that lies
            // outside the window, or ends before it starts, come out with e equal to s, and the
            // next line skips it. For a window from 100 lasting 50, a column from 90 to 110 gives
            // s = 0 and e = 0.2.
            const double e = std::min(std::max((column.displayEndTime - startTime) / duration, s), 1.0);
            if (!(e > s)) continue;
            const Rect cell{plot.x + s * plot.width, rowTop, (e - s) * plot.width, cellHeight};
            const auto found = column.values.find(band);
            if (found != column.values.end()) {
                // The rounded alpha is the key: an opacity of 0.51 goes under 130 and is later
                // painted as 130/255. The range of opacities limits the map to about 200 paths,
                // however many cells there are.
                shaded[std::lround(cellOpacity(found->second, top) * 255)].addRect(cell);
            } else {
                missing.addRect(cell);
                // Each moveTo starts a new subpath, so the diagonals of all empty cells can share
                // one stroke call after the loop.
                crossings.moveTo({cell.x, cell.y}).lineTo({cell.x + cell.width, cell.y + cell.height});
                crossings.moveTo({cell.x + cell.width, cell.y}).lineTo({cell.x, cell.y + cell.height});
            }
        }
    }
    for (const auto& [alpha, path] : shaded)
        surface.fill(path, blue.withAlpha(static_cast<double>(alpha) / 255));
    surface.fill(missing, grey.withAlpha(0.16));
    surface.stroke(crossings, grey.withAlpha(0.35), StrokeStyle{0.5});
    Path border;
    border.addRect(plot);
    surface.stroke(border, timelineInk::secondary().resolved(dark).withAlpha(0.25 * 0.6), StrokeStyle{1});
    const Colour textColour = timelineInk::secondary().resolved(dark);
    // Seven labels at equal steps, counted from the start of the window and not on the recording's
    // clock. An axisEnd of 10 reads 0, 1.67, 3.33, 5, 6.67, 8.33 and 10.
    for (int i = 0; i <= 6; ++i)
        drawCentred(surface, general(axisEnd * i / 6, 3), kSmall, textColour,
                    {plot.x + plot.width * i / 6, plot.y + plot.height + 10});
    drawCentred(surface, "Time from requested start (" + axisUnit + ")", kSmall, textColour,
                {plot.x + plot.width / 2, plot.y + plot.height + 22});
}

// ---- band summary ----

std::optional<double> TimeFrequencyBandSummaryChart::binValue(PowerSpectrumFrequencyBand band,
                                                              const BandPowerTimelineBin& bin) const {
    const bool relative = mode == PowerSpectrumDisplayMode::relative;
    for (const auto& power : bin.bandPowers) {
        // A failed entry is passed over and does not end the search, so a later entry of the same
        // band can still give the value. Relative mode needs the absolute validity as well as its
        // own.
        if (power.band != band || !power.validity || !power.validity->isValid()) continue;
        if (relative && !(power.relativeValidity && power.relativeValidity->isValid())) continue;
        return relative ? power.relativePower * 100 : power.absolutePower;
    }
    return std::nullopt;
}

std::optional<double> TimeFrequencyBandSummaryChart::meanValue(
    PowerSpectrumFrequencyBand band, const BandPowerTimelineChannelResult& channel) const {
    double sum = 0;
    std::size_t count = 0;
    for (const auto& bin : channel.bins)
        if (const auto v = binValue(band, bin); v && std::isfinite(*v)) {
            sum += *v;
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / static_cast<double>(count);
}

// The span points into this chart's own analysis, so it must not outlive the chart or a change to
// its channel results.
std::span<const BandPowerTimelineChannelResult> TimeFrequencyBandSummaryChart::channels() const {
    const auto& all = analysis.channelResults;
    return std::span(all).first(std::min(kShownChannels, all.size()));
}

// One channel with a mean is enough to show a band, and the break keeps it from being added again
// for the next channel. The order is that of the band list.
std::vector<PowerSpectrumFrequencyBand> TimeFrequencyBandSummaryChart::shownBands() const {
    std::vector<PowerSpectrumFrequencyBand> bands;
    const auto shown = channels();
    for (const auto band : kAllPowerSpectrumFrequencyBands)
        for (const auto& channel : shown)
            if (meanValue(band, channel)) {
                bands.push_back(band);
                break;
            }
    return bands;
}

FigureBars TimeFrequencyBandSummaryChart::figure() const {
    const bool relative = mode == PowerSpectrumDisplayMode::relative;
    FigureBars bars;
    const auto bands = shownBands();
    for (const auto band : bands) bars.groups.emplace_back(bandTitle(band));
    const auto shown = channels();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        FigureBars::Series series{seriesColour(i), {}, std::nullopt};
        // Groups and values run over the same bands, so position j means the same band in both. A
        // channel without a mean keeps an empty slot; leaving it out would shift its later bars to
        // the wrong band.
        for (const auto band : bands) series.values.push_back(meanValue(band, shown[i]));
        bars.series.push_back(std::move(series));
    }
    // accessibilityLabel() names the log scale in words, so a change here has to be made there as
    // well.
    bars.scale = relative ? FigureBars::Scale::linear : FigureBars::Scale::logarithmic;
    bars.barWidth = 22;
    bars.look = FigureBarsLook::forPanels(usesWorkspacePanels);
    if (relative)
        bars.valueLabel = [](double v) { return signedFixedText(v, 0); };
    else
        bars.valueLabel = figureValueText;
    return bars;
}

// Colours are chosen by channel index exactly as in figure(), which is what ties a key item to its
// bars.
FigureKey TimeFrequencyBandSummaryChart::key() const {
    FigureKey key;
    const auto shown = channels();
    if (shown.size() < 2) return key;
    for (std::size_t i = 0; i < shown.size(); ++i)
        key.items.push_back({seriesColour(i), shown[i].channelLabel});
    return key;
}

std::string TimeFrequencyBandSummaryChart::accessibilityLabel() const {
    return mode == PowerSpectrumDisplayMode::absolute ? "Band summary chart, \xC2\xB5V\xC2\xB2, log scale"
                                                      : "Band summary chart, per cent";
}

// The spacing is added only when the key takes up room. draw() works out the same offset for
// itself, so the two must stay in step.
double TimeFrequencyBandSummaryChart::height(Surface& surface, double width) const {
    const double keyHeight = key().height(surface, width);
    return (keyHeight > 0 ? keyHeight + kChartColumnSpacing : 0) + kCanvasHeight;
}

void TimeFrequencyBandSummaryChart::draw(Surface& surface, double width, bool dark) const {
    const FigureKey k = key();
    const double keyHeight = k.draw(surface, width, dark);
    surface.save();
    // Moves the origin below the key, so that the bars and the message can both use canvas
    // coordinates starting at 0.
    surface.translate(0, keyHeight > 0 ? keyHeight + kChartColumnSpacing : 0);
    const FigureBars bars = figure();
    if (bars.groups.empty()) {
        const ChartFont font{11.5, FontWeight::regular, false};
        drawCentred(surface, kNoBandPowerValues, font, ink::message().resolved(dark),
                    {width / 2, kCanvasHeight / 2});
    } else {
        bars.draw(surface, width, kCanvasHeight, dark);
    }
    surface.restore();
}

// ---- trend ----

BandPowerTrendChart BandPowerTrendChart::of(const BandPowerTimelineAnalysis& analysis,
                                            PowerSpectrumFrequencyBand band, PowerSpectrumDisplayMode mode) {
    BandPowerTrendChart chart;
    chart.startTime = analysis.parameters.startTime;
    chart.duration = analysis.parameters.duration;
    if (analysis.channelResults.empty()) return chart;
    const bool relative = mode == PowerSpectrumDisplayMode::relative;
    for (const auto& bin : analysis.channelResults.front().bins) {
        // Every bin adds one entry to both lists, with an empty value where no entry passes, so
        // values and centres stay equally long and draw() can use one index for both.
        std::optional<double> value;
        for (const auto& power : bin.bandPowers) {
            if (power.band != band || !power.validity || !power.validity->isValid()) continue;
            if (relative && !(power.relativeValidity && power.relativeValidity->isValid())) continue;
            // The relative value stays a fraction here, 0.25 for a quarter, whereas the bar chart
            // multiplies it by 100.
            value = relative ? power.relativePower : power.absolutePower;
            break;
        }
        chart.values.push_back(value);
        chart.centres.push_back(bin.startTime + 0.5 * bin.duration);
    }
    return chart;
}

void BandPowerTrendChart::draw(Surface& surface, double width, bool dark) const {
    const double height = std::max(canvasHeight, kMinimumHeight);
    if (values.size() < 2) return;
    double top = 0;
    bool any = false;
    for (const auto& v : values)
        if (v && std::isfinite(*v) && (!any || *v > top)) {
            top = *v;
            any = true;
        }
    // Keeps the divisions by top defined. When all values are 0 or less, the line runs along the
    // bottom edge.
    if (!any || top <= 1e-12) top = 1e-12;
    // The power axis from 0: its round values left of the plot, which starts where the widest fits.
    const ChartFont valueFont{9, FontWeight::regular, true};
    const std::vector<double> levels = any ? roundTickValues(0, top, 4) : std::vector<double>{};
    double gutter = 22;
    for (const double v : levels)
        gutter = std::max(gutter, std::ceil(textWidth(surface, figureValueText(v), valueFont)) + 8);
    const Rect plot{gutter, 18, width - gutter - 22, height - 36};
    const double t0 = startTime;
    const double span = duration > 1e-9 ? duration : 1e-9;
    Path line;
    bool open = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Lifts the pen, so the next usable value starts a new subpath and the gap is not bridged
        // by a straight line.
        if (!values[i] || !std::isfinite(*values[i])) {
            open = false;
            continue;
        }
        const Point p{plot.x + plot.width * clamp01((centres[i] - t0) / span),
                      plot.y + plot.height - clamp01(*values[i] / top) * plot.height};
        if (!open)
            line.moveTo(p);
        else
            line.lineTo(p);
        open = true;
    }
    surface.stroke(line, timelineInk::blue().resolved(dark), StrokeStyle{2, LineCap::round, LineJoin::round});
    Path border;
    border.addRect(plot);
    const Colour secondary = timelineInk::secondary().resolved(dark);
    surface.stroke(border, secondary.withAlpha(0.25 * 0.6), StrokeStyle{1});
    {
        const FontMetrics vm = surface.metrics(valueFont.font());
        for (const double v : levels) {
            const double y = plot.y + plot.height - clamp01(v / top) * plot.height;
            // The level 0 gets a label but no grid line, since the frame's bottom edge already
            // runs there.
            if (v > 0)
                surface.strokeLine({plot.x, y}, {plot.x + plot.width, y}, secondary.withAlpha(0.12),
                                   StrokeStyle{0.6});
            drawText(surface, figureValueText(v), valueFont, secondary, TextAlignment::trailing,
                     {plot.x - 4, y - vm.lineHeight / 2 + vm.ascent});
        }
    }
    // At a very large start time a tiny span can vanish in rounding, leaving start and end equal.
    // The last test stops such a range, or a NaN, before the tick callback gets it.
    if (!ticks || !(plot.width > 0) || !(t0 < t0 + span)) return;
    const int count = std::max(2, static_cast<int>(plot.width / 56));
    const ChartFont font{9, FontWeight::regular, true};
    const FontMetrics m = surface.metrics(font.font());
    std::optional<double> lastRight;
    for (const auto& tick : ticks(count, t0, t0 + span)) {
        const double x = plot.x + plot.width * (tick.time - t0) / span;
        const double bottom = plot.y + plot.height;
        surface.strokeLine({x, bottom}, {x, bottom + 3}, secondary, StrokeStyle{0.8});
        const double w = std::min(textWidth(surface, tick.label, font), 200.0);
        // Centres the label under its tick, then moves it to stay 8 points inside the canvas. A
        // label that would start less than 4 points after the previous one is dropped, but its
        // tick mark has already been drawn.
        const double left = std::min(std::max(x - w / 2, 8.0), width - 8 - w);
        if (lastRight && left < *lastRight + 4) continue;
        drawText(surface, tick.label, font, secondary, TextAlignment::leading, {left, bottom + 4 + m.ascent});
        lastRight = left + w;
    }
}

}  // namespace nevo::figures
