#pragma once

// The two figures of an aperiodic result on screen: each channel's log PSD against log frequency
// with its fitted background, and each channel's residual with its first residual peaks. Both draw
// only what the result stored, in a framed plot area, with the empty-figure message when there is
// nothing to draw. Also the kit's plot frame, figure message and the line colour cycle of channel
// lines, which other figures share.

#include <cstddef>
#include <string_view>

#include "figures/FigureKit.h"
#include "figures/Surface.h"
#include "model/analysis/AperiodicRecords.h"

namespace nevo::figures {

// Blue, orange, teal, purple, green, red, indigo, pink: channel i takes entry i mod 8.
const DynamicColour& figureLineColour(std::size_t index);

// A rectangle filled and outlined one point wide: the frame the export figures and the plot areas
// share.
void drawFramedRect(Surface& surface, const Rect& rect, const Colour& fill, const Colour& outline);
// The plot area's frame: inside the workspace panels an outline (0xECEEF2 / white at 0.08), elsewhere
// the secondary system background with a faint secondary outline.
void drawPlotFrame(Surface& surface, const Rect& rect, bool usesWorkspacePanels, bool dark);
// The empty-state text of a figure canvas: one line centred on the rectangle, 11.5 pt in the
// workspace panels, the caption size elsewhere, in the secondary colour.
void drawFigureMessage(Surface& surface, std::string_view text, const Rect& rect, bool usesWorkspacePanels,
                       bool dark);

// log10 of a frequency, 1e-9 standing in for any frequency at or below it.
double logFrequency(double hz);

struct AperiodicFitChart {
    AperiodicSpectralSlopeAnalysis analysis;
    double canvasHeight = 240;
    bool usesWorkspacePanels = true;

    double height(Surface&, double) const { return canvasHeight; }
    void draw(Surface& surface, double width, bool dark) const;
};

struct AperiodicResidualChart {
    static constexpr std::size_t kShownPeaks = 4;

    AperiodicSpectralSlopeAnalysis analysis;
    double canvasHeight = 180;
    bool usesWorkspacePanels = true;

    double height(Surface&, double) const { return canvasHeight; }
    void draw(Surface& surface, double width, bool dark) const;
};

inline constexpr std::string_view kNoFitPoints = "No fit points";
inline constexpr std::string_view kNoResiduals = "No residuals";

}  // namespace nevo::figures
