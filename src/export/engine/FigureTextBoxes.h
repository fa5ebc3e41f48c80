#pragma once

// Texts of the exported analysis figures: one line drawn into its rectangle from the top left,
// cut at the tail with an ellipsis when it is wider than the rectangle.

#include <string>
#include <string_view>

#include "figures/Surface.h"

namespace nevo::ResearchExportEngine {

// The longest start of `text` (whole UTF-8 characters, line breaks read as spaces) that fits
// `width` with "…" after it, or the whole text when it fits as it is.
std::string tailTruncated(figures::Surface& surface, std::string_view text, double width,
                          const figures::Font& font);

// Draws tailTruncated(text) at the rectangle's top left.
void drawTextLine(figures::Surface& surface, std::string_view text, const figures::Rect& rect,
                  const figures::Font& font, const figures::Colour& colour);

}  // namespace nevo::ResearchExportEngine
