#pragma once

// The workspace electrode map's head figure as numbers: its frame height for a width, the
// geometry that scales the map's head-plane positions onto it, whether names fit in the discs or
// the discs become dots with labels beside them, where those labels go (measured by the host's
// font), the identity of its changing layers, and what a pointer or a tap reaches.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/EnumTable.h"
#include "electrodes/ElectrodeHeadDiagram.h"
#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeMapFocus.h"

namespace nevo {

enum class ElectrodeMapNames { tenTwenty, all, none };
NEVO_ENUM_TEXTS(ElectrodeMapNames, {ElectrodeMapNames::tenTwenty, "10-20"}, {ElectrodeMapNames::all, "All"},
                {ElectrodeMapNames::none, "None"});
inline constexpr auto kAllElectrodeMapNames = enums::allCases<ElectrodeMapNames>();

// The largest distance of an electrode from the centre, in head-plane units; 1 without electrodes.
double electrodeMapOuterRadius(const ElectrodeMap& map);

// The height the figure asks for at width w: max((w − 62) / 2.16, 40) × 2.16 + 43.
double electrodeMapFigureHeight(double width);
inline constexpr double kElectrodeMapFigureOpenWidth = 306;

struct ElectrodeMapFigureGeometry {
    double width = 0;
    double radius = 0;
    HeadPoint center;
    double scale = 1;

    bool operator==(const ElectrodeMapFigureGeometry&) const = default;

    static ElectrodeMapFigureGeometry make(const ElectrodeMap& map, double width);
    HeadPoint point(const ElectrodeMap::Electrode& electrode) const;
};

// The points of one layout pass: the first electrode of an id keeps its point.
struct ElectrodeMapFigurePoints {
    std::map<std::string, HeadPoint> byID;
    std::vector<std::string> order;  // unique ids in map order

    static ElectrodeMapFigurePoints make(const ElectrodeMap& map, const ElectrodeMapFigureGeometry& geometry);
    std::vector<HeadPoint> inOrder() const;
};

struct ElectrodeMapDensity {
    enum class Mode { named, dots };
    Mode mode = Mode::named;
    double diameter = 22;

    bool operator==(const ElectrodeMapDensity&) const = default;

    // Named discs when the smallest nearest-neighbour distance m is at least 20 (diameter m − 2
    // in 18 ... 22), else dots of 0.65 × the ⌊n / 10⌋-th smallest such distance (in 5 ... 11).
    static ElectrodeMapDensity make(const std::vector<HeadPoint>& points);
};

// Whether the figure laid out at `width` draws the map's electrodes as dots (the page's names
// setting has an effect only then).
bool electrodeMapDrawsDots(const ElectrodeMap& map, double width);

struct LabelSize {
    double width = 0;
    double height = 0;
    bool operator==(const LabelSize&) const = default;
};
// Measures an electrode name in the system font at 8.5 points, bold or medium.
using ElectrodeLabelMeasurer = std::function<LabelSize(const std::string& text, bool bold)>;

struct ElectrodeMapLabel {
    std::string id;
    HeadPoint point;
    LabelSize size;
    bool operator==(const ElectrodeMapLabel&) const = default;
};

struct FigureRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FigureRect&) const = default;
};

// Each label in order takes the first of eight places around its dot with the lowest penalty (4
// outside the bounds, 2 per dot too near, 3 per label already placed that it meets).
std::map<std::string, HeadPoint> placeElectrodeLabels(const std::vector<ElectrodeMapLabel>& labels,
                                                      const std::vector<HeadPoint>& points, double radius,
                                                      FigureRect bounds);

// The dots-mode labels: filled electrodes first, then those the names setting admits; none in
// named mode.
std::map<std::string, HeadPoint> electrodeMapLabelCenters(const ElectrodeMap& map,
                                                          const ElectrodeMapFigurePoints& points,
                                                          const ElectrodeMapDensity& density, double width,
                                                          double height, const std::set<std::string>& filled,
                                                          ElectrodeMapNames names,
                                                          const ElectrodeLabelMeasurer& measure);

// "a|b#E1#10-20": the sorted highlighted rows, the sorted filled electrodes and the names setting.
std::string electrodeMapLayerKey(const std::set<std::string>& highlightedRowIDs,
                                 const std::set<std::string>& filledElectrodeIDs, ElectrodeMapNames names);

// The pointed electrode: the hovered id, else the first electrode named `pointedName`.
std::optional<std::string> electrodeMapPointedID(const std::optional<std::string>& hoveredID,
                                                 const std::optional<std::string>& pointedName,
                                                 const ElectrodeMap& map);

// The electrode nearest to the pointer within max(diameter / 2 + 3, 6); the earlier on ties.
std::optional<std::string> electrodeMapHoveredID(HeadPoint pointer, const ElectrodeMapFigurePoints& points,
                                                 const ElectrodeMapDensity& density);

// The tap: an electrode within r + 4 (dots) or max(r + 6, 14) (named) scoring its distance past the
// disc edge, else a line within 12 nearer than that score.
std::optional<ElectrodeMapFocus> electrodeMapFigureFocus(HeadPoint tap, const ElectrodeMap& map,
                                                         const ElectrodeMapFigurePoints& points,
                                                         const ElectrodeMapDensity& density);

struct ElectrodeMapPointerLabel {
    std::string text;
    HeadPoint center;
    bool operator==(const ElectrodeMapPointerLabel&) const = default;
};
// The label over the pointed electrode: "Cz  12.3 µV" with a measure value, else "Cz, midline central".
std::optional<ElectrodeMapPointerLabel> electrodeMapPointerLabel(
    const std::optional<std::string>& pointedID, const ElectrodeMap& map,
    const ElectrodeMapFigurePoints& points, const ElectrodeMapDensity& density,
    const std::map<std::string, std::string>& measureLabels);

}  // namespace nevo
