#pragma once

// What the exported spectrogram figure says and how its power becomes colour: the five caption
// lines, the heading of a channel panel, the colour map and the heat map of one channel (time
// left to right, frequency bottom to top).

#include <optional>
#include <string>
#include <vector>

#include "figures/SpectrogramHeatmap.h"
#include "figures/Surface.h"
#include "model/analysis/SpectrogramRecords.h"

namespace nevo::ResearchExportEngine {

// "Window: …", "Sample rate: …", "Segment: …", the time-bin sampling note and the colour note.
std::vector<std::string> spectrogramCaptionLines(const SpectrogramAnalysis& analysis);

// "<label> | fs <rate> Hz | <unit> | segment <n> | nominal hop <n> | actual hop <n> (<s> s) | gap <n> |
// <cap>".
std::string spectrogramSamplingNote(const SpectrogramChannelMetadata& metadata,
                                    const SpectrogramChannelResult& result);
// The sampling note with metadata, else the channel's label.
std::string spectrogramChannelHeading(const SpectrogramChannelResult& result,
                                      const std::optional<SpectrogramChannelMetadata>& metadata);

// The opaque colour of a normalised value on the five-stop map; values are clamped to 0 … 1 and a
// NaN takes the top stop's colour. The one map of every spectrogram picture, on screen and in files.
using figures::spectrogramColor;

// Fills one cell per time bin and frequency of the result into `rect`, each reaching half a
// point into its right and upper neighbours; nothing without time or frequency bins.
void drawSpectrogramHeatMap(figures::Surface& surface, const SpectrogramChannelResult& result,
                            const figures::Rect& rect);

}  // namespace nevo::ResearchExportEngine
