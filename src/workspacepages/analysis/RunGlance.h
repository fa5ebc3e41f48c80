#pragma once

// The glance of a saved result: which picture a snapshot has (a spectrum's first four curves,
// the first channel's spectrogram, the first channel's alpha band trend), its header title and
// note, the channels of the spectrum's legend, and the figure of the spectrogram and trend
// glances (drawn by the screen's painted chart item off the GUI thread).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figures/SpectrogramHeatmap.h"
#include "figures/TimelineCharts.h"
#include "model/research/CompletedAnalysisSnapshot.h"

namespace nevo::workspacepages {

enum class GlanceKind { none, spectrum, spectrogram, timeline };

struct RunGlance {
    GlanceKind kind = GlanceKind::none;
    std::string title;  // "PSD Curve", "Spectrogram", "Alpha Band Power"
    std::string note;   // "saved result", "first 4 of 12 channels", "Fz, first of 19 channels"
    std::vector<std::size_t> channels;  // the channel results drawn, in stored order
    std::vector<std::string> legend;    // the spectrum's labels, one per drawn curve
    bool operator==(const RunGlance&) const = default;
};

// True for a spectrum, spectrogram or timeline with at least one channel result.
bool snapshotHasChannelResults(const CompletedAnalysisSnapshot& snapshot);
// The glance of a snapshot; kind none shows nothing.
RunGlance runGlance(const CompletedAnalysisSnapshot& snapshot);

// The spectrogram glance's height, in points.
inline constexpr double kGlanceSpectrogramHeight = 150;

// The figure of a spectrogram glance (the first channel's heat map, 150 points high) or of a
// timeline glance (the whole result's alpha band in absolute power on the recording's clock);
// none for every other glance. A figure draws nothing below its sizes' minimum and never throws.
struct GlanceFigure {
    std::optional<figures::SpectrogramHeatmapFigure> spectrogram;
    std::optional<figures::BandPowerTrendChart> trend;

    bool isEmpty() const { return !spectrogram && !trend; }
    double height(figures::Surface& surface, double width) const;
    void draw(figures::Surface& surface, double width, bool dark) const;
};
GlanceFigure glanceFigure(const CompletedAnalysisSnapshot& snapshot);

}  // namespace nevo::workspacepages
