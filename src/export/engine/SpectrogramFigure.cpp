/*
 * Draws the spectrogram page: a text block at the top, then for each channel a heading, a heat
 * map, frequency labels, a time axis and a colour bar. Everything in a panel is placed relative to
 * its heat map rectangle, which follows from the geometry and the panel's position in the list.
 * The target rectangle only sets the background area; texts and panels use page coordinates, so
 * the target is expected to start at the origin.
 */
#include "export/engine/SpectrogramFigure.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/Numbers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/SpectrogramFigureTexts.h"
#include "export/engine/WaveformExport.h"

namespace nevo::ResearchExportEngine {

using figures::Font;
using figures::FontWeight;
using figures::Path;
using figures::Rect;
using figures::StrokeStyle;
using colours = LightColours;

// Zero channels get the height of one panel. With the defaults one channel gives 294 + 194 + 28 =
// 516 and three give 1104; the last panel's gap is counted too.
double SpectrogramFigureGeometry::height(std::size_t channelCount) const {
    const double n = static_cast<double>(std::max<std::size_t>(channelCount, 1));
    return n * (panelHeight + panelGap) + firstPanelTop + bottomMargin;
}

namespace {

// Needs at least one time, which the caller checks, and a range of non-zero width, because tick
// positions are divided by it.
void drawSpectrogramTimeAxis(figures::Surface& s, const std::vector<double>& times, const Rect& heat) {
    const auto [lower, upper] = centredBinRange(times);
    // Asks for about one tick per 56 points, but at least two. The default heat map is 1196 points
    // wide, which gives 21.
    const int count = static_cast<int>(std::max(std::floor(heat.width / 56), 2.0));
    const Font digits{10, FontWeight::regular, true};
    std::optional<double> previousRight;
    for (const FigureTimeAxis::Tick& tick : FigureTimeAxis::ticks(count, lower, upper)) {
        const double x = heat.minX() + (tick.time - lower) / (upper - lower) * heat.width;
        s.strokeLine({x, heat.maxY()}, {x, heat.maxY() + 4}, colours::secondaryLabel, StrokeStyle{1});
        const double w = s.measure(tick.label, digits).width;
        // Centres the label on its tick, then keeps it within the heat map's edges. On a map from
        // 90 to 1286, a 30-point label for a tick at 90 starts at 90 instead of 75, and one for a
        // tick at 1286 starts at 1256 instead of 1271.
        const double position = std::min(std::max(x - w / 2, heat.minX()), heat.maxX() - w);
        // Skips a label that would come within 6 points of the last one drawn. Its tick mark
        // stays, and previousRight moves only when a label is drawn.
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
    const std::vector<std::string> lines = spectrogramCaptionLines(analysis);
    for (std::size_t i = 0; i < lines.size(); ++i) caption += (i ? "\n" : "") + lines[i];
    // The box ends at 184, ten points above the default first panel, so a longer caption needs a
    // larger firstPanelTop.
    drawTextInRect(s, caption, {24, 84, width - 48, 100}, Font{12}, colours::secondaryLabel);

    const std::vector<SpectrogramChannelMetadata>& metadata = analysis.parameters.channelMetadata;
    for (std::size_t n = 0; n < analysis.channelResults.size(); ++n) {
        const SpectrogramChannelResult& result = analysis.channelResults[n];
        const double top = g.firstPanelTop + (g.panelHeight + g.panelGap) * static_cast<double>(n);
        drawTextInRect(s,
                       spectrogramChannelHeading(
                           result, n < metadata.size() ? std::optional(metadata[n]) : std::nullopt),
                       {24, top, width - 48, g.panelTitleHeight}, Font{12, FontWeight::bold}, colours::label);
        // With the defaults this spans x 90 to 1286. The 114 points to its right hold the colour
        // bar at 1304 to 1322 and the dB labels at 1326 to 1386, so changing rightMargin affects
        // whether those still fit.
        const Rect heat{g.leftMargin, top + g.panelTitleHeight, width - g.leftMargin - g.rightMargin - 24,
                        g.panelHeight - g.panelTitleHeight};
        drawSpectrogramHeatMap(s, result, heat);
        // Stroked after the cells, which reach half a point past the right and top edges and would
        // otherwise paint over the frame.
        s.stroke(Path().addRect(heat), colours::separator, StrokeStyle{1});

        // Labels five even steps from 0 to the last frequency, which is taken as the highest: 40
        // Hz gives 0, 10, 20, 30 and 40. Subtracting 8 centres each 16-point box on its height.
        if (!result.frequencies.empty() && result.frequencies.back() > 0) {
            const double f = result.frequencies.back();
            for (const double fraction : {0.0, 0.25, 0.5, 0.75, 1.0})
                drawTextInRect(s, numbers::fixed(f * fraction, 0) + " Hz",
                               {20, heat.maxY() - fraction * heat.height - 8, 64, 16}, Font{10},
                               colours::secondaryLabel);
        }
        if (!result.times.empty()) drawSpectrogramTimeAxis(s, result.times, heat);

        const Rect bar{heat.maxX() + 18, heat.minY(), 18, heat.height};
        // Sixty strips, with i / 59.0 so that the first and last have exactly the colours of 0 and
        // 1. At 238 points high the strips step by about 4.03 but are only 3.97 tall; the extra
        // point closes the gaps.
        for (int i = 0; i <= 59; ++i) {
            const double fraction = i / 59.0;
            s.fillRect(
                {bar.minX(), bar.maxY() - fraction * bar.height - bar.height / 60, 18, bar.height / 60 + 1},
                spectrogramColor(fraction));
        }
        drawTextInRect(s, numbers::fixed(result.maxDB, 0) + " dB", {bar.maxX() + 4, bar.minY() - 6, 60, 14},
                       Font{9}, colours::secondaryLabel);
        drawTextInRect(s, numbers::fixed(result.minDB, 0) + " dB", {bar.maxX() + 4, bar.maxY() - 8, 60, 14},
                       Font{9}, colours::secondaryLabel);
    }
}

}  // namespace nevo::ResearchExportEngine
