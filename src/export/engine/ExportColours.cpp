/*
 * Gives each plotted position its colour from a fixed table, repeating it past the end.
 */
#include "export/engine/ExportColours.h"

#include <array>

namespace nevo::ResearchExportEngine {

figures::Colour channelColor(std::size_t position) {
    static constexpr std::array<figures::Colour, 8> palette{
        LightColours::systemBlue,   LightColours::systemOrange, LightColours::systemGreen,
        LightColours::systemPurple, LightColours::systemRed,    LightColours::systemTeal,
        LightColours::systemIndigo, LightColours::brown};
    // Position 8 is blue again and 10 is green.
    return palette[position % palette.size()];
}

}  // namespace nevo::ResearchExportEngine
