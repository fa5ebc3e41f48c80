/*
 * Turns the results of a spectral analysis into column figures, colour keys and spoken texts. For
 * band powers and band ratios, the figure, key and text all start from the same shown() list, so
 * they cover the same channels in the same order. Their height() and draw() both count the key
 * plus a gap above the fixed canvas, so the two have to agree. The peak chart has no key and takes
 * every result. Nothing is cached: each call works from the current `results`.
 */
#include "figures/PowerSpectrumCharts.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "figures/PowerSpectrumPlot.h"

namespace nevo::figures {

namespace {

// Copies the leading results, up to the limit of 8: 10 results give 8, 3 give 3 and none gives an
// empty list.
std::vector<PowerSpectrumChannelResult> firstOf(const std::vector<PowerSpectrumChannelResult>& results) {
    const std::size_t n = std::min(kSpectrumChartChannels, results.size());
    return {results.begin(), results.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Entry i takes seriesColour(i), the colour figure() gives series i, so both must walk the same
// list in the same order. A single channel gets an empty key.
FigureKey channelKey(const std::vector<PowerSpectrumChannelResult>& shown) {
    FigureKey key;
    if (shown.size() < 2) return key;
    for (std::size_t i = 0; i < shown.size(); ++i)
        key.items.push_back({seriesColour(i), shown[i].channelLabel});
    return key;
}

// The gap is added only when the key takes up room. A key 16 high gives 16 + kChartColumnSpacing +
// 214, and one of height 0 gives just 214.
template <class Chart>
double keyedHeight(const Chart& chart, Surface& surface, double width) {
    const double key = chart.key().height(surface, width);
    return (key > 0 ? key + kChartColumnSpacing : 0) + kSpectrumChartCanvasHeight;
}

// Returns where the canvas starts below the key. This must follow the same rule as keyedHeight, or
// the canvas would run past the height that was reserved.
template <class Chart>
double drawKey(const Chart& chart, Surface& surface, double width, bool dark) {
    const double key = chart.key().draw(surface, width, dark);
    return key > 0 ? key + kChartColumnSpacing : 0;
}

void drawMessage(Surface& surface, std::string_view text, double width, double height, bool dark) {
    const ChartFont font{11.5, FontWeight::regular, false};
    const FontMetrics m = surface.metrics(font.font());
    // Centres the line box and then goes down by the ascent to the baseline: with height 214, line
    // height 14 and ascent 11, y is 107 - 7 + 11 = 111.
    drawText(surface, text, font, ink::message().resolved(dark), TextAlignment::centre,
             {width / 2, height / 2 - m.lineHeight / 2 + m.ascent});
}

}  // namespace

std::optional<double> bandPowerShownValue(const PowerSpectrumChannelResult& channel,
                                          PowerSpectrumFrequencyBand band, bool relative) {
    for (const auto& entry : channel.bandPowers) {
        if (entry.band != band) continue;
        // An invalid entry is passed over without ending the search, so a later valid entry of the
        // same band can still give the value.
        if (!entry.validity || !entry.validity->isValid()) continue;
        if (relative && (!entry.relativeValidity || !entry.relativeValidity->isValid())) continue;
        // The relative power is a fraction, shown in per cent: 0.25 becomes 25.
        return relative ? entry.relativePower * 100 : entry.absolutePower;
    }
    return std::nullopt;
}

// ---- band power ----

std::vector<PowerSpectrumChannelResult> WorkspaceBandPowerBars::shown() const {
    return firstOf(results);
}

std::optional<double> WorkspaceBandPowerBars::value(const PowerSpectrumChannelResult& channel,
                                                    PowerSpectrumFrequencyBand band) const {
    const auto v = bandPowerShownValue(channel, band, relative);
    // A valid entry may still hold a NaN or an infinity. Dropping it here keeps the band list, the
    // columns and the spoken text in agreement, since they all ask value().
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::vector<PowerSpectrumFrequencyBand> WorkspaceBandPowerBars::shownBands() const {
    std::vector<PowerSpectrumFrequencyBand> bands;
    const auto channels = shown();
    for (const auto band : kAllPowerSpectrumFrequencyBands)
        if (std::any_of(channels.begin(), channels.end(),
                        [&](const auto& c) { return value(c, band).has_value(); }))
            bands.push_back(band);
    return bands;
}

FigureBars WorkspaceBandPowerBars::figure() const {
    FigureBars bars;
    const auto bands = shownBands();
    for (const auto band : bands) bars.groups.emplace_back(bandTitle(band));
    const auto channels = shown();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        FigureBars::Series series{seriesColour(i), {}, std::nullopt};
        // A missing value is pushed as an empty optional, not skipped, so that values[j] stays
        // under groups[j].
        for (const auto band : bands) series.values.push_back(value(channels[i], band));
        bars.series.push_back(std::move(series));
    }
    bars.scale = relative ? FigureBars::Scale::linear : FigureBars::Scale::logarithmic;
    bars.barWidth = 22;
    bars.look = FigureBarsLook::workspacePanel();
    if (relative)
        bars.valueLabel = [](double v) { return signedFixedText(v, 0); };
    else
        bars.valueLabel = figureValueText;
    return bars;
}

FigureKey WorkspaceBandPowerBars::key() const {
    return channelKey(shown());
}

std::string WorkspaceBandPowerBars::accessibilityLabel() const {
    return relative ? "Relative band power chart, per cent"
                    : "Band power chart, \xC2\xB5V\xC2\xB2, log scale";
}

std::string WorkspaceBandPowerBars::accessibilityValue() const {
    std::vector<std::string> bandTexts;
    const auto channels = shown();
    for (const auto band : shownBands()) {
        std::vector<std::string> parts;
        // Channels without a value are left out. shownBands() uses the same test, so at least one
        // part remains for each band.
        for (const auto& c : channels)
            if (const auto v = value(c, band)) parts.push_back(c.channelLabel + " " + plotNumberText(*v));
        bandTexts.push_back(std::string(bandTitle(band)) + ": " + text::joined(parts, ", "));
    }
    return text::joined(bandTexts, "; ");
}

double WorkspaceBandPowerBars::height(Surface& surface, double width) const {
    return keyedHeight(*this, surface, width);
}

void WorkspaceBandPowerBars::draw(Surface& surface, double width, bool dark) const {
    const double top = drawKey(*this, surface, width, dark);
    // The figure draws from its own origin, so the surface is moved below the key and put back
    // afterwards for the caller.
    surface.save();
    surface.translate(0, top);
    figure().draw(surface, width, kSpectrumChartCanvasHeight, dark);
    surface.restore();
}

// ---- band ratios ----

std::string bandRatioSymbolTitle(PowerSpectrumBandRatio ratio) {
    switch (ratio) {
        case PowerSpectrumBandRatio::thetaBeta:
            return "\xCE\xB8 / \xCE\xB2";
        case PowerSpectrumBandRatio::alphaTheta:
            return "\xCE\xB1 / \xCE\xB8";
        case PowerSpectrumBandRatio::deltaAlpha:
            return "\xCE\xB4 / \xCE\xB1";
        case PowerSpectrumBandRatio::betaAlpha:
            return "\xCE\xB2 / \xCE\xB1";
        case PowerSpectrumBandRatio::slowFast:
            break;
    }
    // Reached by slowFast and by any value without a case above, so a newly added ratio would
    // carry this title until it gets its own case.
    return "(\xCE\xB4+\xCE\xB8)/(\xCE\xB1+\xCE\xB2)";
}

std::vector<PowerSpectrumChannelResult> BandRatioChart::shown() const {
    return firstOf(results);
}

FigureBars BandRatioChart::figure() const {
    FigureBars bars;
    // All ratios get a group even when no channel has a value, unlike the band powers, where empty
    // bands are dropped.
    for (const auto ratio : kAllPowerSpectrumBandRatios) bars.groups.push_back(bandRatioSymbolTitle(ratio));
    const auto channels = shown();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        FigureBars::Series series{seriesColour(i), {}, std::nullopt};
        for (const auto ratio : kAllPowerSpectrumBandRatios)
            series.values.push_back(channels[i].bandRatio(ratio));
        bars.series.push_back(std::move(series));
    }
    bars.scale = FigureBars::Scale::logarithmic;
    bars.barWidth = 22;
    bars.look = FigureBarsLook::forPanels(usesWorkspacePanels);
    bars.valueLabel = [](double v) { return signedFixedText(v, 2); };
    return bars;
}

FigureKey BandRatioChart::key() const {
    return channelKey(shown());
}

std::string BandRatioChart::accessibilityValue() const {
    std::vector<std::string> channelTexts;
    for (const auto& c : shown()) {
        std::vector<std::string> parts;
        for (const auto ratio : kAllPowerSpectrumBandRatios) {
            const auto v = c.bandRatio(ratio);
            // A missing ratio is spoken as "unavailable" instead of being left out, so each
            // channel lists the same ratios in the same order.
            parts.push_back(std::string(toRaw(ratio)) + " " +
                            (v ? numbers::fixed(*v, 2) : std::string("unavailable")));
        }
        channelTexts.push_back(c.channelLabel + ": " + text::joined(parts, ", "));
    }
    return text::joined(channelTexts, "; ");
}

double BandRatioChart::height(Surface& surface, double width) const {
    return keyedHeight(*this, surface, width);
}

void BandRatioChart::draw(Surface& surface, double width, bool dark) const {
    const double top = drawKey(*this, surface, width, dark);
    surface.save();
    surface.translate(0, top);
    // Without channels, figure() would still hold its ratio groups but no series, so the message
    // is drawn instead, centred in the canvas below the key's offset.
    if (shown().empty())
        drawMessage(surface, kNoRatioValues, width, kSpectrumChartCanvasHeight, dark);
    else
        figure().draw(surface, width, kSpectrumChartCanvasHeight, dark);
    surface.restore();
}

// ---- peak frequency ----

FigurePeakColumns PeakFrequencyChart::figure() const {
    FigurePeakColumns columns;
    // Not cut to the first 8 channels. A channel without a peak keeps its place with an empty
    // optional, so later channels keep their colours.
    for (std::size_t i = 0; i < results.size(); ++i)
        columns.channels.push_back({results[i].channelLabel, results[i].peakFrequency, seriesColour(i)});
    columns.look = FigureBarsLook::workspacePanel();
    return columns;
}

std::string PeakFrequencyChart::accessibilityValue() const {
    std::vector<std::string> parts;
    for (const auto& r : results)
        parts.push_back(
            r.channelLabel + " " +
            (r.peakFrequency ? numbers::fixed(*r.peakFrequency, 1) + " Hz" : std::string("none")));
    return text::joined(parts, ", ");
}

void PeakFrequencyChart::draw(Surface& surface, double width, bool dark) const {
    // With no key above, the canvas starts at the top edge and its height matches the constant
    // that height() returns.
    figure().draw(surface, width, kSpectrumChartCanvasHeight, dark);
}

}  // namespace nevo::figures
