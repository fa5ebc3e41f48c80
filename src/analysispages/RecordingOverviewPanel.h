#pragma once

// What the on-screen Recording Overview panel draws and says, without Qt: a row's heat map with
// its time and gap labels, its frequency gutter, the header's colour bar, annotation band and axis
// row, the cursor line's position (one line over the whole panel, so placing it repaints no row),
// the Open Viewer button's title and place, a tap's time, and the accessibility texts of rows and
// header. Drawings are in points, y growing downwards; every function draws only what it is given.

#include <optional>
#include <string>
#include <vector>

#include "analysis/overview/RecordingOverviewPanelRows.h"
#include "figures/RecordingOverviewImages.h"
#include "figures/RecordingOverviewPlot.h"
#include "figures/Surface.h"
#include "model/analysis/RecordingOverviewRecords.h"

namespace nevo::analysispages::overview {

// The panel row sizes its metrics give.
RecordingOverviewPanelRowSizes panelRowSizes(const figures::RecordingOverviewPanelMetrics& metrics);

// The row's heat map over (0, 0, max(width, 1), row.height): the no-data colour, the image
// upright without interpolation, gap labels on summary rows, then the time labels in the
// `axisHeight` strip under it.
void drawPanelRowPlot(figures::Surface& surface, double width, const RecordingOverviewPanelRow& row,
                      const RecordingOverviewAnalysis& analysis,
                      const figures::RecordingOverviewPixels* pixels,
                      const figures::RecordingOverviewPanelMetrics& metrics,
                      const figures::RecordingOverviewPlotStyle& style);
// The frequency ticks right of a row of height `height` (labels only when the row shows them).
void drawPanelFrequencyGutter(figures::Surface& surface, double height, const RecordingOverviewPanelRow& row,
                              const RecordingOverviewAnalysis& analysis,
                              const figures::RecordingOverviewPlotStyle& style);

// The time of a tap at x on a plot cell `width` wide.
double panelTapTime(double x, double width, const RecordingOverviewAnalysis& analysis);

struct RowAccessibility {
    std::string label;
    std::string value;
    std::string hint;
};
RowAccessibility plotCellAccessibility(const RecordingOverviewPanelRow& row,
                                       const RecordingOverviewAnalysis& analysis, bool canPlace);
RowAccessibility nameCellAccessibility(const RecordingOverviewPanelRow& row);

// ---- the header ----

inline constexpr double kColourBarHeight = 34;
inline constexpr double kAnnotationBandHeight = 18;
inline constexpr double kAxisRowHeight = 24;

// The plot rectangle of a header canvas `width` x `height`, the rows' too.
figures::Rect headerPlotRect(double width, double height,
                             const figures::RecordingOverviewPanelMetrics& metrics);
void drawColourBar(figures::Surface& surface, double width, const RecordingOverviewAnalysis& analysis,
                   const figures::RecordingOverviewPanelMetrics& metrics, bool perRowScale,
                   const figures::RecordingOverviewPlotStyle& style);
std::string colourBarAccessibilityLabel(const RecordingOverviewAnalysis& analysis, bool perRowScale);
void drawAnnotationBand(figures::Surface& surface, double width, const RecordingOverviewAnalysis& analysis,
                        const std::vector<figures::RecordingOverviewMark>& marks,
                        const figures::RecordingOverviewPanelMetrics& metrics,
                        const figures::RecordingOverviewPlotStyle& style);
std::string annotationBandAccessibilityLabel(const std::vector<figures::RecordingOverviewMark>& marks);
// "Hz" over the rows' frequency gutters.
void drawAxisRow(figures::Surface& surface, double width,
                 const figures::RecordingOverviewPanelMetrics& metrics,
                 const figures::RecordingOverviewPlotStyle& style);

// The cursor's x on a canvas `width` wide; none when it lies more than half a point outside the
// plot.
std::optional<double> cursorX(double width, double time, const RecordingOverviewAnalysis& analysis,
                              const figures::RecordingOverviewPanelMetrics& metrics);
// "01:23  Open Viewer".
std::string openViewerTitle(double time);
// The button's centre: at the cursor, kept inside the plot (`titleWidth` measured in 12 pt semibold).
double openViewerCentreX(double width, double time, double titleWidth,
                         const RecordingOverviewAnalysis& analysis,
                         const figures::RecordingOverviewPanelMetrics& metrics);

}  // namespace nevo::analysispages::overview
