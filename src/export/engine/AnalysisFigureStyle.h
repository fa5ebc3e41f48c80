#pragma once

// What every exported analysis figure draws with besides the light colours of ExportColours.h:
// the series colours, the pixel scale of the PNG files, and one-line texts set into a rectangle
// and cut at their tail.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The value axis of a panel: each round value between `lower` and `upper` (figures'
// roundTickValues) at the y `yOf` gives, as a faint line across the panel and its number in the
// 10-point font, right-aligned in the `gutter` points left of the panel.
void drawValueAxisTicks(figures::Surface& surface, const figures::Rect& panel, double lower, double upper,
                        const std::function<double(double)>& yOf, double gutter = 56);
// The argument axis of a panel: each round value's number under the panel, centred on the x
// `xOf` gives (a number that would stand past the panel's ends is left out).
void drawArgumentAxisTicks(figures::Surface& surface, const figures::Rect& panel, double lower, double upper,
                           const std::function<double(double)>& xOf);
// The series labels of a panel, each in its series' colour at its series' line (18 apart from
// `top`; an empty label leaves its line blank); with more series than `slots` lines, the last
// line reads "+ N more" for the series it leaves out.
void drawSeriesLabels(figures::Surface& surface, const std::vector<std::string>& labels, double x, double top,
                      double width, std::size_t slots = 12);

// The circle (four cubic arcs) around the centre.
figures::Path circlePath(double centreX, double centreY, double radius);

}  // namespace nevo::ResearchExportEngine
