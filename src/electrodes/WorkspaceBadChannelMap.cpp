/*
 * Turns channel labels and an electrode layout into dots on a head, names for the marked ones, and
 * a text summary. The summary, the name placement and the drawing each start from electrodes(), so
 * nothing is cached between calls and no call order is needed. The name placement scores four
 * positions per marked dot and keeps the cheapest. It repeats the head geometry and dot radius
 * that draw() uses, and both must stay the same or names would drift from their dots. Painting
 * runs from the head to the dots, the names and the pointer label, each over the last.
 */
#include "electrodes/WorkspaceBadChannelMap.h"

#include <algorithm>
#include <cmath>

namespace nevo {

namespace {

using figures::Point;
using figures::Rect;

// The separator depends on the text so far, not on the position, so an empty list gives "" and
// empty leading parts add no separator.
std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// Strict comparisons: rectangles that only share an edge do not count as overlapping.
bool intersects(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

// Dots and rings are tested as squares, so a name near a corner can count as a hit although the
// circle itself misses it.
Rect squareAbout(Point c, double halfSide) {
    return {c.x - halfSide, c.y - halfSide, 2 * halfSide, 2 * halfSide};
}

// Each side moves out by dx or dy, so a width of 20 grown by 2 becomes 24 and the centre stays
// put.
Rect grown(const Rect& r, double dx, double dy) {
    return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

std::vector<ScalpSphericalLayout::Point> pointsOf(const std::vector<ScalpMapElectrode>& electrodes) {
    std::vector<ScalpSphericalLayout::Point> points;
    points.reserve(electrodes.size());
    for (const auto& e : electrodes) points.push_back(e.point);
    return points;
}

}  // namespace

figures::Font WorkspaceBadChannelMap::nameFont() {
    return {10.5, figures::FontWeight::bold, false};
}

std::vector<ScalpMapElectrode> WorkspaceBadChannelMap::electrodes() const {
    return scalpPositions(labels, layout);
}

std::string WorkspaceBadChannelMap::pointerText(const ScalpMapElectrode& electrode) const {
    if (isBad(electrode.label)) return electrode.label + " bad";
    if (suggestedLabels.contains(electrode.label)) return electrode.label + " suggested";
    return electrode.label;
}

std::string WorkspaceBadChannelMap::summary() const {
    // Only placed electrodes are listed and counted: a bad label without a position appears in
    // neither, and the names follow the electrodes' order, not the sets' sorted order.
    const auto placed = electrodes();
    std::vector<std::string> bad, suggested;
    for (const auto& e : placed) {
        if (isBad(e.label))
            bad.push_back(e.label);
        else if (suggestedLabels.contains(e.label))
            suggested.push_back(e.label);
    }
    std::vector<std::string> parts;
    parts.push_back(bad.empty() ? std::string("No channel marked bad") : joined(bad, ", ") + " marked bad");
    if (!suggested.empty()) parts.push_back(joined(suggested, ", ") + " suggested");
    parts.push_back(placed.size() == 1 ? std::string("1 electrode")
                                       : std::to_string(placed.size()) + " electrodes");
    return joined(parts, ", ");
}

std::vector<WorkspaceBadChannelMap::PlacedName> WorkspaceBadChannelMap::placeMarkedNames(
    figures::Surface& surface, double width, double height, const ScalpHeadColours& colours) const {
    const auto placed = electrodes();
    const auto head = ScalpHeadGeometry::inView(width, height);
    const double d = scalpDotRadius(pointsOf(placed), badChannelDotBase, head.centre, head.radius);
    // The first two terms are the radius of the dashed ring in draw(), and 1.5 more clears its
    // stroke. For d = 4 this gives 4 + 3.6 + 1.5 = 9.1, for d = 2 the 2.5 floor applies and it is
    // 6. A change to the ring there must be made here too.
    const double ringRadius = d + std::max(0.9 * d, 2.5) + 1.5;
    const double gap = ringRadius + 2;
    const Rect bounds{1, 1, width - 2, height - 2};

    struct Dot {
        const ScalpMapElectrode* electrode;
        Point centre;
        bool marked;
    };
    // The dots hold pointers into placed, which must not be resized while they are in use.
    std::vector<Dot> dots;
    dots.reserve(placed.size());
    for (const auto& e : placed)
        dots.push_back({&e, head.dotCentre(e.point), isBad(e.label) || suggestedLabels.contains(e.label)});

    std::vector<PlacedName> names;
    for (const auto& dot : dots) {
        if (!dot.marked) continue;
        const auto& label = dot.electrode->label;
        const auto measured = surface.measure(label, nameFont());
        const double w = std::min(measured.width, 200.0), h = std::min(measured.height, 40.0);
        const double x = dot.centre.x, y = dot.centre.y;
        const double right = x + gap, left = x - gap - w;
        // The outer side faces away from the midline; a dot exactly on the midline counts as being
        // on the right.
        const double outer = x >= head.centre.x ? right : left;
        const double inner = x >= head.centre.x ? left : right;
        const Rect candidates[4] = {{outer, y - h / 2, w, h},
                                    {inner, y - h / 2, w, h},
                                    {x - w / 2, y - ringRadius - 1 - h, w, h},
                                    {x - w / 2, y + ringRadius + 1, w, h}};
        int best = 0;
        int bestScore = 0;
        for (int k = 0; k < 4; ++k) {
            const Rect& c = candidates[k];
            // Leaving the canvas costs 1000 once, however far; a marked dot's ring or a placed
            // name costs 100, an unmarked dot 1. A side that hits one ring and two plain dots
            // scores 102 and loses to one that hits three plain dots.
            int score = contains(bounds, c) ? 0 : 1000;
            for (const auto& other : dots) {
                if (other.electrode == dot.electrode) continue;
                if (other.marked) {
                    if (other.electrode->label != label &&
                        intersects(squareAbout(other.centre, ringRadius), c))
                        score += 100;
                } else if (intersects(squareAbout(other.centre, d), c)) {
                    score += 1;
                }
            }
            // Names already placed never move, so later electrodes give way to earlier ones and
            // the result depends on their order.
            for (const auto& name : names)
                if (intersects(grown(name.rect, 2, 1), c)) score += 100;
            // A tie keeps the earlier candidate, which makes the array order the preference:
            // outer, inner, above, below.
            if (k == 0 || score < bestScore) {
                best = k;
                bestScore = score;
            }
        }
        names.push_back({label, candidates[best], isBad(label) ? colours.bad : colours.suggested});
    }
    return names;
}

void WorkspaceBadChannelMap::draw(figures::Surface& surface, double width, double height,
                                  const ScalpHeadColours& colours,
                                  const std::optional<ScalpMapElectrode>& pointed) const {
    const auto placed = electrodes();
    const auto head = ScalpHeadGeometry::inView(width, height);
    drawScalpEarsAndNose(surface, head.centre, head.radius, colours);
    fillScalpHeadDisc(surface, head.centre, head.radius, colours);
    strokeScalpHeadOutline(surface, head.centre, head.radius, colours);

    const double d = scalpDotRadius(pointsOf(placed), badChannelDotBase, head.centre, head.radius);
    const figures::StrokeStyle outline{std::min(0.5 * d, 1.2)};
    const figures::StrokeStyle ring{1.6, figures::LineCap::butt, figures::LineJoin::miter, {2.6, 2}};
    for (const auto& e : placed) {
        const auto dot = scalpCircle(head.dotCentre(e.point), d);
        // A bad dot ends its turn here, so it gets no ring even when its label is suggested as
        // well.
        if (isBad(e.label)) {
            surface.fill(dot, colours.bad);
            surface.stroke(dot, colours.bad, outline);
            continue;
        }
        surface.fill(dot, colours.dotFill);
        surface.stroke(dot, colours.dotOutline, outline);
        if (suggestedLabels.contains(e.label))
            surface.stroke(scalpCircle(head.dotCentre(e.point), d + std::max(0.9 * d, 2.5)),
                           colours.suggested, ring);
    }

    if (namesMarked) {
        for (const auto& name : placeMarkedNames(surface, width, height, colours)) {
            figures::Path ground;
            ground.addRoundedRect(grown(name.rect, 2, 0.5), 3);
            surface.fill(ground, colours.labelGround.withAlpha(0.85));
            surface.drawText(name.label, {name.rect.x, name.rect.y}, nameFont(), name.colour);
        }
    }

    if (pointed) {
        const ScalpMapPointerLabel label{pointerText(*pointed)};
        label.draw(surface, ScalpMapPointer::labelCentre(*pointed, head), colours);
    }
}

}  // namespace nevo
