#pragma once

// The workspace electrode map's head figure as five draw lists, one per layer (head with its thin
// lines, selected lines, electrodes, filled electrodes, bad marks), so that a host paints each
// layer on its own surface and cross-fades only the layers whose identity changed. Every command
// is in figure points with colours already resolved for one appearance; text is measured by the
// host's font through the injected measurer.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "electrodes/ElectrodeMapFigure.h"
#include "electrodes/ElectrodeMapStyle.h"
#include "figures/Surface.h"

namespace nevo {

enum class ElectrodeMapLayer { head, selectedLines, electrodes, filledElectrodes, badMarks };

enum class CanvasFontWeight { regular, medium, semibold, bold };

struct CanvasCommand {
    enum class Kind {
        ellipse,  // rect: fill and/or stroke
        path,  // points: moveTo, then lineTo or quadTo (control, end) as `quads` says; closed when `closed`
        line,  // from points[0] to points[1]
        text,  // centred at points[0]
        headImage,    // the scalp picture in rect, clipped to the ellipse of rect
        beginShadow,  // the commands up to endShadow share one drop shadow
        endShadow,
        roundedRect  // rect with corner radius `radius`, filled
    };
    Kind kind = Kind::ellipse;
    FigureRect rect;
    std::vector<HeadPoint> points;
    std::vector<bool> quads;  // per segment after the first point: true for a quadratic (two points)
    bool closed = false;
    std::optional<figures::Colour> fill;
    std::optional<figures::Colour> stroke;
    double lineWidth = 1;
    std::vector<double> dash;
    bool roundCap = false;
    double radius = 0;
    std::string text;
    double fontSize = 0;
    CanvasFontWeight weight = CanvasFontWeight::regular;
    // beginShadow
    figures::Colour shadow;
    double shadowRadius = 0;
    double shadowY = 0;

    bool operator==(const CanvasCommand&) const = default;
};

// The colours a host resolves for the appearance in effect: the accent (and what is written on
// it) and the platform's background behind not-shown electrodes.
struct ElectrodeMapCanvasColours {
    bool dark = false;
    figures::Colour accent{0, 122 / 255.0, 1, 1};
    figures::Colour accentText{0x15 / 255.0, 0x52 / 255.0, 0xC9 / 255.0,
                               1};                                // dots-mode labels of filled electrodes
    figures::Colour accentForeground = figures::Colour::white();  // names on filled discs
    figures::Colour systemBackground = figures::Colour::black();  // not-shown fill in dark
};

struct ElectrodeMapCanvasInput {
    const ElectrodeMap* map = nullptr;
    ElectrodeMapFigureGeometry geometry;
    const ElectrodeMapFigurePoints* points = nullptr;
    ElectrodeMapDensity density;
    std::map<std::string, HeadPoint> labelCenters;
    std::set<std::string> highlightedRowIDs;
    std::set<std::string> filledElectrodeIDs;
    bool showsRegions = false;
    std::set<std::string> badElectrodeIDs;
    std::set<std::string> suggestedElectrodeIDs;
    std::map<std::string, DynamicColour> measureFills;
    bool hasFillImage = false;
};

using CanvasTextMeasurer =
    std::function<LabelSize(const std::string& text, double size, CanvasFontWeight weight)>;

std::vector<CanvasCommand> electrodeMapLayerCommands(ElectrodeMapLayer layer,
                                                     const ElectrodeMapCanvasInput& input,
                                                     const ElectrodeMapCanvasColours& colours,
                                                     const CanvasTextMeasurer& measure);

// The identity of the fading layers: "lines#", "electrodes#true#", "filled#" before the layer key;
// the head and bad-mark layers have none.
std::optional<std::string> electrodeMapLayerIdentity(ElectrodeMapLayer layer, const std::string& layerKey,
                                                     bool showsRegions);

}  // namespace nevo
