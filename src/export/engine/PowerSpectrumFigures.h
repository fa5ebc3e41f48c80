#pragma once

// The two figures of a power spectral analysis: the PSD plot page (titles, parameter block, one
// log10 spectrum curve per channel, a legend line per channel) and the scalp topography (one
// head per band from delta to gamma, coloured by spherical-spline interpolation of each
// channel's absolute band power).

#include <optional>
#include <vector>

#include "electrodes/ScalpMapPicture.h"
#include "export/engine/AnalysisLinePlots.h"
#include "figures/Surface.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

inline constexpr double kPowerSpectrumFigureWidth = 1600;
inline constexpr double kPowerSpectrumFigureHeight = 980;
inline constexpr double kScalpTopographyFigureWidth = 1500;
inline constexpr double kScalpTopographyFigureHeight = 560;

// The PSD unit label of the analysis ("sample units²/Hz" without unit metadata).
std::string powerSpectrumUnitLabel(const PowerSpectrumAnalysis& analysis);
// The seven lines of the parameter block.
std::vector<std::string> powerSpectrumParameterLines(const PowerSpectrumAnalysis& analysis);
// "Fp1: peak 10.00 Hz, dominant band Alpha (40.0%)".
std::string powerSpectrumLegendLine(const PowerSpectrumChannelResult& result);

void drawPowerSpectrumFigure(figures::Surface& surface, const PowerSpectrumAnalysis& analysis,
                             const figures::Rect& canvas, double canvasWidth);
// The page's spectrum plot laid out once (for a page of `canvasWidth` points), and the page drawn
// with it: the same pixels, for a page drawn in bands of rows.
PSDPlotLayout powerSpectrumFigurePlotLayout(const PowerSpectrumAnalysis& analysis, double canvasWidth);
void drawPowerSpectrumFigure(figures::Surface& surface, const PowerSpectrumAnalysis& analysis,
                             const figures::Rect& canvas, double canvasWidth, const PSDPlotLayout& plot);

// One band's head map, alive only while the figure is made.
struct ScalpTopographyMap {
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::delta;
    std::vector<ScalpMapElectrode> electrodes;
    std::optional<figures::Image> image;  // absent without a range or a spline fit
    std::optional<ScalpMapRange> range;   // absent when no finite value was found
};

// The maps of delta to gamma (infraslow is never mapped): channels made by a montage or
// derivation are skipped, only valid absolute band powers count, and a band with fewer than
// three placed electrodes has no map.
std::vector<ScalpTopographyMap> scalpTopographyMaps(const Recording& recording,
                                                    const PowerSpectrumAnalysis& analysis);

void drawScalpTopographyFigure(figures::Surface& surface, const PowerSpectrumAnalysis& analysis,
                               const std::vector<ScalpTopographyMap>& maps, const figures::Rect& canvas,
                               double canvasWidth, double canvasHeight);

}  // namespace nevo::ResearchExportEngine
