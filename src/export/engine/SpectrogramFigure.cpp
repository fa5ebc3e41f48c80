#include "export/engine/SpectrogramFigure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "base/Numbers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/WaveformExport.h"

namespace nevo::ResearchExportEngine {

using figures::Colour;
using figures::Font;
using figures::FontWeight;
using figures::Path;
using figures::Rect;
using figures::StrokeStyle;
using colours = LightColours;

double SpectrogramFigureGeometry::height(std::size_t channelCount) const {
    const double n = static_cast<double>(std::max<std::size_t>(channelCount, 1));
    return n * (panelHeight + panelGap) + firstPanelTop + bottomMargin;
}

std::string spectrogramChannelSummary(const SpectrogramChannelMetadata& m,
                                      const SpectrogramChannelResult& r) {
    std::string text = r.channelLabel;
    text += " | fs " + generalNumber(m.sampleRate, 6) + " Hz | " + m.normalizedPowerUnit;
    text += " | segment " + numbers::integer(m.segmentLengthSamples);
    text += " | nominal hop " + numbers::integer(m.nominalHopSamples);
    text += " | actual hop " + numbers::integer(m.actualHopSamples) + " (" +
            generalNumber(m.actualHopSeconds, 6) + " s) | ";
    text += m.gapSamples < 1 ? std::string("gap 0") : "gap " + numbers::integer(m.gapSamples);
    text += " | ";
    text += m.timeBinCapApplied ? "400-bin cap applied" : "cap not applied";
    return text;
}

std::string spectrogramPanelTitle(const SpectrogramChannelResult& result,
                                  const SpectrogramChannelMetadata* metadata) {
    return metadata ? spectrogramChannelSummary(*metadata, result) : result.channelLabel;
}

std::vector<std::string> spectrogramFigureCaptionLines(const SpectrogramAnalysis& analysis) {
    const SpectrogramParameters& p = analysis.parameters;
    std::string channels;
    for (std::size_t i = 0; i < analysis.channelResults.size(); ++i)
        channels += (i ? ", " : "") + analysis.channelResults[i].channelLabel;
    std::string unit = "Unavailable";
    std::string source = "no analyzed channels";
    if (p.psdUnitMetadata) {
        unit = p.psdUnitMetadata->normalizedUnitLabel;
        source = p.psdUnitMetadata->unitSource == PSDUnitSource::edfPhysicalDimension
                     ? "EDF physical dimension"
                     : "fallback sample units";
    }
    return {
        "Window: " + numbers::fixed(p.startTime, 2) + "\xE2\x80\x93" +
            numbers::fixed(p.startTime + p.duration, 2) + " s | analyzed channels: " + channels,
        "Sample rate: " + p.sampleRateSummary + " | Power unit: " + unit + " | source: " + source,
        "Segment: " + p.segmentLengthSummary + ", requested overlap " + p.requestedOverlap + ", actual hop " +
            p.actualHopSamplesSummary + " (" + p.actualHopSecondsSummary + ")",
        p.timeBinSamplingNote,
        "Colour = 10 log10 power (dB); brighter = higher power. Not for clinical use.",
    };
}

Colour spectrogramColour(double level) {
    struct Stop {
        double position, red, green, blue;
    };
    static constexpr std::array<Stop, 5> kStops{{
        {0, 0.27, 0, 0.33},
        {0.35, 0.19, 0.41, 0.56},
        {0.6, 0.13, 0.57, 0.55},
        {0.8, 0.37, 0.79, 0.38},
        {1, 0.99, 0.91, 0.15},
    }};
    if (std::isnan(level)) return {kStops.back().red, kStops.back().green, kStops.back().blue, 1};
    const double v = std::clamp(level, 0.0, 1.0);
    std::size_t upper = 1;
    while (upper + 1 < kStops.size() && kStops[upper].position < v) ++upper;
    const Stop& a = kStops[upper - 1];
    const Stop& b = kStops[upper];
    const double t = (v - a.position) / std::max(b.position - a.position, 1e-9);
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t,
            1};
}

void drawSpectrogramHeatmap(figures::Surface& s, const SpectrogramChannelResult& result, const Rect& rect) {
    if (result.times.empty() || result.frequencies.empty()) return;
    const std::size_t n = result.times.size();
    const std::size_t m = result.frequencies.size();
    const double w = rect.width / static_cast<double>(n);
    const double h = rect.height / static_cast<double>(m);
    const double range = std::max(result.maxDB - result.minDB, 1e-6);
    for (std::size_t i = 0; i < n && i < result.powerDB.size(); ++i) {
        const std::vector<double>& row = result.powerDB[i];
        const std::size_t count = std::min(row.size(), m);
        for (std::size_t k = 0; k < count; ++k) {
            const Rect cell{rect.minX() + w * static_cast<double>(i),
                            rect.maxY() - h * static_cast<double>(k + 1), w + 0.5, h + 0.5};
            s.fillRect(cell, spectrogramColour((row[k] - result.minDB) / range));
        }
    }
}

namespace {

void drawSpectrogramTimeAxis(figures::Surface& s, const std::vector<double>& times, const Rect& heat) {
    const auto [lower, upper] = centredBinRange(times);
    const int count = static_cast<int>(std::max(std::floor(heat.width / 56), 2.0));
    const Font digits{10, FontWeight::regular, true};
    std::optional<double> previousRight;
    for (const FigureTimeAxis::Tick& tick : FigureTimeAxis::ticks(count, lower, upper)) {
        const double x = heat.minX() + (tick.time - lower) / (upper - lower) * heat.width;
        s.strokeLine({x, heat.maxY()}, {x, heat.maxY() + 4}, colours::secondaryLabel, StrokeStyle{1});
        const double w = s.measure(tick.label, digits).width;
        const double position = std::min(std::max(x - w / 2, heat.minX()), heat.maxX() - w);
        if (previousRight && position < *previousRight + 6) continue;
        drawTextInRect(s, tick.label, {position, heat.maxY() + 5, w + 2, 14}, digits,
                       colours::secondaryLabel);
        previousRight = position + w;
    }
}

}  // namespace

void drawSpectrogramFigure(figures::Surface& s, const std::string& recordingLabel,
                           const SpectrogramFigureGeometry& g, const SpectrogramAnalysis& analysis,
                           const Rect& target) {
    const double width = g.width;
    s.fillRect(target, colours::systemBackground);
    drawTextInRect(s, recordingLabel + " \xE2\x80\x94 Spectrogram", {24, 18, width - 48, 28},
                   Font{22, FontWeight::bold}, colours::label);
    drawTextInRect(s, researchDisclaimer, {24, 50, width - 48, 34}, Font{13}, colours::secondaryLabel);
    std::string caption;
    const std::vector<std::string> lines = spectrogramFigureCaptionLines(analysis);
    for (std::size_t i = 0; i < lines.size(); ++i) caption += (i ? "\n" : "") + lines[i];
    drawTextInRect(s, caption, {24, 84, width - 48, 100}, Font{12}, colours::secondaryLabel);

    const std::vector<SpectrogramChannelMetadata>& metadata = analysis.parameters.channelMetadata;
    for (std::size_t n = 0; n < analysis.channelResults.size(); ++n) {
        const SpectrogramChannelResult& result = analysis.channelResults[n];
        const double top = g.firstPanelTop + (g.panelHeight + g.panelGap) * static_cast<double>(n);
        drawTextInRect(s, spectrogramPanelTitle(result, n < metadata.size() ? &metadata[n] : nullptr),
                       {24, top, width - 48, g.panelTitleHeight}, Font{12, FontWeight::bold}, colours::label);
        const Rect heat{g.leftMargin, top + g.panelTitleHeight, width - g.leftMargin - g.rightMargin - 24,
                        g.panelHeight - g.panelTitleHeight};
        drawSpectrogramHeatmap(s, result, heat);
        s.stroke(Path().addRect(heat), colours::separator, StrokeStyle{1});

        if (!result.frequencies.empty() && result.frequencies.back() > 0) {
            const double f = result.frequencies.back();
            for (const double fraction : {0.0, 0.25, 0.5, 0.75, 1.0})
                drawTextInRect(s, numbers::fixed(f * fraction, 0) + " Hz",
                               {20, heat.maxY() - fraction * heat.height - 8, 64, 16}, Font{10},
                               colours::secondaryLabel);
        }
        if (!result.times.empty()) drawSpectrogramTimeAxis(s, result.times, heat);

        const Rect bar{heat.maxX() + 18, heat.minY(), 18, heat.height};
        for (int i = 0; i <= 59; ++i) {
            const double fraction = i / 59.0;
            s.fillRect(
                {bar.minX(), bar.maxY() - fraction * bar.height - bar.height / 60, 18, bar.height / 60 + 1},
                spectrogramColour(fraction));
        }
        drawTextInRect(s, numbers::fixed(result.maxDB, 0) + " dB", {bar.maxX() + 4, bar.minY() - 6, 60, 14},
                       Font{9}, colours::secondaryLabel);
        drawTextInRect(s, numbers::fixed(result.minDB, 0) + " dB", {bar.maxX() + 4, bar.maxY() - 8, 60, 14},
                       Font{9}, colours::secondaryLabel);
    }
}

}  // namespace nevo::ResearchExportEngine
