#pragma once

// The spectrogram figure: a title, the research-only disclaimer and five caption lines, then per
// analysed channel a titled heat map (time left to right, frequency bottom to top) with its
// frequency labels, time axis and a colour bar of the dB range.

#include <string>
#include <vector>

#include "figures/Surface.h"
#include "model/analysis/SpectrogramRecords.h"

namespace nevo::ResearchExportEngine {

// Points, origin at the top left.
struct SpectrogramFigureGeometry {
    double width = 1400;
    double firstPanelTop = 194;
    double panelHeight = 260;
    double panelGap = 34;
    double panelTitleHeight = 22;
    double leftMargin = 90;
    double rightMargin = 90;
    double bottomMargin = 28;

    // The page height for `channelCount` panels (at least one panel's room).
    double height(std::size_t channelCount) const;
};

// "Fp1 | fs 256 Hz | uV²/Hz | segment 512 | nominal hop 256 | actual hop 256 (1 s) | gap 0 | cap
// not applied".
std::string spectrogramChannelSummary(const SpectrogramChannelMetadata& metadata,
                                      const SpectrogramChannelResult& result);
// The summary with the metadata, else the bare channel label.
std::string spectrogramPanelTitle(const SpectrogramChannelResult& result,
                                  const SpectrogramChannelMetadata* metadata);
// The five caption lines under the disclaimer.
std::vector<std::string> spectrogramFigureCaptionLines(const SpectrogramAnalysis& analysis);
// The colour of a level in 0 ... 1 on the figure's five-stop ramp (clamped; not a number gives
// the top stop).
figures::Colour spectrogramColour(double level);
// One cell per time bin and frequency, coloured by its place between the result's minDB and
// maxDB; nothing without times or frequencies.
void drawSpectrogramHeatmap(figures::Surface& surface, const SpectrogramChannelResult& result,
                            const figures::Rect& rect);

// The whole page into `target`; results are paired with channel metadata by position.
void drawSpectrogramFigure(figures::Surface& surface, const std::string& recordingLabel,
                           const SpectrogramFigureGeometry& geometry, const SpectrogramAnalysis& analysis,
                           const figures::Rect& target);

}  // namespace nevo::ResearchExportEngine
