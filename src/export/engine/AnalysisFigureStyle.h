#pragma once

// What every exported analysis figure draws with besides the light colours of ExportColours.h:
// the series colours, the pixel scale of the PNG files, and one-line texts set into a rectangle
// and cut at their tail.

#include <string>
#include <string_view>

#include "export/engine/ExportColours.h"
#include "figures/Surface.h"

namespace nevo::ResearchExportEngine {

// Pixels per point of the analysis figures' PNG files (a high-density display's scale).
inline constexpr double kAnalysisFigureScale = 2;

// The series colour of every exported analysis figure: the channel palette, by index modulo 8.
inline figures::Colour seriesColor(std::size_t index) {
    return channelColor(index);
}

enum class TextAlignment { natural, centre, right };

// `text` cut at its tail with "…" so it fits `width`; unchanged when it fits.
std::string truncatedToWidth(figures::Surface& surface, std::string_view text, double width,
                             const figures::Font& font);

// `text` as one line (line breaks read as spaces) cut at its tail, at the rectangle's top left;
// nothing for an empty text.
void drawTextLine(figures::Surface& surface, std::string_view text, const figures::Rect& rect,
                  const figures::Font& font, const figures::Colour& colour);

// Each line of `text` (split at line feeds) as one line cut at its tail, from the rectangle's top
// down; a line after the first that would end below the rectangle is left out, as a text box
// clips it.
void drawTextInRect(figures::Surface& surface, std::string_view text, const figures::Rect& rect,
                    const figures::Font& font, const figures::Colour& colour,
                    TextAlignment alignment = TextAlignment::natural);

// The circle (four cubic arcs) around the centre.
figures::Path circlePath(double centreX, double centreY, double radius);

}  // namespace nevo::ResearchExportEngine
