/*
 * Draws the schematic head and what goes with it: ears, nose, disc, outline, the label of a
 * pointed electrode and the colour bar. Positions go through ScalpHeadGeometry, so dot spacing,
 * hit tests and labels use the same projection as long as they get the same centre and radius.
 * ScalpMapPointer keeps one electrode that both hover and tap write. The colour bar chooses
 * between one and two rows from the width alone, and its height and its drawing both ask for that
 * choice, so they agree only when given the same width.
 */
#include "electrodes/ScalpHeadDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nevo {

namespace {

using figures::Colour;
using figures::Point;
using figures::Rect;

// Takes red, green and blue from the high to the low byte and makes the colour opaque. For
// 0xE5534B red is 0xE5, so 229 / 255, about 0.898.
constexpr Colour hex(unsigned rgb) {
    return {static_cast<double>((rgb >> 16) & 0xFF) / 255.0, static_cast<double>((rgb >> 8) & 0xFF) / 255.0,
            static_cast<double>(rgb & 0xFF) / 255.0, 1};
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The widest prefix of the text (whole UTF-8 characters) that fits the width with an ellipsis.
std::string cutToWidth(figures::Surface& surface, const std::string& text, const figures::Font& font,
                       double width) {
    // A hundredth of a point of slack absorbs rounding in a text scaled to fit exactly.
    if (surface.measure(text, font).width <= width + 0.01) return text;
    std::string kept = text;
    while (!kept.empty()) {
        kept.pop_back();
        while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) kept.pop_back();
        if (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0xC0) kept.pop_back();
        // Once the last character is gone the candidate is the ellipsis alone, and it is still
        // measured before the loop ends.
        const std::string candidate = kept + "\u2026";
        if (surface.measure(candidate, font).width <= width + 0.01) return candidate;
    }
    // Not even the ellipsis fits, so there is no text to show.
    return {};
}

}  // namespace

ScalpHeadColours ScalpHeadColours::light() {
    // The colours are given by position, so both palettes must list them in the same order.
    return {hex(0xFBFCFE), hex(0xB9C0CD), hex(0xF4F5F9), hex(0xFFFFFF), hex(0x8A93A5),
            hex(0xE5534B), hex(0xE8890C), hex(0x1C1D21), hex(0xFFFFFF), hex(0x838A99)};
}

ScalpHeadColours ScalpHeadColours::dark() {
    return {hex(0x26272B), hex(0x5E646F), hex(0x303237), hex(0x1C1C1E), hex(0xA0A7B4),
            hex(0xFF6961), hex(0xFFB340), hex(0xF2F3F5), hex(0x2E2E2E), hex(0x8E94A0)};
}

ScalpHeadGeometry ScalpHeadGeometry::inView(double width, double height) {
    // The nose tip reaches 1.132 radii above the centre, and 0.42 x 1.132 is about 0.475 of the
    // shorter side, so it stays within the half available. A view of 200 by 300 gets a radius of
    // 84 and a nose reaching about 95.
    return {{width / 2, height / 2}, 0.42 * std::min(width, height)};
}

Point ScalpHeadGeometry::dotCentre(const ScalpSphericalLayout::Point& point) const {
    const auto [px, py] = ScalpSphericalLayout::project(point);
    // The projection's y points up and the view's y points down, so y is subtracted. A projected
    // (0, 0.5) with radius 84 lies 42 above the centre.
    return {centre.x + px * radius, centre.y - py * radius};
}

Rect ScalpHeadGeometry::square() const {
    return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
}

figures::Path scalpCircle(Point centre, double radius) {
    figures::Path path;
    // A square whose corner radius is half its side is a circle.
    path.addRoundedRect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius);
    return path;
}

void drawScalpEarsAndNose(figures::Surface& surface, Point centre, double r,
                          const ScalpHeadColours& colours) {
    const double cx = centre.x, cy = centre.y;
    const figures::StrokeStyle earLine{1.2};
    // Each ear runs from 0.97 to 1.07 radii from the centre line, so a strip of 0.03 lies inside
    // the head. A disc filled after this call covers that strip, one filled before it does not.
    for (const double left : {cx - 1.07 * r, cx + 0.97 * r}) {
        figures::Path ear;
        ear.addRoundedRect({left, cy - 0.16 * r, 0.1 * r, 0.32 * r}, 0.051 * r);
        surface.fill(ear, colours.earFill);
        surface.stroke(ear, colours.headOutline, earLine);
    }
    figures::Path nose;
    // The feet of the nose lie about 0.99 radii from the centre, just inside the outline, so no
    // gap shows. The path is left open, which keeps a line from crossing its base.
    nose.moveTo({cx - 0.13 * r, cy - 0.981 * r})
        .lineTo({cx, cy - 1.132 * r})
        .lineTo({cx + 0.13 * r, cy - 0.981 * r});
    surface.stroke(nose, colours.headOutline, {1.3, figures::LineCap::butt, figures::LineJoin::round});
}

// Filling and outlining are separate calls, so a map can be painted between them and still have
// the outline on top.
void fillScalpHeadDisc(figures::Surface& surface, Point centre, double radius,
                       const ScalpHeadColours& colours) {
    surface.fill(scalpCircle(centre, radius), colours.headFill);
}

void strokeScalpHeadOutline(figures::Surface& surface, Point centre, double radius,
                            const ScalpHeadColours& colours) {
    surface.stroke(scalpCircle(centre, radius), colours.headOutline, {1.3});
}

double scalpDotRadius(const std::vector<ScalpSphericalLayout::Point>& points, double base, Point centre,
                      double radius) {
    const double full = base * radius;
    const std::size_t n = points.size();
    // Small layouts keep the full size. Past this check n is at least 33, so each dot has a
    // neighbour and the index n / 10 is valid.
    if (n < 33) return full;
    const ScalpHeadGeometry head{centre, radius};
    std::vector<Point> dots;
    dots.reserve(n);
    for (const auto& p : points) dots.push_back(head.dotCentre(p));
    // Distances are measured between projected dots, not on the sphere, because overlap on the
    // screen is what matters.
    std::vector<double> nearest(n, std::numeric_limits<double>::max());
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j) nearest[i] = std::min(nearest[i], distance(dots[i], dots[j]));
    std::sort(nearest.begin(), nearest.end());
    // Taking the value a tenth of the way up, the seventh smallest for 64 dots, keeps a few very
    // close pairs from shrinking all of them. At 0.4 of that distance two such neighbours leave a
    // fifth of it free. The floor of 1.2 is applied last and wins even over the full size.
    return std::max(std::min(0.4 * nearest[n / 10], full), 1.2);
}

std::optional<ScalpMapElectrode> nearestScalpElectrode(const std::vector<ScalpMapElectrode>& electrodes,
                                                       Point location, double hitDistance, Point centre,
                                                       double radius) {
    const ScalpHeadGeometry head{centre, radius};
    const ScalpMapElectrode* kept = nullptr;
    double keptDistance = 0;
    for (const auto& e : electrodes) {
        const double d = distance(head.dotCentre(e.point), location);
        // Written as a negated comparison so that a NaN distance is rejected too.
        if (!(d <= hitDistance)) continue;
        // The strict comparison lets the earlier electrode win when two are equally near.
        if (kept == nullptr || d < keptDistance) {
            kept = &e;
            keptDistance = d;
        }
    }
    if (kept == nullptr) return std::nullopt;
    return *kept;
}

void ScalpMapPointer::hover(const std::vector<ScalpMapElectrode>& electrodes, Point location,
                            const ScalpHeadGeometry& head) {
    // Each call replaces the pointed electrode, so moving out of reach clears it. With a radius of
    // 100 the reach is 16.
    pointed = nearestScalpElectrode(electrodes, location, 0.16 * head.radius, head.centre, head.radius);
}

void ScalpMapPointer::tap(const std::vector<ScalpMapElectrode>& electrodes, Point location,
                          const ScalpHeadGeometry& head) {
    const auto found =
        nearestScalpElectrode(electrodes, location, 0.2 * head.radius, head.centre, head.radius);
    // A second tap on the same electrode clears it, and so does a tap that hits none, since the
    // empty result is then stored. The reach is 0.2 of the radius, wider than for hovering.
    if (found && pointed && *found == *pointed)
        pointed.reset();
    else
        pointed = found;
}

Point ScalpMapPointer::labelCentre(const ScalpMapElectrode& electrode, const ScalpHeadGeometry& head) {
    const Point dot = head.dotCentre(electrode.point);
    // The label sits above the dot but its centre never goes higher than 8 from the top. With
    // radius 100 and a dot at y 20 the sum gives -2, so 8 is used.
    return {dot.x, std::max(dot.y - 0.22 * head.radius, 8.0)};
}

figures::Font ScalpMapPointerLabel::font() {
    return {10, figures::FontWeight::regular, true};
}

Rect ScalpMapPointerLabel::frame(figures::Surface& surface, Point centre) const {
    const auto size = surface.measure(text, font());
    // The extra 12 and 4 are margins of 6 at each side and 2 above and below. draw places the text
    // by the same 6 and 2, so they must change together.
    const double w = size.width + 12, h = size.height + 4;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

void ScalpMapPointerLabel::draw(figures::Surface& surface, Point centre,
                                const ScalpHeadColours& colours) const {
    const Rect box = frame(surface, centre);
    figures::Path capsule;
    capsule.addRoundedRect(box, box.height / 2);
    surface.fill(capsule, colours.labelGround);
    surface.stroke(capsule, colours.headOutline, {0.5});
    surface.drawText(text, {box.x + 6, box.y + 2}, font(), colours.labelInk);
}

std::string ScalpMapColourBar::unitText() const {
    // The scale is named only when it is logarithmic and the bar is asked to show it.
    // accessibilityValue names a logarithmic scale regardless of that setting.
    return range.isLogarithmic && showsScaleName ? unit + ", log scale" : unit;
}

std::string ScalpMapColourBar::accessibilityValue() const {
    std::string value = lowerText() + " to " + upperText() + " " + unit;
    if (range.isLogarithmic) value += ", logarithmic";
    return value;
}

figures::Font ScalpMapColourBar::font() {
    return {10, figures::FontWeight::regular, true};
}

ScalpMapColourBar::Arrangement ScalpMapColourBar::arrangement(figures::Surface& surface, double width) const {
    const auto f = font();
    // Five pieces 4 points apart, the two spacers at least 4 points each.
    const double row = surface.measure(lowerText(), f).width + surface.measure(unitText(), f).width +
                       surface.measure(upperText(), f).width + 4 * 4 + 2 * 4;
    return row <= width ? Arrangement::oneRow : Arrangement::twoRows;
}

double ScalpMapColourBar::height(figures::Surface& surface, double width) const {
    const double line = surface.metrics(font()).lineHeight;
    // Bar, gap and text lines add up as draw lays them out: a line height of 12 gives 20 for one
    // row and 33 for two.
    return arrangement(surface, width) == Arrangement::oneRow ? 6 + 2 + line : 6 + 2 + line + 1 + line;
}

// Only the frame's corner and width are used. The height is not checked, so the caller should
// reserve what height() gives for this width.
void ScalpMapColourBar::draw(figures::Surface& surface, const Rect& frame,
                             const ScalpHeadColours& colours) const {
    const double width = frame.width;
    figures::Path bar;
    bar.addRoundedRect({frame.x, frame.y, width, 6}, 3);
    surface.fillLinearGradient(bar, {frame.x, frame.y}, {frame.maxX(), frame.y}, scalpMapGradient(scale));

    const auto f = font();
    const double line = surface.metrics(f).lineHeight;
    const double top = frame.y + 6 + 2;
    const std::string lower = lowerText(), upper = upperText(), unitLine = unitText();
    const double lowerWidth = surface.measure(lower, f).width, upperWidth = surface.measure(upper, f).width;
    surface.drawText(lower, {frame.x, top}, f, colours.mutedText);
    surface.drawText(upper, {frame.maxX() - upperWidth, top}, f, colours.mutedText);
    const double unitWidth = surface.measure(unitLine, f).width;
    if (arrangement(surface, width) == Arrangement::oneRow) {
        // The spacers share the room evenly, so the unit sits midway between the two ends.
        const double left = frame.x + lowerWidth + 8, right = frame.maxX() - upperWidth - 8;
        // The unit is centred in the room left between the end texts, not in the frame. With a
        // width of 200 and end texts of 20 and 40 its middle lies at 90, not 100.
        surface.drawText(unitLine, {(left + right) / 2 - unitWidth / 2, top}, f, colours.mutedText);
        return;
    }
    const double unitTop = top + line + 1;
    auto shrunk = f;
    // The font shrinks just enough to fit, but not below 0.8 of its size. At width 100 a unit of
    // 110 is scaled by about 0.91, while one of 200 stops at 0.8, is still about 160 wide and gets
    // cut. The test for a positive unit width prevents a division by zero.
    if (unitWidth > width && unitWidth > 0) shrunk.size = f.size * std::max(width / unitWidth, 0.8);
    const std::string shown = cutToWidth(surface, unitLine, shrunk, width);
    // The text is measured again because it may have been both shrunk and cut, and centring needs
    // its final width.
    const double shownWidth = surface.measure(shown, shrunk).width;
    // The shrunk line keeps the row's height; its text is centred in it.
    const double shrunkTop = unitTop + (line - surface.metrics(shrunk).lineHeight) / 2;
    surface.drawText(shown, {frame.midX() - shownWidth / 2, shrunkTop}, shrunk, colours.mutedText);
}

}  // namespace nevo
