#pragma once

// The data panels of the per-analysis figure exports. Each routine draws a framed background
// into the rectangle it is given, then the data or a one-line explanation of why there is none;
// none of them fails: missing, empty or non-finite data only changes what is drawn.

#include <vector>

#include "figures/Surface.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/analysis/TimeDomainRecords.h"
#include "model/preprocessing/PreprocessingRun.h"

namespace nevo::ResearchExportEngine {

// The secondary background filled and the separator stroked around it.
void drawPanelFrame(figures::Surface& surface, const figures::Rect& rect);
// A sentence in the rectangle inset by 24, size 14, secondary label colour.
void drawEmptyPanelMessage(figures::Surface& surface, const figures::Rect& rect, std::string_view message);

// One bar of RMS amplitude per channel slot, its label under it, the largest value and 0 beside
// the axis.
void drawRMSBarChart(figures::Surface& surface, const std::vector<TimeDomainChannelMetrics>& metrics,
                     const figures::Rect& rect);
// log10 PSD and fitted aperiodic line per channel against log10 frequency, with a legend.
void drawAperiodicFitPlot(figures::Surface& surface, const std::vector<AperiodicChannelResult>& results,
                          const figures::Rect& rect);
// The fit residual per channel and its first three residual peaks.
void drawAperiodicResidualPlot(figures::Surface& surface, const std::vector<AperiodicChannelResult>& results,
                               const figures::Rect& rect);
// The stored before/after trace preview of an older saved run (its first paired channel).
void drawLegacyPreprocessingPreview(figures::Surface& surface, const PreprocessingRun& run,
                                    const figures::Rect& rect);

}  // namespace nevo::ResearchExportEngine
