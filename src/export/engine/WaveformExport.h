#pragma once

// The waveform PNG of an exported viewer window (1600 points wide: a title, the disclaimer, seven
// lines saying what is shown and how, one labelled row per trace over a dashed time grid, the
// window's annotation marks), the drawing routines it is made of, and small figure operations other
// figure writers share: the light-appearance wrapper and the panel line path of the preprocessing
// figures (the figure time axis and the extent of centred bins are in figures/FigureAxes.h).
//
// Export figures always draw with the light semantic colours (ExportColours.h), so
// renderInLightAppearance only runs the drawing: nothing here reads the device's appearance.

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "analysis/PreviewPairing.h"
#include "export/engine/ResearchExportArtifact.h"
#include "figures/FigureAxes.h"
#include "figures/Surface.h"
#include "figures/WaveformFigure.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"

namespace nevo {

namespace ResearchExportEngine {

struct WaveformFigureLayout {
    double canvasWidth = 1600;
    double labelColumnWidth = 220;
    double firstRowTop = 244;
    double rowHeight = 96;
    double bottomMargin = 24;
    double minimumHeight = 420;

    double canvasHeight(std::size_t traceCount) const;
};

// Runs the drawing. Export figures are drawn with the light colours whatever the appearance.
void renderInLightAppearance(const std::function<void(figures::Surface&)>& draw, figures::Surface& surface);

// The seven lines of the information block.
std::vector<std::string> waveformInformationLines(const Recording& recording,
                                                  const ExportWindowContext& context);
// The two or three lines of a row's label block.
std::string waveformRowLabel(const SignalTrace& trace, const ExportWindowContext& context);

// The paths of the rows' traces (tracePath of each trace in its row), each made once, when first
// asked for, for every band of a page drawn in bands: shared by the threads that draw them.
class WaveformTracePaths {
public:
    WaveformTracePaths(const ExportWindowContext& context, const WaveformFigureLayout& layout);
    const figures::Path& path(std::size_t trace) const;

private:
    const ExportWindowContext& context_;
    const WaveformFigureLayout layout_;
    mutable std::vector<std::once_flag> made_;
    mutable std::vector<figures::Path> paths_;
};

// With `paths`, the traces' paths are taken from it.
void drawWaveformFigure(figures::Surface& surface, const Recording& recording,
                        const ExportWindowContext& context, const WaveformFigureLayout& layout = {},
                        const WaveformTracePaths* paths = nullptr);
// Marks of the overlays over `plot`: bands for durations, dashed onset lines, the first 8 labelled.
void drawAnnotationOverlays(figures::Surface& surface, const std::vector<WaveformAnnotationOverlay>& overlays,
                            const figures::Rect& plot, double windowStart, double windowDuration);
// Dashed vertical lines at the ticks of the window.
void drawTimeGrid(figures::Surface& surface, const figures::Rect& row, double windowStart,
                  double windowDuration);
// The trace in its row under the half-open viewport; `polarity` flips the drawing only.
void drawTrace(figures::Surface& surface, const SignalTrace& trace, const ExportWindowContext& context,
               const figures::Rect& row);
// The path drawTrace strokes: through every visible sample while the window holds fewer samples
// than the row has pixel columns (two per point), else through each column's first, lowest, highest
// and last value, so its size follows the figure's width and no spike is lost.
figures::Path tracePath(const SignalTrace& trace, const ExportWindowContext& context,
                        const figures::Rect& row);
void drawCentreLine(figures::Surface& surface, const figures::Rect& row);
// How far a row's trace may run into its neighbours, as on screen: one row, at most 80 points.
double waveformRowOverflow(double rowHeight);
// The tick times of the window as labels under the frame of `plot` (the last row), centred on
// their ticks.
void drawTimeLabels(figures::Surface& surface, const figures::Rect& plot, double windowStart,
                    double windowDuration);

// The tick step (s) and the offsets from the window start of the grid's ticks.
std::pair<double, std::vector<double>> timeAxisTickOffsets(double windowStart, double windowDuration);

// The points mapped into the rectangle (x from xLower..xUpper, y from yLower..yUpper, up).
figures::Path panelLinePath(const std::vector<PreprocessingFigureContract::Point>& points,
                            const PreprocessingFigureContract::Panel& panel, const figures::Rect& rect);
inline constexpr double panelLineWidth = 1.4;

// The printable figure of the window through the waveform figure exporter: title the analysis
// label and the window's clock times, the figure note as its footer, "EEG Nevoscan" as the brand.
// The PDF bytes; none when no PDF can be made.
figures::WaveformFigureExporter printableWaveformExporter(const Recording& recording,
                                                          const ExportWindowContext& context);
std::string printableWaveformFigure(const Recording& recording, const ExportWindowContext& context);

// The PNG bytes at the renderer's scale; none when no PNG can be made.
std::optional<std::string> waveformPNGData(const Recording& recording, const ExportWindowContext& context);
// "waveform-window" / "png" / "Current Waveform PNG". A PNG that cannot be made is
// ImportError::signalReadFailed; a failed write passes the file layer's error on.
ResearchExportArtifact exportWaveformPNG(const Recording& recording, const ExportWindowContext& context);

}  // namespace ResearchExportEngine

}  // namespace nevo
