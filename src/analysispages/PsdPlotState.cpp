/*
 * Turns pointer gestures over a power spectrum into a visible frequency window, a selected band or
 * a single readout frequency. Pixel positions are converted with the plot figure's own geometry,
 * so a gesture and the drawing agree on where a frequency lies. Each gesture stores a base on its
 * first change and measures later changes against it; the matching end call must clear that base,
 * or the next gesture would start from an old one. The figure and the readout are derived from
 * this state on request.
 */
#include "analysispages/PsdPlotState.h"

#include <algorithm>
#include <cmath>

namespace nevo::analysispages {

using figures::FrequencyRange;

std::string_view psdInteractionModeTitle(PsdInteractionMode mode) {
    return mode == PsdInteractionMode::zoom ? "Zoom / Pan" : "Inspect";
}

// The bases of gestures in progress are left as they are, so a reset during a drag does not end
// that drag.
void PsdPlotState::reset() {
    visibleRange.reset();
    selection.reset();
    readoutFrequency.reset();
}

// Combines the stored zoom, which may be absent, with the upper limit of these results, so the
// same state can serve results with different limits.
FrequencyRange PsdPlotState::effectiveRange(const std::vector<PowerSpectrumChannelResult>& results) const {
    return figures::effectiveFrequencyRange(visibleRange, figures::psdUpperFrequencyLimit(results));
}

figures::PowerSpectrumPlotFigure PsdPlotState::figure(const Curves& results, bool usesWorkspacePanels) const {
    figures::PowerSpectrumPlotFigure figure;
    figure.results = results;
    // Reads the curves back through the figure, so the results must be assigned before this line.
    figure.visible = effectiveRange(figure.curves());
    figure.selection = selection;
    figure.readoutFrequency = readoutFrequency;
    figure.usesWorkspacePanels = usesWorkspacePanels;
    return figure;
}

namespace {

// A figure without curves is enough here, because only the visible window and the panel layout are
// set for the conversion. The window must be the effective one, or the position would map to a
// frequency the plot does not show there.
double frequencyAt(const PsdPlotState& state, const std::vector<PowerSpectrumChannelResult>& results,
                   const PsdPlotState::Canvas& canvas, double x) {
    figures::PowerSpectrumPlotFigure geometry;
    geometry.visible = state.effectiveRange(results);
    geometry.usesWorkspacePanels = canvas.usesWorkspacePanels;
    return geometry.frequencyAt(x, canvas.width, canvas.height);
}

FrequencyRange ordered(double a, double b) {
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace

void PsdPlotState::inspectChanged(const std::vector<PowerSpectrumChannelResult>& results,
                                  const Canvas& canvas, double startX, double currentX) {
    // Kept from the first change on, so the band's fixed edge does not move with later events.
    if (!dragStartFrequency) dragStartFrequency = frequencyAt(*this, results, canvas, startX);
    const double f = frequencyAt(*this, results, canvas, currentX);
    // The comparison is strict: 8 points of movement still read a value, 8.5 select a band. Either
    // direction counts.
    if (std::fabs(currentX - startX) > kPsdDragSelectsPast) {
        selection = ordered(*dragStartFrequency, f);
        readoutFrequency.reset();
    } else {
        readoutFrequency = f;
    }
}

void PsdPlotState::inspectEnded(const std::vector<PowerSpectrumChannelResult>& results, const Canvas& canvas,
                                double startX, double endX) {
    const double f = frequencyAt(*this, results, canvas, endX);
    // An end without a preceding change has no start frequency and is treated as a tap. A release
    // within the threshold also drops any earlier selection, which would otherwise take precedence
    // in readout().
    if (!dragStartFrequency || std::fabs(endX - startX) <= kPsdDragSelectsPast) {
        readoutFrequency = f;
        selection.reset();
    } else {
        selection = ordered(f, *dragStartFrequency);
        readoutFrequency.reset();
    }
    dragStartFrequency.reset();
}

void PsdPlotState::pinchChanged(const std::vector<PowerSpectrumChannelResult>& results, double scale) {
    // The scale applies to the window at the start of the pinch, not to the last result.
    // Successive reports of 1.1 and 1.2 therefore end at 1.2, not at their product.
    if (!gestureBaseRange) gestureBaseRange = effectiveRange(results);
    visibleRange =
        figures::zoomedFrequencyRange(*gestureBaseRange, scale, figures::psdUpperFrequencyLimit(results));
}

void PsdPlotState::wheel(const std::vector<PowerSpectrumChannelResult>& results, double notches) {
    if (notches == 0 || !std::isfinite(notches)) return;
    // Notches multiply: two give 1.25 x 1.25 = 1.5625, and minus one gives 0.8, which zooms out.
    // Ending the pinch at once lets the next wheel turn start from the window just set.
    pinchChanged(results, std::pow(kPsdWheelNotchScale, notches));
    pinchEnded();
}

void PsdPlotState::panChanged(const std::vector<PowerSpectrumChannelResult>& results, const Canvas& canvas,
                              double translationX) {
    if (!panBaseRange) panBaseRange = effectiveRange(results);
    figures::PowerSpectrumPlotFigure geometry;
    geometry.usesWorkspacePanels = canvas.usesWorkspacePanels;
    const double plotWidth = geometry.plotArea(canvas.width, canvas.height).width;
    // The drag is measured as a share of the plot area, not the whole canvas, and a plot without
    // width does not move. With a 40 Hz window centred on 30 Hz, dragging 100 of 400 points right
    // gives 0.25 and a new centre of 20 Hz.
    const double fraction = plotWidth > 0 ? translationX / plotWidth : 0.0;
    const double width = panBaseRange->width();
    const double centre = panBaseRange->centre() - width * fraction;
    visibleRange = figures::centeredFrequencyRange(centre, width, figures::psdUpperFrequencyLimit(results));
}

std::optional<PsdPlotState::Readout> PsdPlotState::readout(
    const std::vector<PowerSpectrumChannelResult>& results) const {
    Readout out;
    if (selection) {
        out.isSelection = true;
        out.header = figures::selectionReadoutHeader(*selection);
        out.rows = figures::bandReadoutRows(results, selection->lower, selection->upper);
    } else if (readoutFrequency) {
        out.header = figures::tapReadoutHeader(*readoutFrequency);
        out.rows = figures::readoutRows(results, *readoutFrequency);
    } else {
        return std::nullopt;
    }
    // The lines come from the finished rows, so both lists have the same length and order.
    for (const auto& row : out.rows) out.lines.push_back(figures::readoutLineText(row, out.isSelection));
    return out;
}

}  // namespace nevo::analysispages
