#pragma once

// The heat map of one spectrogram channel as the analysis pages show it: the colour map of
// normalised power, the cells (time left to right, the first frequency at the bottom, each cell
// reaching 0.75 points into its right and upper neighbours so no seam shows) with faint grid lines
// on the interior frequency ticks, on a black ground, with the frequency gutter at its right and the
// time strip below; and the time unit its axis summary names.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "figures/FigureAxes.h"
#include "figures/Surface.h"
#include "model/analysis/SpectrogramRecords.h"

namespace nevo::figures {

// The opaque colour of a normalised value on the five-stop map from dark violet through blue and
// green to yellow; values are clamped to 0 … 1 and a NaN takes the top stop's colour.
Colour spectrogramColor(double value);

// How far a cell reaches into its right and upper neighbours.
inline constexpr double kSpectrogramCellOverlap = 0.75;

// The cells and grid lines of `result` inside `plot`: one cell per time bin and frequency that
// both the column of powerDB and the frequencies hold (a short column or a missing one draws what
// exists), coloured by (value - minDB) / max(maxDB - minDB, 1e-6), each reaching 0.75 points into
// its right and upper neighbours (drawn as one image of the cells, so its cost follows the pixels,
// not the cells). Nothing without times or frequencies. `cells`, when given, is the result's
// spectrogramCellImage, made beforehand.
void drawSpectrogramCells(Surface& surface, const SpectrogramChannelResult& result, const Rect& plot,
                          const Image* cells = nullptr);
// The cells as one image, a pixel per cell (time left to right, the first frequency at the bottom;
// a missing cell stays clear): what drawSpectrogramCells lays over the plot, the same at every size.
Image spectrogramCellImage(const SpectrogramChannelResult& result);
// The frequencies grid lines are drawn at: the interior ticks of the frequency axis for a plot of
// this height.
std::vector<double> spectrogramGridFrequencies(const SpectrogramChannelResult& result, double plotHeight);

// "s" for a bin extent shorter than 10 s, else "min:s" when it ends before 3600 s, else "h:min:s".
std::string spectrogramTimeUnit(const std::vector<double>& times);

struct SpectrogramHeatmapFigure {
    static constexpr double kHeight = 236;  // the whole figure: picture, 2 points, time strip
    static constexpr double kGutterWidth = 46;
    static constexpr double kAxisHeight = 16;
    static constexpr double kRowSpacing = 2;
    static constexpr double kPlotInset = 1;

    std::shared_ptr<const SpectrogramChannelResult> result;
    // The result's spectrogramCellImage when made beforehand (off the GUI thread); else each
    // drawing makes it.
    std::shared_ptr<const Image> cells = {};
    // The whole figure's height; a small picture (a saved run's glance) is lower.
    double figureHeight = kHeight;

    double pictureHeight() const { return std::max(0.0, figureHeight - kRowSpacing - kAxisHeight); }
    // The gutter's width: 46 points, or more when its widest label (the top one, with " Hz") needs
    // more, so no label is cut at the figure's edge.
    double gutterWidth(Surface& surface) const;
    // The drawing area and the plot inside it for a figure `width` wide beside a gutter that wide.
    Rect pictureRect(double width, double gutterWidth = kGutterWidth) const;
    Rect plotRect(double width, double gutterWidth = kGutterWidth) const;
    Rect plotRect(Surface& surface, double width) const { return plotRect(width, gutterWidth(surface)); }
    FigureTimeAxis timeAxis() const;
    FigureFrequencyGutter gutter() const;

    double height(Surface&, double) const { return figureHeight; }
    void draw(Surface& surface, double width, bool dark) const;
};

}  // namespace nevo::figures
