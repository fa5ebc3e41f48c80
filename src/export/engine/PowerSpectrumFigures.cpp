/*
 * Draws two pages on a figure surface from a finished power spectral analysis: a spectrum page
 * with parameter text, plot and channel legend, and a row of head maps, one per frequency band.
 * The spectrum page takes its text from the small string builders here and its curves from a plot
 * layout that can be made beforehand and passed in. The head maps come in two stages: the first
 * collects band powers by channel label, places the electrodes and fits a spline, and the second
 * draws the finished maps without going back to the channel results. Positions are fixed offsets
 * from the top left, with widths derived from the page width, so a change to one block's height
 * must be checked against the blocks below it.
 */
#include "export/engine/PowerSpectrumFigures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/Numbers.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "export/EDFWriteFormat.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/AnalysisLinePlots.h"
#include "export/engine/JsonExportRecords.h"

namespace nevo::ResearchExportEngine {

using figures::Colour;
using figures::Font;
using figures::FontWeight;
using figures::Path;
using figures::Rect;
using figures::StrokeStyle;
using colours = LightColours;

// Both the parameter block and the plot's axis title take the label from here, so the two cannot
// disagree on one page.
std::string powerSpectrumUnitLabel(const PowerSpectrumAnalysis& analysis) {
    const auto& unit = analysis.parameters.psdUnitMetadata;
    return unit ? unit->normalizedUnitLabel : PSDUnitMetadata::legacyFallback().normalizedUnitLabel;
}

namespace {}  // namespace

// Text fields come from the screened copy of the parameters, not from the analysis itself. The end
// of the window is computed, so a start of 10 and a duration of 30 read "10.00-40.00 s".
std::vector<std::string> powerSpectrumParameterLines(const PowerSpectrumAnalysis& analysis) {
    const PowerSpectrumAnalysisParameters p = screenedParameters(analysis.parameters);
    // False both when there is no unit metadata and when its source is something else; both cases
    // are then worded as fallback sample units.
    const bool edf =
        p.psdUnitMetadata && p.psdUnitMetadata->unitSource == PSDUnitSource::edfPhysicalDimension;
    return {
        "Channels: " + joinedTexts(p.selectedChannelLabels, ", "),
        "Window: " + numbers::fixed(p.startTime, 2) + "-" + numbers::fixed(p.startTime + p.duration, 2) +
            " s",
        "Sample rate: " + p.sampleRateSummary,
        "PSD units: " + powerSpectrumUnitLabel(analysis) + " (" +
            (edf ? "EDF physical dimension" : "fallback sample units") + ")",
        std::string(kPSDUnitExplanation),
        "Processing: " + p.montageReferenceState + "; " + p.filterDownsampleState,
        "Algorithm: " + std::string(toRaw(p.algorithm)) + "; segment: " + p.welchSegmentLengthSummary +
            "; overlap: " + p.overlapSummary + "; taper: " + p.windowTaperSummary +
            "; FFT: " + p.fftLengthSummary + "; resolution: " + p.frequencyResolutionSummary,
    };
}

// A channel without a peak still gets its line, with "Unavailable" in place of the frequency.
std::string powerSpectrumLegendLine(const PowerSpectrumChannelResult& result) {
    const std::string peak =
        result.peakFrequency ? numbers::fixed(*result.peakFrequency, 2) + " Hz" : "Unavailable";
    return result.channelLabel + ": peak " + peak + ", dominant band " + dominantBandSummary(result);
}

// The plot area runs from y 290 to 830, between the parameter block ending at 284 and the legend
// starting at 852. At a width of 1600 it spans x 90 to 1540.
PSDPlotLayout powerSpectrumFigurePlotLayout(const PowerSpectrumAnalysis& analysis, double W) {
    return psdPlotLayout(analysis.channelResults, {90, 290, W - 150, 540});
}

// Lays out the plot anew on each call. A caller that draws the same page several times should make
// the layout once and use the other overload.
void drawPowerSpectrumFigure(figures::Surface& s, const PowerSpectrumAnalysis& analysis, const Rect& canvas,
                             double W) {
    drawPowerSpectrumFigure(s, analysis, canvas, W, powerSpectrumFigurePlotLayout(analysis, W));
}

// `plot` must come from the same analysis and the same W: the texts are placed from W here, while
// the curves keep the geometry they were laid out with.
void drawPowerSpectrumFigure(figures::Surface& s, const PowerSpectrumAnalysis& analysis, const Rect& canvas,
                             double W, const PSDPlotLayout& plot) {
    s.fillRect(canvas, colours::systemBackground);
    drawTextInRect(s, "Research Power Spectrum", {28, 24, W - 56, 30}, Font{22, FontWeight::bold},
                   colours::label);
    drawTextInRect(s, "Anonymised ID: " + analysis.anonymizedRecordingId, {28, 58, W - 56, 22}, Font{13},
                   colours::secondaryLabel);
    drawTextInRect(s, analysis.disclaimer, {28, 82, W - 56, 42}, Font{12}, colours::secondaryLabel);
    drawTextInRect(s, kInfraslowPowerWarning, {28, 122, W - 56, 22}, Font{12}, colours::secondaryLabel);
    drawTextInRect(s, joinedTexts(powerSpectrumParameterLines(analysis), "\n"), {28, 150, W - 56, 134},
                   Font{12}, colours::secondaryLabel);
    drawPSDPlot(s, plot, "log10 PSD (" + powerSpectrumUnitLabel(analysis) + ")");
    // The first eight channels' lines in two columns of four: eight lines 24 apart from 852 would
    // end below the canvas.
    const std::size_t lines = std::min<std::size_t>(analysis.channelResults.size(), 8);
    // The integer division i / 4 picks the column and i % 4 the row. At W = 1600 a column is 772
    // wide, so channel index 5 lands at x 800, y 876, and the last row ends at 946 on a 980 point
    // page.
    const double column = (W - 56) / 2;
    for (std::size_t i = 0; i < lines; ++i)
        drawTextInRect(s, powerSpectrumLegendLine(analysis.channelResults[i]),
                       {28 + column * static_cast<double>(i / 4), 852 + 24 * static_cast<double>(i % 4),
                        column - 12, 22},
                       Font{12}, colours::label);
}

std::vector<ScalpTopographyMap> scalpTopographyMaps(const Recording& recording,
                                                    const PowerSpectrumAnalysis& analysis) {
    std::vector<ScalpTopographyMap> maps;
    for (const PowerSpectrumFrequencyBand band :
         {PowerSpectrumFrequencyBand::delta, PowerSpectrumFrequencyBand::theta,
          PowerSpectrumFrequencyBand::alpha, PowerSpectrumFrequencyBand::beta,
          PowerSpectrumFrequencyBand::gamma}) {
        // Keyed by label so that a position can be matched back to its power further down. If two
        // channels share a label, the later one with a valid power replaces the earlier.
        std::map<std::string, double> valueByLabel;  // sorted by label text
        for (const PowerSpectrumChannelResult& result : analysis.channelResults) {
            if (result.derivedChannelID) continue;
            const auto power = std::find_if(result.bandPowers.begin(), result.bandPowers.end(),
                                            [&](const PowerSpectrumBandPower& p) { return p.band == band; });
            if (power == result.bandPowers.end()) continue;
            // A power without a validity record counts as not valid, the same as one marked
            // invalid, so the channel is left out of this band but may still appear in others.
            if (power->validity && power->validity->isValid())
                valueByLabel[result.channelLabel] = power->absolutePower;
        }
        std::vector<std::string> labels;
        for (const auto& [label, value] : valueByLabel) labels.push_back(label);
        const std::vector<ScalpMapElectrode> placed = scalpPositions(labels, recording.electrodeLayout);
        // Tested on the placed electrodes, not on the labels: five valid channels of which two
        // have a known position still give no map for this band.
        if (placed.size() < 3) continue;

        ScalpTopographyMap map;
        map.band = band;
        map.electrodes = placed;
        std::vector<ScalpSphericalLayout::Point> points;
        std::vector<double> values;
        for (const ScalpMapElectrode& electrode : placed) {
            const auto found = valueByLabel.find(electrode.label);
            // Points and values must stay parallel, as the spline fit pairs them by index. An
            // electrode whose label has no power is therefore skipped in both lists.
            if (found == valueByLabel.end()) continue;
            points.push_back(electrode.point);
            values.push_back(found->second);
        }
        map.range = ScalpMapRange::power(values);
        // Without a range or a fit the image stays empty, but the map is still added, so the
        // figure shows the head outline and electrodes without colour.
        if (map.range) {
            if (const auto spline = ScalpSphericalLayout::fitSpline(points, values)) {
                const auto grid = ScalpSphericalLayout::interpolateGrid(120, spline->positions,
                                                                        spline->weights, spline->constant);
                map.image = ScalpMapPicture::render(grid, *map.range, ScalpMapColourScale::power);
            }
        }
        maps.push_back(std::move(map));
    }
    return maps;
}

void drawScalpTopographyFigure(figures::Surface& s, const PowerSpectrumAnalysis& analysis,
                               const std::vector<ScalpTopographyMap>& maps, const Rect& canvas, double W,
                               double H) {
    s.fillRect(canvas, Colour::white());
    drawTextInRect(s, "Scalp Topography | absolute band power", {28, 24, W - 56, 30},
                   Font{22, FontWeight::bold}, colours::label);
    const PowerSpectrumAnalysisParameters& p = analysis.parameters;
    // Guards front() against an empty list; the page then states 0 channels and the loop below
    // draws no head.
    const std::size_t count = maps.empty() ? 0 : maps.front().electrodes.size();
    drawTextInRect(s,
                   "Anonymised ID: " + analysis.anonymizedRecordingId + " | " +
                       numbers::fixed(p.startTime, 2) + " to " + numbers::fixed(p.startTime + p.duration, 2) +
                       " s | " + numbers::integer(static_cast<std::int64_t>(count)) +
                       " channels | spherical spline (Perrin and others, 1989)",
                   {28, 58, W - 56, 22}, Font{13}, colours::secondaryLabel);

    // May be zero, but the division by n happens inside the loop, which does not run for an empty
    // list.
    const double n = static_cast<double>(maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const ScalpTopographyMap& map = maps[i];
        const double J = (W - 56) / n;
        const double x0 = 28 + J * static_cast<double>(i);
        const double c = x0 + J / 2;
        // The radius follows the column width up to a cap of 110. With five maps on a 1500 wide
        // page J is 288.8 and R about 104; with four, J is 361 and 0.36 * J would be about 130, so
        // the cap applies.
        const double R = std::min(0.36 * J, 110.0);
        const double top = 110;
        const double centreY = top + R;
        const Path head = circlePath(c, centreY, R);
        if (map.image) {
            // The picture is square, so it is clipped to the head circle. The restore must come
            // before the nose and the texts, which lie outside that circle and would otherwise be
            // cut off.
            s.save();
            s.clip(head);
            s.drawImage(*map.image, {c - R, top, 2 * R, 2 * R}, true);
            s.restore();
        }
        const StrokeStyle outline{1.3};
        s.stroke(head, colours::systemGray, outline);
        Path nose;
        nose.moveTo({c - 0.08 * R, top + 1}).lineTo({c, top - 0.1 * R}).lineTo({c + 0.08 * R, top + 1});
        s.stroke(nose, colours::systemGray, outline);
        for (const ScalpMapElectrode& electrode : map.electrodes) {
            const auto& pt = electrode.point;
            // Rounding can push z slightly past 1, where acos gives NaN, hence the clamp. The
            // angle from the top of the head becomes the distance from the centre: 0 degrees is
            // the middle, 45 is halfway out and 90 is on the outline.
            const double polar = std::acos(std::clamp(pt.z, -1.0, 1.0)) * 180 / M_PI;
            double azimuth = std::atan2(pt.y, pt.x) * 180 / M_PI;
            if (azimuth < 0) azimuth += 360;
            // On the vertical axis there is no direction to speak of, so rounding noise in x and y
            // is not allowed to choose one.
            if (std::abs(pt.x) <= 1e-12 && std::abs(pt.y) <= 1e-12) azimuth = 0;
            const double r = polar / 90;
            const double a = azimuth * M_PI / 180;
            // The sine is subtracted because y grows downwards on the page. The point (0, 1, 0)
            // has polar angle 90 and azimuth 90, so it lands at the top of the circle under the
            // nose; (1, 0, 0) lands at the right edge.
            s.fill(circlePath(c + R * r * std::cos(a), top + R - R * r * std::sin(a), 1.8),
                   Colour::black().withAlpha(0.55));
        }
        const double bottom = top + 2 * R;
        const PowerSpectrumFrequencyBandInfo& info = bandInfo(map.band);
        drawTextInRect(s,
                       std::string(info.title) + " " + compactDecimal(info.lowerHz) + " to " +
                           compactDecimal(info.upperHz) + " Hz",
                       {x0, bottom + 14, J, 20}, Font{14, FontWeight::medium}, colours::label,
                       TextAlignment::centre);
        // A map without a range has no scale to explain, so it keeps its band title but gets
        // neither colour bar nor numbers.
        if (map.range) {
            const Rect bar{x0 + 0.12 * J, bottom + 42, 0.76 * J, 8};
            std::vector<figures::Surface::GradientStop> stops;
            // Samples the colour scale at 21 stops from 0 to 1, so the bar follows the same scale
            // as the picture. Counting in whole steps avoids the error that repeated adding of
            // 0.05 would build up.
            for (int k = 0; k <= 20; ++k) {
                const double fraction = k * 0.05;
                stops.push_back(
                    {fraction, scalpMapColour(ScalpMapColourScale::power, fraction).withAlpha(1)});
            }
            s.fillLinearGradient(Path().addRoundedRect(bar, 4), {bar.minX(), bar.midY()},
                                 {bar.maxX(), bar.midY()}, stops);
            const Font digits{11, FontWeight::regular, true};
            // The two numbers share the strip under the bar, half each: the lower limit at the
            // left end, the upper limit right-aligned at the other end and carrying the unit for
            // both.
            drawTextInRect(s, scalpScaleText(map.range->lower),
                           {bar.minX(), bar.maxY() + 4, bar.width / 2, 16}, digits, colours::secondaryLabel);
            drawTextInRect(s, scalpScaleText(map.range->upper) + " \xC2\xB5V\xC2\xB2",
                           {bar.midX(), bar.maxY() + 4, bar.width / 2, 16}, digits, colours::secondaryLabel,
                           TextAlignment::right);
        }
    }
    // The closing lines are placed from the bottom edge. On a 560 high page they start at 490,
    // while the scale numbers end at 400 at the latest, since R is capped.
    drawTextInRect(s,
                   "Each map: the band power of each channel over the range, from this handoff's spectrum "
                   "(analysis/analysis-results.json), on a logarithmic colour scale of its own.",
                   {28, H - 70, W - 56, 20}, Font{12}, colours::secondaryLabel);
    drawTextInRect(s, "For research signal inspection only; see disclaimer.txt.", {28, H - 48, W - 56, 20},
                   Font{12}, colours::secondaryLabel);
}

}  // namespace nevo::ResearchExportEngine
