#pragma once

// The compact map card's head seen from above: where each electrode disk sits for a drawing of a
// given width and head unit, which electrode or line a tap reaches, the accessibility value of a
// disk, and the card's sizes (head unit, disk diameter, label size) for its width and height.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeMapFocus.h"
#include "electrodes/ElectrodeMapStyle.h"

namespace nevo {

struct HeadPoint {
    double x = 0;
    double y = 0;
    bool operator==(const HeadPoint&) const = default;
};

// The distance from p to the segment a-b (to a when both ends coincide).
double distanceToSegment(HeadPoint p, HeadPoint a, HeadPoint b);

struct HeadLayout {
    HeadPoint center;
    double unit = 0;
    double radius = 0;
    double diskDiameter = 0;
    std::map<std::string, HeadPoint> points;  // a later electrode of the same id replaces the earlier
    std::vector<std::string> order;           // ids in map order

    // Ear and mastoid electrodes sit on the middle of the ear of their side.
    HeadLayout(const std::vector<ElectrodeMap::Electrode>& electrodes, const ElectrodeMapStyle& style,
               double width, double unit, double diskDiameter);

    // The electrode whose disk edge is nearest within the hit radius (a tap inside a disk always
    // takes it), else a line within the style's line distance; nothing when neither.
    std::optional<ElectrodeMapFocus> focus(HeadPoint tap, const std::vector<ElectrodeMap::Line>& lines,
                                           const ElectrodeMapStyle& style) const;
};

// The height a host gives the diagram: (2 × head radius + nose height) units + 6.
double electrodeHeadDiagramHeight(double unit, const ElectrodeMapStyle& style);

// "Selected, 3 rows", "2 of 3 rows selected", "No row in the Viewer", ...
std::string electrodeSelectionValueText(const ElectrodeMap::Electrode& electrode,
                                        const std::set<std::string>& highlightedRowIDs, bool isFilled);

// The smallest distance between two electrodes that are not ear or mastoid ones; 1 with fewer
// than two of them.
double electrodeMapMinimumSpacing(const std::vector<ElectrodeMap::Electrode>& electrodes);

enum class ElectrodeMapCardContext { panel, sheet, pushed };

struct ElectrodeMapCardMetrics {
    double unit = 0;
    double diskDiameter = 0;
    double labelSize = 0;
    bool operator==(const ElectrodeMapCardMetrics&) const = default;
};

// The card's head unit, disk and label sizes for its width W and height H. `scaledLabelBase` is
// the 10-point text size after the user's text scaling.
ElectrodeMapCardMetrics electrodeMapCardMetrics(double width, double height, ElectrodeMapCardContext context,
                                                const ElectrodeMapStyle& style,
                                                const std::vector<ElectrodeMap::Electrode>& electrodes,
                                                double scaledLabelBase = 10);

// What the card draws selected. Linked to the viewer: the selected rows, and the electrodes with an
// own row selected (plus the tapped electrode when all its rows are); standalone: the focus's rows
// and the focused electrode.
std::set<std::string> electrodeMapCardHighlightedRows(const ElectrodeMap& map, bool linked,
                                                      const std::set<std::string>& selectedRowIDs,
                                                      const std::optional<ElectrodeMapFocus>& focus);
std::set<std::string> electrodeMapCardFilledElectrodes(const ElectrodeMap& map, bool linked,
                                                       const std::set<std::string>& selectedRowIDs,
                                                       const std::optional<std::string>& tappedElectrodeID,
                                                       const std::optional<ElectrodeMapFocus>& focus);

// The regions of the card's legend in their order: the seven scalp regions, and ear or mastoid
// only when the map has an electrode there.
std::vector<ScalpRegion> electrodeMapCardLegendRegions(const ElectrodeMap& map);

}  // namespace nevo
