/*
 * Turns per-channel amplitude metrics into two charts, each a colour key above a canvas, and into
 * the texts that describe them. Both charts cut their results to the first channels through
 * shown(), and the picture, the text and the range chart's height all start from that list.
 * Drawing goes from the top down: the key draws itself and returns its height, the surface is
 * moved below it, and the bars or rows draw from the new origin. The key's measuring and drawing
 * share one layout, so a chart's reported height matches what it draws at the same width.
 */
#include "figures/TimeDomainCharts.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace nevo::figures {

namespace {

// Layout and drawing must use this same font, or titles would not fit the widths reserved for
// them.
const ChartFont kKeyFont{11, FontWeight::regular, false};
constexpr double kSwatch = 10;

// The top left of one entry, relative to the key's own top left, and the width of its swatch, gap
// and title together.
struct KeyPlace {
    double x = 0;
    double y = 0;
    double width = 0;
};

// The entries left to right at their natural widths, 10 apart, a new line below the tallest of the
// line before when the next does not fit (the first of a line never wraps).
std::vector<KeyPlace> keyLayout(Surface& surface, const FigureKey& key, double width, double& height) {
    const double lineHeight = std::max(kSwatch, surface.metrics(kKeyFont.font()).lineHeight);
    std::vector<KeyPlace> places;
    double x = 0;
    double y = 0;
    for (const auto& item : key.items) {
        const double w = kSwatch + 5 + textWidth(surface, item.title, kKeyFont);
        // With a width of 200 and three entries 90 wide, the first two start at 0 and 100; the
        // third would end at 290 and wraps. The x > 0 test keeps an entry wider than the whole key
        // from leaving an empty line above it.
        if (x > 0 && x + w > width) {
            y += lineHeight + FigureKey::kSpacing;
            x = 0;
        }
        places.push_back({x, y, w});
        x += w + FigureKey::kSpacing;
    }
    // No spacing follows the last line: two lines of 13 points take 13 + 10 + 13 = 36.
    height = key.items.empty() ? 0 : y + lineHeight;
    return places;
}

std::vector<TimeDomainChannelMetrics> firstOf(const std::vector<TimeDomainChannelMetrics>& results,
                                              std::size_t n) {
    // The min keeps the end iterator inside the vector when there are fewer than n results.
    return {results.begin(), results.begin() + static_cast<std::ptrdiff_t>(std::min(n, results.size()))};
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "; " : "") + parts[i];
    return out;
}

}  // namespace

double FigureKey::height(Surface& surface, double width) const {
    double h = 0;
    keyLayout(surface, *this, width, h);
    return h;
}

double FigureKey::draw(Surface& surface, double width, bool dark) const {
    double h = 0;
    const auto places = keyLayout(surface, *this, width, h);
    // Must be the same line height as in keyLayout, since the places were computed with it.
    const double lineHeight = std::max(kSwatch, surface.metrics(kKeyFont.font()).lineHeight);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Swatch and title are centred on the same height: in a line of 13 points the centre is
        // 6.5, so the swatch spans 1.5 to 11.5 and the title starts at 0.
        const double centreY = places[i].y + lineHeight / 2;
        Path swatch;
        swatch.addRoundedRect({places[i].x, centreY - kSwatch / 2, kSwatch, kSwatch}, 2);
        surface.fill(swatch, items[i].colour.resolved(dark));
        const FontMetrics m = surface.metrics(kKeyFont.font());
        surface.drawText(items[i].title, {places[i].x + kSwatch + 5, centreY - m.lineHeight / 2},
                         kKeyFont.font(), ink::key().resolved(dark));
    }
    return h;
}

// ---- RMS and peak to peak ----

std::vector<TimeDomainChannelMetrics> TimeDomainMetricChart::shown() const {
    return firstOf(results, kShownChannels);
}

// Group names and both value lists are filled in one pass, so the same index means the same
// channel in all three. The bars take magnitudes, so a negative amplitude gives a positive value.
FigureBars TimeDomainMetricChart::figure() const {
    FigureBars bars;
    FigureBars::Series rms{seriesColour(0), {}, std::nullopt};
    FigureBars::Series range{ink::teal(), {}, std::nullopt};
    for (const auto& r : shown()) {
        bars.groups.push_back(r.channelLabel);
        rms.values.emplace_back(std::fabs(r.rmsAmplitude));
        range.values.emplace_back(std::fabs(r.peakToPeakAmplitude));
    }
    bars.series = {rms, range};
    bars.scale = FigureBars::Scale::linear;
    bars.barWidth = 22;
    bars.look = FigureBarsLook::forPanels(usesWorkspacePanels);
    bars.valueLabel = figureValueText;
    return bars;
}

FigureKey TimeDomainMetricChart::key() const {
    // Colours and order repeat those of the series in figure(); change them together or the key
    // will name the wrong bars.
    return {{{seriesColour(0), "RMS"}, {ink::teal(), "Peak to peak"}}};
}

std::string TimeDomainMetricChart::accessibilityLabel() {
    // The escapes are the UTF-8 bytes of the micro sign. V is not a hexadecimal digit, so it ends
    // the second escape.
    return "RMS and peak to peak amplitude, \xC2\xB5V";
}

std::string TimeDomainMetricChart::accessibilityValue() const {
    std::vector<std::string> parts;
    for (const auto& r : shown())
        parts.push_back(r.channelLabel + " RMS " + numbers::fixed(r.rmsAmplitude, 1) + ", peak to peak " +
                        numbers::fixed(r.peakToPeakAmplitude, 1));
    return joined(parts);
}

double TimeDomainMetricChart::height(Surface& surface, double width) const {
    // The same sum that draw() steps through: a key of one 13 point line gives 13 + 6 + 214 = 233.
    return key().height(surface, width) + kChartColumnSpacing + kCanvasHeight;
}

void TimeDomainMetricChart::draw(Surface& surface, double width, bool dark) const {
    const double top = key().draw(surface, width, dark) + kChartColumnSpacing;
    surface.save();
    surface.translate(0, top);
    figure().draw(surface, width, kCanvasHeight, dark);
    surface.restore();
}

// ---- lowest and highest ----

std::vector<TimeDomainChannelMetrics> TimeDomainRangeChart::shown() const {
    return firstOf(results, kShownChannels);
}

FigureRangeRows TimeDomainRangeChart::figure() const {
    FigureRangeRows rows;
    for (const auto& r : shown())
        rows.rows.push_back({r.channelLabel, r.minimumAmplitude, r.maximumAmplitude});
    rows.look = FigureBarsLook::forPanels(usesWorkspacePanels);
    return rows;
}

FigureKey TimeDomainRangeChart::key() const {
    return {{{ink::lowest(), "Lowest"}, {ink::highest(), "Highest"}}};
}

double TimeDomainRangeChart::canvasHeight() const {
    // Counts the shown rows rather than the results, so the canvas stops growing at 24 channels.
    return FigureRangeRows::height(shown().size());
}

std::string TimeDomainRangeChart::accessibilityLabel() {
    return "Amplitude range, \xC2\xB5V";
}

std::string TimeDomainRangeChart::accessibilityValue() const {
    std::vector<std::string> parts;
    for (const auto& r : shown())
        parts.push_back(r.channelLabel + " lowest " + numbers::fixed(r.minimumAmplitude, 0) + ", highest " +
                        numbers::fixed(r.maximumAmplitude, 0));
    return joined(parts);
}

double TimeDomainRangeChart::height(Surface& surface, double width) const {
    return key().height(surface, width) + kChartColumnSpacing + canvasHeight();
}

void TimeDomainRangeChart::draw(Surface& surface, double width, bool dark) const {
    const double top = key().draw(surface, width, dark) + kChartColumnSpacing;
    surface.save();
    surface.translate(0, top);
    const FigureRangeRows rows = figure();
    if (rows.rows.empty()) {
        const ChartFont font{11.5, FontWeight::regular, false};
        const FontMetrics m = surface.metrics(font.font());
        // The y passed is a baseline: half the canvas less half the line gives the top of a
        // centred line box, and the ascent leads down from there. A canvas of 22 with a line of 14
        // and an ascent of 11 gives 11 - 7 + 11 = 15.
        drawText(surface, kNoAmplitudeRange, font, ink::message().resolved(dark), TextAlignment::centre,
                 {width / 2, canvasHeight() / 2 - m.lineHeight / 2 + m.ascent});
    } else {
        rows.draw(surface, width, dark);
    }
    // Undoes the shift below the key, so the caller's origin is unchanged whichever branch ran.
    surface.restore();
}

}  // namespace nevo::figures
