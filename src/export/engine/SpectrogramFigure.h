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

// The whole page into `target`; results are paired with channel metadata by position. The texts,
// colours and heat maps come from SpectrogramFigureTexts.h.
void drawSpectrogramFigure(figures::Surface& surface, const std::string& recordingLabel,
                           const SpectrogramFigureGeometry& geometry, const SpectrogramAnalysis& analysis,
                           const figures::Rect& target);

}  // namespace nevo::ResearchExportEngine
