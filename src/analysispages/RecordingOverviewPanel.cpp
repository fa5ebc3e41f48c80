/*
 * Draws the pieces of the recording overview panel on a figure surface and supplies the matching
 * spoken texts and tap and cursor positions. Row plots and the frequency gutter are drawn in their
 * own coordinates starting at 0, while the colour bar, annotation band, axis row and cursor work
 * across the full panel width. Those full-width pieces take their horizontal extent from one
 * shared rectangle, which keeps them in line with each other. Nothing is kept between calls:
 * results depend on the analysis, row, metrics and style passed in.
 */
#include "analysispages/RecordingOverviewPanel.h"

#include <algorithm>
#include <cmath>

#include "analysis/overview/RecordingOverviewPlan.h"
#include "model/common/ModelTexts.h"

namespace nevo::analysispages::overview {

using figures::Colour;
using figures::Font;
using figures::FontWeight;
using figures::RecordingOverviewPlotLayout;
using figures::Rect;

namespace {

// Wraps a single plot rectangle as a one-row layout, so that the figure's own label and mark
// drawing can serve one panel cell. The mark band gets no height, and the time axis starts at the
// plot's bottom edge, outside the plot itself.
RecordingOverviewPlotLayout layoutFor(const Rect& plot, const RecordingOverviewAnalysis& analysis,
                                      double axisHeight, double gutter, std::int64_t index, bool isSummary) {
    RecordingOverviewPlotLayout layout;
    layout.plotRect = plot;
    layout.markBand = {plot.minX(), plot.minY(), plot.width, 0};
    layout.timeAxis = {plot.minX(), plot.maxY(), plot.width, axisHeight};
    layout.trailingGutter = {plot.maxX(), plot.minY(), std::max(gutter, 0.0), plot.height};
    layout.tickPlacement = figures::RecordingOverviewTickPlacement::trailingGutter;
    RecordingOverviewPlotLayout::Row row;
    row.index = index;
    row.rect = plot;
    row.isSummary = isSummary;
    layout.rows = {row};
    layout.startTime = analysis.parameters.startTime;
    layout.duration = analysis.parameters.duration;
    return layout;
}

// Swaps a leading ASCII hyphen for the three-byte UTF-8 minus sign U+2212. Only the first
// character is looked at, so "-10" changes while a hyphen further in stays.
std::string minusSign(std::string text) {
    if (!text.empty() && text[0] == '-') text.replace(0, 1, "\xE2\x88\x92");
    return text;
}

}  // namespace

// The values are matched by position, so their order here must follow the order in
// RecordingOverviewPanelRowSizes.
RecordingOverviewPanelRowSizes panelRowSizes(const figures::RecordingOverviewPanelMetrics& m) {
    return {m.summaryHeight, m.channelHeight, m.rowGap, m.channelGap, m.groupEndGap};
}

// Paints from back to front: the no-data colour, then the row image, then the labels. With null
// pixels the no-data fill stays visible, so a row whose image is not there yet still has its place
// and time labels.
void drawPanelRowPlot(figures::Surface& surface, double width, const RecordingOverviewPanelRow& row,
                      const RecordingOverviewAnalysis& analysis,
                      const figures::RecordingOverviewPixels* pixels,
                      const figures::RecordingOverviewPanelMetrics& metrics,
                      const figures::RecordingOverviewPlotStyle& style) {
    const Rect plot{0, 0, std::max(width, 1.0), row.height};
    const auto layout = layoutFor(plot, analysis, metrics.axisHeight, 0, row.index, row.isSummary);
    surface.fillRect(plot, style.noData);
    if (pixels) surface.drawImage(pixels->image(), plot, false);
    if (row.isSummary) layout.drawGapLabels(surface, analysis.gaps, style.muted);
    layout.drawTimeLabels(surface, style.muted);
}

void drawPanelFrequencyGutter(figures::Surface& surface, double height, const RecordingOverviewPanelRow& row,
                              const RecordingOverviewAnalysis& analysis,
                              const figures::RecordingOverviewPlotStyle& style) {
    if (analysis.frequencies.empty() || height <= 0) return;
    const double lo = analysis.frequencies.front();
    const double hi = analysis.frequencies.back();
    // Written as a negation so that NaN limits leave here as well as equal ones, which would
    // divide by zero below.
    if (!(lo < hi)) return;
    const Font font{9, FontWeight::regular, true};
    const double th = surface.metrics(font).lineHeight;
    // The spacing is passed as a share of the row height: 13 units in a row 130 high is 0.1.
    for (const double f : figures::frequencyAxisTicks(lo, hi, 13 / height)) {
        // Surface y grows downwards, so the lowest frequency lies at the bottom. With 0 to 30 Hz
        // in a height of 60, 10 Hz falls at y = 40.
        const double y = height - (f - lo) / (hi - lo) * height;
        surface.strokeLine({0, y}, {4, y}, style.muted, {0.8});
        // Tick lines are drawn even on rows without labels. A label is centred on its tick but
        // kept inside the row: at height 60 and line height 12, the top tick's label starts at 0
        // and the bottom one's at 48.
        if (row.showsFrequencyLabels)
            surface.drawText(compactDecimalText(f), {6, std::min(std::max(y - th / 2, 0.0), height - th)},
                             font, style.muted);
    }
}

// Here x counts from the plot's own left edge, without the label gutter that cursorX adds. Taps
// outside the plot are held to the ends of the range. With a start of 60 s and a duration of 40 s,
// x = 150 in a width of 200 gives 90 s.
double panelTapTime(double x, double width, const RecordingOverviewAnalysis& analysis) {
    const double fraction = std::clamp(x / (width <= 1 ? 1.0 : width), 0.0, 1.0);
    return analysis.parameters.startTime +
           analysis.parameters.duration * (std::isfinite(fraction) ? fraction : 0);
}

RowAccessibility plotCellAccessibility(const RecordingOverviewPanelRow& row,
                                       const RecordingOverviewAnalysis& analysis, bool canPlace) {
    const double lo = analysis.frequencies.empty() ? 0 : analysis.frequencies.front();
    const double hi = analysis.frequencies.empty() ? 0 : analysis.frequencies.back();
    const auto& p = analysis.parameters;
    return {row.spokenName,
            "Power from " + compactDecimalText(lo) + " to " + compactDecimalText(hi) + " Hz, " +
                clockText(p.startTime) + " to " + clockText(p.startTime + p.duration),
            canPlace ? "Double-tap to place the cursor at the middle of the range." : ""};
}

RowAccessibility nameCellAccessibility(const RecordingOverviewPanelRow& row) {
    if (!row.isExpandable) return {row.spokenName, "", ""};
    return {row.spokenName, row.isExpanded ? "Channels shown" : "Channels hidden",
            "Shows or hides this group's channels"};
}

// The horizontal extent shared by the header pieces and the cursor. A width of 800 with gutters of
// 120 and 40 leaves a plot from 120 to 760; a panel narrower than its gutters still gets a width
// of 1.
Rect headerPlotRect(double width, double height, const figures::RecordingOverviewPanelMetrics& m) {
    return {m.labelGutter, 0, std::max(width - m.labelGutter - m.trailingGutter, 1.0), height};
}

void drawColourBar(figures::Surface& surface, double width, const RecordingOverviewAnalysis& analysis,
                   const figures::RecordingOverviewPanelMetrics& metrics, bool perRowScale,
                   const figures::RecordingOverviewPlotStyle& style) {
    const Rect P = headerPlotRect(width, kColourBarHeight, metrics);
    // A set length is capped at the plot width; without one the bar fills the plot.
    const double length = metrics.colourBarLength ? std::min(P.width, *metrics.colourBarLength) : P.width;
    surface.drawText("Power", {metrics.nameInset, 0}, Font{11, FontWeight::semibold}, style.muted);
    const Rect B{P.minX(), 3, length, 9};
    surface.save();
    surface.clip(figures::Path().addRoundedRect(B, std::min(B.height / 2, 3.0)));
    // Dividing by 63.0 makes the first swatch exactly 0 and the last exactly 1. Each swatch is 0.5
    // wider than its share so that no seams show, and the clip cuts off what the last one spills
    // past the bar.
    for (int i = 0; i < 64; ++i) {
        const auto c = figures::overviewHeatmapColour(i / 63.0);
        surface.fillRect({B.minX() + B.width * i / 64, B.minY(), B.width / 64 + 0.5, B.height},
                         Colour{c.red, c.green, c.blue, 1});
    }
    // The clip has to end here, because the ticks, labels and unit lie outside the bar.
    surface.restore();
    const Font small{10, FontWeight::regular, true};
    // Rows scaled on their own share no decibel limits, so a sentence replaces the ticks. On the
    // shared scale, ticks need both limits with the lower below the upper, which also keeps the
    // division for x away from zero.
    if (perRowScale) {
        surface.drawText("each row: its own 5th to 95th percentile", {B.minX(), B.maxY() + 4}, small,
                         style.muted);
    } else if (analysis.sharedLowerDB && analysis.sharedUpperDB &&
               *analysis.sharedLowerDB < *analysis.sharedUpperDB) {
        const double lo = *analysis.sharedLowerDB;
        const double hi = *analysis.sharedUpperDB;
        for (const double v : figures::colourScaleTicks(lo, hi)) {
            const double x = B.minX() + (v - lo) / (hi - lo) * B.width;
            surface.strokeLine({x, B.maxY()}, {x, B.maxY() + 3}, style.muted, {0.8});
            const std::string label = minusSign(compactDecimalText(v));
            const double w = surface.measure(label, small).width;
            surface.drawText(label, {x - w / 2, B.maxY() + 4}, small, style.muted);
        }
    }
    const Font unitFont{10, FontWeight::semibold};
    const std::string unit = metrics.colourBarLength ? "dB re 1 \xC2\xB5V\xC2\xB2/Hz" : "dB";
    const double th = surface.measure(unit, unitFont).height;
    surface.drawText(unit, {B.maxX() + 6, B.midY() - th / 2}, unitFont, style.muted);
}

std::string colourBarAccessibilityLabel(const RecordingOverviewAnalysis& analysis, bool perRowScale) {
    if (perRowScale) return "Colour scale, each row from its own 5th to its 95th percentile";
    return "Colour scale from " + compactDecimalText(analysis.sharedLowerDB.value_or(0)) + " to " +
           compactDecimalText(analysis.sharedUpperDB.value_or(0)) + " decibels";
}

void drawAnnotationBand(figures::Surface& surface, double width, const RecordingOverviewAnalysis& analysis,
                        const std::vector<figures::RecordingOverviewMark>& marks,
                        const figures::RecordingOverviewPanelMetrics& metrics,
                        const figures::RecordingOverviewPlotStyle& style) {
    const Rect P = headerPlotRect(width, kAnnotationBandHeight, metrics);
    // The layout is needed for its time range and gutter; the band to draw in is passed
    // separately, inset by 1 at top and bottom.
    const auto layout = layoutFor(P, analysis, 0, metrics.trailingGutter, 0, true);
    layout.drawMarkBand(surface, marks, metrics.showsMarkLabels, style.mark,
                        {P.minX(), 1, P.width, kAnnotationBandHeight - 2});
}

std::string annotationBandAccessibilityLabel(const std::vector<figures::RecordingOverviewMark>& marks) {
    std::string out = "Annotations: ";
    for (std::size_t i = 0; i < marks.size(); ++i)
        out += (i > 0 ? ", " : "") + marks[i].text + " at " + clockText(marks[i].onsetSeconds);
    return out;
}

void drawAxisRow(figures::Surface& surface, double width,
                 const figures::RecordingOverviewPanelMetrics& metrics,
                 const figures::RecordingOverviewPlotStyle& style) {
    const Rect P = headerPlotRect(width, kAxisRowHeight, metrics);
    surface.drawText("Hz", {P.maxX() + 5, kAxisRowHeight - 13}, Font{9, FontWeight::semibold}, style.muted);
}

// Gives the cursor's x in panel coordinates, or nothing when the time lies outside the shown
// range. For a plot from 120 to 760 showing 60 to 100 s, 90 s gives 120 + 640 * 30 / 40 = 600.
std::optional<double> cursorX(double width, double time, const RecordingOverviewAnalysis& analysis,
                              const figures::RecordingOverviewPanelMetrics& metrics) {
    const Rect P = headerPlotRect(width, 1, metrics);
    const auto& p = analysis.parameters;
    const double x = p.duration > 0 ? P.minX() + P.width * (time - p.startTime) / p.duration : P.minX();
    // The half unit of slack keeps a cursor at either end from being lost to rounding. The negated
    // test also turns away NaN.
    if (!(x >= P.minX() - 0.5 && x <= P.maxX() + 0.5)) return std::nullopt;
    return x;
}

std::string openViewerTitle(double time) {
    return clockText(time) + "  Open Viewer";
}

// Centres the button on the cursor but holds its edges within the plot. In a plot from 120 to 760,
// a title width of 123 gives a half width of 80, so a cursor at 750 puts the centre at 680. If the
// button is wider than the plot, the outer minimum wins: its right edge stays on the plot's and
// its left edge runs over.
double openViewerCentreX(double width, double time, double titleWidth,
                         const RecordingOverviewAnalysis& analysis,
                         const figures::RecordingOverviewPanelMetrics& metrics) {
    const Rect P = headerPlotRect(width, 1, metrics);
    const auto& p = analysis.parameters;
    const double x = p.duration > 0 ? P.minX() + P.width * (time - p.startTime) / p.duration : P.minX();
    const double half = (titleWidth + 37) / 2;
    return std::min(P.maxX() - half, std::max(x, P.minX() + half));
}

}  // namespace nevo::analysispages::overview
