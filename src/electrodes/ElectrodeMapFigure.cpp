/*
 * Works out where everything in the head figure goes and what the pointer is over. A width and a
 * map give a geometry, the geometry turns electrodes into figure points, and the spacing of those
 * points decides between named discs and dots and sets their diameter. In dots mode that diameter
 * and the points then drive label placement. The hit tests and the pointer label take the same
 * points and density, so they must be given the values used for drawing or they will disagree with
 * the picture. No state is kept between calls.
 */
#include "electrodes/ElectrodeMapFigure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace nevo {

// The -1 start gives way to the first distance, which cannot be negative; an empty map reports 1.
double electrodeMapOuterRadius(const ElectrodeMap& map) {
    if (map.electrodes.empty()) return 1;
    double outer = -1;
    for (const auto& e : map.electrodes) outer = std::max(outer, std::sqrt(e.x * e.x + e.y * e.y));
    return outer;
}

namespace {
// A width of 278 gives (278 - 62) / 2.16 = 100. Below a width of 148.4 the floor of 40 holds and
// the head stops shrinking.
double baseRadius(double width) {
    return std::max((width - 62) / 2.16, 40.0);
}
}  // namespace

double electrodeMapFigureHeight(double width) {
    return baseRadius(width) * 2.16 + 43;
}

ElectrodeMapFigureGeometry ElectrodeMapFigureGeometry::make(const ElectrodeMap& map, double width) {
    const double r0 = baseRadius(width);
    const double s = map.isProjected ? 1.0 : 1.0 / 1.2;
    const double extent = electrodeMapOuterRadius(map);
    // Electrodes reaching beyond 1.2 radii shrink the head until the farthest lies 12 inside half
    // the width, unless the floor of 40 applies. At width 278 and a scaled extent of 1.5 the
    // radius is 127 / 1.5, about 84.7. The centre below still uses r0, so it does not move with
    // this reduction.
    const double radius = extent * s <= 1.2 ? r0 : std::max((width / 2 - 12) / (extent * s), 40.0);
    return {width, radius, {width / 2, r0 * 1.08 + 37}, s};
}

// Map y grows towards the nose but figure y grows downwards, hence the minus.
HeadPoint ElectrodeMapFigureGeometry::point(const ElectrodeMap::Electrode& e) const {
    return {center.x + radius * scale * e.x, center.y - radius * scale * e.y};
}

ElectrodeMapFigurePoints ElectrodeMapFigurePoints::make(const ElectrodeMap& map,
                                                        const ElectrodeMapFigureGeometry& geometry) {
    ElectrodeMapFigurePoints out;
    // For a repeated id the first point is kept and the id is listed once, so order and byID hold
    // the same ids and looking up an id from order with at() succeeds.
    for (const auto& e : map.electrodes)
        if (out.byID.emplace(e.id, geometry.point(e)).second) out.order.push_back(e.id);
    return out;
}

std::vector<HeadPoint> ElectrodeMapFigurePoints::inOrder() const {
    std::vector<HeadPoint> list;
    list.reserve(order.size());
    for (const auto& id : order) list.push_back(byID.at(id));
    return list;
}

// The closest pair decides the mode: names need at least 20 between centres, and the disc is 2
// smaller than that spacing, so 21.5 gives 19.5 and 24 or more gives 22. Fewer than two points
// have no spacing and get 22.
ElectrodeMapDensity ElectrodeMapDensity::make(const std::vector<HeadPoint>& points) {
    const std::size_t n = points.size();
    if (n < 2) return {Mode::named, 22};
    std::vector<double> nearest(n, std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const double d = std::hypot(points[i].x - points[j].x, points[i].y - points[j].y);
            nearest[i] = std::min(nearest[i], d);
            nearest[j] = std::min(nearest[j], d);
        }
    std::sort(nearest.begin(), nearest.end());
    const double m = nearest.front();
    if (m >= 20) return {Mode::named, std::clamp(m - 2, 18.0, 22.0)};
    // Uses the spacing a tenth of the way up the sorted list, so in a large map a few very close
    // pairs do not shrink all the dots. With 64 points that is index 6; a spacing of 14 there
    // gives 9.1, rounded to 9.
    return {Mode::dots, std::clamp(std::round(nearest[n / 10] * 0.65), 5.0, 11.0)};
}

bool electrodeMapDrawsDots(const ElectrodeMap& map, double width) {
    const auto points = ElectrodeMapFigurePoints::make(map, ElectrodeMapFigureGeometry::make(map, width));
    return ElectrodeMapDensity::make(points.inOrder()).mode == ElectrodeMapDensity::Mode::dots;
}

namespace {

// At most one outer term per axis is positive, so a point inside the rectangle gets 0.
double distanceToRect(HeadPoint p, const FigureRect& r) {
    const double dx = std::max({r.x - p.x, 0.0, p.x - (r.x + r.width)});
    const double dy = std::max({r.y - p.y, 0.0, p.y - (r.y + r.height)});
    return std::hypot(dx, dy);
}

bool intersects(const FigureRect& a, const FigureRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(const FigureRect& outer, const FigureRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

// Greedy: labels are placed in the order given and never moved again, so earlier ones have more
// free spots. Each takes the candidate with the lowest penalty: 4 for leaving the bounds, 2 per
// crowded electrode, 3 per overlapped label. If none is free the least bad is used, so every label
// gets a centre.
std::map<std::string, HeadPoint> placeElectrodeLabels(const std::vector<ElectrodeMapLabel>& labels,
                                                      const std::vector<HeadPoint>& points, double r,
                                                      FigureRect bounds) {
    std::map<std::string, HeadPoint> centres;
    std::vector<FigureRect> placed;
    const double d = 0.72 * r;
    for (const auto& label : labels) {
        const double px = label.point.x, py = label.point.y;
        const double w = label.size.width, h = label.size.height;
        // Listed by preference, since a tie keeps the earlier one. A diagonal label's near corner
        // is 0.72r off on both axes, about 1.02r from the centre, so it just clears the disc.
        const HeadPoint candidates[] = {
            {px, py + r + 1.5 + h / 2},       {px, py - r - 1.5 - h / 2},
            {px + r + 2.5 + w / 2, py},       {px - r - 2.5 - w / 2, py},
            {px + d + w / 2, py + d + h / 2}, {px - d - w / 2, py + d + h / 2},
            {px + d + w / 2, py - d - h / 2}, {px - d - w / 2, py - d - h / 2},
        };
        HeadPoint best = candidates[0];
        int bestPenalty = std::numeric_limits<int>::max();
        for (const auto& c : candidates) {
            const FigureRect test{c.x - w / 2 + 0.5, c.y - h / 2 + 1, w - 1, h - 2};
            int penalty = contains(bounds, test) ? 0 : 4;
            for (const auto& p : points) {
                // Recognises the label's own electrode by exact coordinates, so label.point must
                // be an unaltered copy of its entry in points.
                if (p.x == px && p.y == py) continue;
                if (distanceToRect(p, test) < r + 0.5) penalty += 2;
            }
            for (const auto& rect : placed)
                if (intersects(rect, test)) penalty += 3;
            if (penalty < bestPenalty) {
                bestPenalty = penalty;
                best = c;
            }
            if (penalty == 0) break;
        }
        centres[label.id] = best;
        placed.push_back({best.x - w / 2, best.y - h / 2, w, h});
    }
    return centres;
}

std::map<std::string, HeadPoint> electrodeMapLabelCenters(const ElectrodeMap& map,
                                                          const ElectrodeMapFigurePoints& points,
                                                          const ElectrodeMapDensity& density, double width,
                                                          double height, const std::set<std::string>& filled,
                                                          ElectrodeMapNames names,
                                                          const ElectrodeLabelMeasurer& measure) {
    if (density.mode == ElectrodeMapDensity::Mode::named) return {};
    std::vector<ElectrodeMapLabel> labels;
    auto add = [&](const ElectrodeMap::Electrode& e, bool bold) {
        const auto p = points.byID.find(e.id);
        if (p == points.byID.end()) return;
        const LabelSize text = measure(e.name, bold);
        labels.push_back({e.id, p->second, {std::ceil(text.width) + 2, std::ceil(text.height)}});
    };
    // Filled electrodes are queued first, whatever the names setting, so they claim their spots
    // before the others.
    for (const auto& e : map.electrodes)
        if (filled.count(e.id)) add(e, true);
    for (const auto& e : map.electrodes) {
        if (filled.count(e.id)) continue;
        const bool admitted =
            names == ElectrodeMapNames::all || (names == ElectrodeMapNames::tenTwenty && e.isStandard1020);
        if (admitted) add(e, false);
    }
    // Includes electrodes that get no label, because labels should keep off their dots too.
    std::vector<HeadPoint> all;
    all.reserve(points.byID.size());
    for (const auto& [id, p] : points.byID) all.push_back(p);
    return placeElectrodeLabels(labels, all, density.diameter / 2, {0, 0, width, height});
}

// std::set iterates in sorted order, so equal sets give equal keys. Rows a and b with filled c
// give "a|b#c#" followed by the raw names value.
std::string electrodeMapLayerKey(const std::set<std::string>& highlightedRowIDs,
                                 const std::set<std::string>& filledElectrodeIDs, ElectrodeMapNames names) {
    auto join = [](const std::set<std::string>& ids) {
        std::string out;
        for (const auto& id : ids) {
            if (!out.empty()) out += '|';
            out += id;
        }
        return out;
    };
    return join(highlightedRowIDs) + "#" + join(filledElectrodeIDs) + "#" + std::string(toRaw(names));
}

std::optional<std::string> electrodeMapPointedID(const std::optional<std::string>& hoveredID,
                                                 const std::optional<std::string>& pointedName,
                                                 const ElectrodeMap& map) {
    if (hoveredID) return hoveredID;
    if (!pointedName) return std::nullopt;
    for (const auto& e : map.electrodes)
        if (e.name == *pointedName) return e.id;
    return std::nullopt;
}

std::optional<std::string> electrodeMapHoveredID(HeadPoint q, const ElectrodeMapFigurePoints& points,
                                                 const ElectrodeMapDensity& density) {
    // A diameter of 5 gives 5.5, raised to 6, so small dots stay easy to hit; 22 gives 14.
    const double reach = std::max(density.diameter / 2 + 3, 6.0);
    std::optional<std::string> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& id : points.order) {
        const auto& p = points.byID.at(id);
        const double d = std::hypot(q.x - p.x, q.y - p.y);
        if (d <= reach && d < bestDistance) {
            bestDistance = d;
            best = id;
        }
    }
    return best;
}

std::optional<ElectrodeMapFocus> electrodeMapFigureFocus(HeadPoint q, const ElectrodeMap& map,
                                                         const ElectrodeMapFigurePoints& points,
                                                         const ElectrodeMapDensity& density) {
    const double r = density.diameter / 2;
    const double reach = density.mode == ElectrodeMapDensity::Mode::dots ? r + 4 : std::max(r + 6, 14.0);
    std::optional<ElectrodeMapFocus> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const auto& e : map.electrodes) {
        const auto p = points.byID.find(e.id);
        if (p == points.byID.end()) continue;
        const double d = std::hypot(q.x - p->second.x, q.y - p->second.y);
        if (d <= reach && d - r < bestScore) {
            bestScore = d - r;
            best = ElectrodeMapFocus::electrode(e.id);
        }
    }
    for (const auto& line : map.lines) {
        const auto from = points.byID.find(line.fromID);
        const auto to = points.byID.find(line.toID);
        if (from == points.byID.end() || to == points.byID.end()) continue;
        const double d = distanceToSegment(q, from->second, to->second);
        if (d <= 12 && (!best || d < bestScore)) {
            bestScore = d;
            best = ElectrodeMapFocus::line(line.id);
        }
    }
    return best;
}

std::optional<ElectrodeMapPointerLabel> electrodeMapPointerLabel(
    const std::optional<std::string>& pointedID, const ElectrodeMap& map,
    const ElectrodeMapFigurePoints& points, const ElectrodeMapDensity& density,
    const std::map<std::string, std::string>& measureLabels) {
    if (!pointedID) return std::nullopt;
    const auto e = std::find_if(map.electrodes.begin(), map.electrodes.end(),
                                [&](const auto& x) { return x.id == *pointedID; });
    const auto p = points.byID.find(*pointedID);
    if (e == map.electrodes.end() || p == points.byID.end()) return std::nullopt;
    const auto value = measureLabels.find(e->id);
    std::string text =
        value != measureLabels.end() ? e->name + "  " + value->second : e->name + ", " + e->placeText();
    // Centred 12 above the disc, but never higher than 9 below the figure's top: with a diameter
    // of 22 and a point at y = 25 the sum gives 2, raised to 9.
    return ElectrodeMapPointerLabel{std::move(text),
                                    {p->second.x, std::max(p->second.y - density.diameter / 2 - 12, 9.0)}};
}

}  // namespace nevo
