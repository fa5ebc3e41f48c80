/*
 * Converts electrode coordinates in head units into drawing positions, resolves taps against those
 * positions, and works out the sizes and selection state of the map card. The HeadLayout
 * constructor stores the points and their order, and focus() reads both, so taps are tested
 * against the stored positions. The metrics function yields a unit and a disk diameter of the kind
 * the layout's constructor takes. The selection functions follow the viewer's selected rows when
 * linked and the card's own focus when not. Nothing here keeps state between calls.
 */
#include "electrodes/ElectrodeHeadDiagram.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nevo {

double distanceToSegment(HeadPoint p, HeadPoint a, HeadPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    // Clamping the projection keeps the nearest point on the segment, not on the endless line.
    // With a = (0,0), b = (10,0) and p = (13,4), t is 1.3 before the clamp and 1 after it, so the
    // distance is 5. The length test avoids dividing by zero when both ends coincide.
    if (lengthSquared > 0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

HeadLayout::HeadLayout(const std::vector<ElectrodeMap::Electrode>& electrodes, const ElectrodeMapStyle& style,
                       double width, double unit_, double diskDiameter_)
    : unit(unit_), radius(style.headRadiusUnits * unit_), diskDiameter(diskDiameter_) {
    // The nose is at the top, so the centre lies one radius, the nose height and a margin of 3
    // below the upper edge.
    center = {width / 2, radius + style.noseHeightUnits * unit + 3};
    for (const auto& e : electrodes) {
        // The vertical axis is flipped: electrode y grows towards the nose, drawing y grows
        // downwards.
        HeadPoint p{center.x + e.x * unit, center.y - e.y * unit};
        // Just x is replaced, so the electrode keeps its own height; an x of exactly 0 goes to the
        // right ear.
        if (e.region == ScalpRegion::earOrMastoid) {
            const double ear = radius + style.earDepthUnits * unit / 2;
            p.x = e.x >= 0 ? center.x + ear : center.x - ear;
        }
        points[e.id] = p;
        // A repeated id is listed twice here but has one point; focus() then tests that point
        // again without changing its answer.
        order.push_back(e.id);
    }
}

std::optional<ElectrodeMapFocus> HeadLayout::focus(HeadPoint tap,
                                                   const std::vector<ElectrodeMap::Line>& lines,
                                                   const ElectrodeMapStyle& style) const {
    const double d = diskDiameter / 2;
    // The reach extends at least 6 beyond the disk edge, so a large disk still has a margin around
    // it: with a hit diameter of 44 and a disk of 40 it is 26, not 22.
    const double h = std::max(style.hitDiameter / 2, d + 6);
    std::optional<ElectrodeMapFocus> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const auto& id : order) {
        const auto& p = points.at(id);
        const double e = std::hypot(tap.x - p.x, tap.y - p.y);
        // The score is the distance to the disk edge and is negative inside the disk. On a tie the
        // earlier electrode in the order stays.
        if (e <= h && e - d < bestScore) {
            bestScore = e - d;
            best = ElectrodeMapFocus::electrode(id);
        }
    }
    for (const auto& line : lines) {
        const auto from = points.find(line.fromID);
        const auto to = points.find(line.toID);
        // A line needs both ends in the layout; otherwise there is no segment to measure.
        if (from == points.end() || to == points.end()) continue;
        const double distance = distanceToSegment(tap, from->second, to->second);
        // A line can replace an electrode when the tap is outside its disk: 4 from the disk edge
        // and 2 from the line gives the line. Inside a disk the score is below 0, which no line
        // distance can beat.
        if (distance <= style.lineHitDistance && (!best || distance < bestScore)) {
            bestScore = distance;
            best = ElectrodeMapFocus::line(line.id);
        }
    }
    return best;
}

double electrodeHeadDiagramHeight(double unit, const ElectrodeMapStyle& style) {
    // The 6 is the constructor's margin of 3 above the nose plus the same below the head; change
    // them together.
    return (2 * style.headRadiusUnits + style.noseHeightUnits) * unit + 6;
}

std::string electrodeSelectionValueText(const ElectrodeMap::Electrode& electrode,
                                        const std::set<std::string>& highlightedRowIDs, bool isFilled) {
    const std::size_t n = electrode.rowIDs.size();
    if (n == 0) return electrode.presence == ElectrodeMap::Presence::missing ? "" : "No row in the Viewer";
    // Counts this electrode's rows among the highlighted ones; highlighted rows of other
    // electrodes do not matter.
    const auto a =
        static_cast<std::size_t>(std::count_if(electrode.rowIDs.begin(), electrode.rowIDs.end(),
                                               [&](const auto& id) { return highlightedRowIDs.count(id); }));
    const std::string rows = n == 1 ? "1 row" : std::to_string(n) + " rows";
    // A partial selection is reported before isFilled is looked at. Past this line either no row
    // or every row is highlighted, and a filled disk with no highlighted row still reads as
    // selected.
    if (a > 0 && a < n) return std::to_string(a) + " of " + std::to_string(n) + " rows selected";
    if (a == 0 && !isFilled) return rows;
    return "Selected, " + rows;
}

double electrodeMapMinimumSpacing(const std::vector<ElectrodeMap::Electrode>& electrodes) {
    std::vector<const ElectrodeMap::Electrode*> scalp;
    // Ear and mastoid electrodes are left out because the layout moves them away from their own
    // coordinates.
    for (const auto& e : electrodes)
        if (e.region != ScalpRegion::earOrMastoid) scalp.push_back(&e);
    if (scalp.size() < 2) return 1;
    double smallest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < scalp.size(); ++i)
        for (std::size_t j = i + 1; j < scalp.size(); ++j)
            smallest = std::min(smallest, std::hypot(scalp[i]->x - scalp[j]->x, scalp[i]->y - scalp[j]->y));
    return smallest;
}

ElectrodeMapCardMetrics electrodeMapCardMetrics(double width, double height, ElectrodeMapCardContext context,
                                                const ElectrodeMapStyle& style,
                                                const std::vector<ElectrodeMap::Electrode>& electrodes,
                                                double scaledLabelBase) {
    const double reserved = context == ElectrodeMapCardContext::panel   ? 52
                            : context == ElectrodeMapCardContext::sheet ? 74
                                                                        : 0;
    // The inverse of electrodeHeadDiagramHeight: the largest unit whose diagram fits the height
    // left after the fixed deductions.
    const double available =
        (height - reserved - 82 - 6) / (2 * style.headRadiusUnits + style.noseHeightUnits);
    double unit = 0;
    double baseDisk = style.sheetDiskDiameter;
    double baseLabel = style.sheetLabelSize;
    if (context == ElectrodeMapCardContext::panel) {
        unit = std::min(available, style.panelUnit * width / style.panelReferenceWidth);
        baseDisk = style.panelDiskDiameter;
        baseLabel = style.panelLabelSize;
    } else {
        // Outside the panel, a low height shrinks the unit no further than 0.8 of the sheet unit,
        // while the width can still lower it; 120 is the ceiling.
        unit = std::min(120.0, std::min(std::max(available, 0.8 * style.sheetUnit),
                                        style.sheetUnit * width / style.sheetReferenceWidth));
    }
    // Applied last, so the floor of 48 wins over the height and width limits, including a negative
    // available height.
    unit = std::max(unit, 48.0);
    // A text base of 12 gives 1.2 and one of 20 is held at 1.4; text below 10 does not shrink the
    // disks.
    const double f = std::clamp(scaledLabelBase / 10, 1.0, 1.4);
    const double spacing = electrodeMapMinimumSpacing(electrodes);
    const double wanted = f * baseDisk;
    // The closest pair of scalp disks keeps a gap of 1 unless the minimum diameter overrides it.
    // With a unit of 100, a spacing of 0.25 and 30 wanted, the disk is 24.
    const double disk = std::max(style.minimumDiskDiameter, std::min(unit * spacing - 1, wanted));
    double label = f * baseLabel;
    // The label shrinks with the disk, but to no less than 75 percent: 24 of 30 gives a factor of
    // 0.8.
    if (disk < wanted) label *= std::max(disk / wanted, 0.75);
    return {unit, disk, label};
}

std::set<std::string> electrodeMapCardHighlightedRows(const ElectrodeMap& map, bool linked,
                                                      const std::set<std::string>& selectedRowIDs,
                                                      const std::optional<ElectrodeMapFocus>& focus) {
    if (linked) return selectedRowIDs;
    if (!focus) return {};
    const auto rows = electrodeMapFocusRowIDs(map, *focus);
    return {rows.begin(), rows.end()};
}

std::set<std::string> electrodeMapCardFilledElectrodes(const ElectrodeMap& map, bool linked,
                                                       const std::set<std::string>& selectedRowIDs,
                                                       const std::optional<std::string>& tappedElectrodeID,
                                                       const std::optional<ElectrodeMapFocus>& focus) {
    std::set<std::string> filled;
    if (!linked) {
        if (focus && focus->kind == ElectrodeMapFocus::Kind::electrode) filled.insert(focus->id);
        return filled;
    }
    // Here a row counts through ownRowIDs, whereas the tapped electrode below is judged by its
    // full rowIDs.
    for (const auto& e : map.electrodes)
        if (std::any_of(e.ownRowIDs.begin(), e.ownRowIDs.end(),
                        [&](const auto& id) { return selectedRowIDs.count(id); }))
            filled.insert(e.id);
    if (tappedElectrodeID) {
        const auto it = std::find_if(map.electrodes.begin(), map.electrodes.end(),
                                     [&](const auto& e) { return e.id == *tappedElectrodeID; });
        // The empty check matters because all_of is true for an empty list and would fill an
        // electrode without rows.
        if (it != map.electrodes.end() && !it->rowIDs.empty() &&
            std::all_of(it->rowIDs.begin(), it->rowIDs.end(),
                        [&](const auto& id) { return selectedRowIDs.count(id); }))
            filled.insert(it->id);
    }
    return filled;
}

std::vector<ScalpRegion> electrodeMapCardLegendRegions(const ElectrodeMap& map) {
    std::vector<ScalpRegion> regions;
    // Iterating over the fixed list gives the legend the same order whatever order the recording's
    // regions have.
    for (const ScalpRegion region : kAllScalpRegions)
        if (region != ScalpRegion::earOrMastoid ||
            std::find(map.regionsInRecording.begin(), map.regionsInRecording.end(), region) !=
                map.regionsInRecording.end())
            regions.push_back(region);
    return regions;
}

}  // namespace nevo
