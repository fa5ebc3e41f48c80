/*
 * Builds the paint commands for one requested layer of the head figure; nothing is painted here.
 * electrodeMapLayerCommands sets up a Drawing for that one call, and the method chosen by the
 * layer appends commands to its out list. List order is paint order, so later commands lie on top.
 * The electrodes layer also draws electrodes that are filled or bad, so the layers for those have
 * to be painted above it. electrodeMapLayerIdentity is separate from the drawing and builds its
 * strings from its arguments alone.
 */
#include "electrodes/ElectrodeMapCanvas.h"

#include <cmath>
#include <numbers>

namespace nevo {

namespace {

using figures::Colour;
using Kind = CanvasCommand::Kind;

// Splits a packed 0xRRGGBB value into channels from 0 to 1: 0xFF6961 gives 255, 105 and 97, hence
// 1, about 0.41 and about 0.38.
constexpr Colour hex(unsigned rgb, double alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// palette() fills these fields by position in both its dark and its light list, so a field added
// or moved here must change in both, or colours shift to the wrong parts.
struct Palette {
    Colour headFill, earFill, outline, faint, secondary, primary, discBase, notShownFill, plainRing,
        measureRing, badFill, suggestedRing, guide, line, discShadow, accentHalo;
};

Palette palette(const ElectrodeMapCanvasColours& c) {
    if (c.dark)
        return {
            hex(0x26272B),         hex(0x303237),         hex(0x5E646F),         hex(0x7B808C),
            hex(0xA9ADB8),         hex(0xF2F3F5),         hex(0x2E2E2E),         c.systemBackground,
            Colour::grey(1, 0.14), hex(0xA0A7B4),         hex(0xFF6961),         hex(0xFFB340),
            Colour::grey(1, 0.16), Colour::grey(1, 0.32), Colour::grey(0, 0.45), c.accent.withAlpha(0.26)};
    return {hex(0xFBFCFE),       hex(0xF4F5F9),       hex(0xB9C0CD),       hex(0x858A95),
            hex(0x666B78),       hex(0x1C1D21),       hex(0xFFFFFF),       Colour::white(),
            hex(0xDCDFE6),       hex(0x8A93A5),       hex(0xE5534B),       hex(0xE8890C),
            hex(0x1C1D21, 0.16), hex(0x1C1D21, 0.34), hex(0x101828, 0.16), c.accent.withAlpha(0.14)};
}

FigureRect circleRect(HeadPoint c, double r) {
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

CanvasCommand circle(HeadPoint c, double r, std::optional<Colour> fill,
                     std::optional<Colour> stroke = std::nullopt, double width = 1,
                     std::vector<double> dash = {}) {
    CanvasCommand cmd;
    cmd.kind = Kind::ellipse;
    cmd.rect = circleRect(c, r);
    cmd.fill = fill;
    cmd.stroke = stroke;
    cmd.lineWidth = width;
    cmd.dash = std::move(dash);
    return cmd;
}

CanvasCommand segment(HeadPoint a, HeadPoint b, Colour colour, double width, bool dashed) {
    CanvasCommand cmd;
    cmd.kind = Kind::line;
    cmd.points = {a, b};
    cmd.stroke = colour;
    cmd.lineWidth = width;
    cmd.roundCap = true;
    if (dashed) cmd.dash = {4, 3};
    return cmd;
}

CanvasCommand text(std::string s, HeadPoint at, double size, CanvasFontWeight weight, Colour colour) {
    CanvasCommand cmd;
    cmd.kind = Kind::text;
    cmd.text = std::move(s);
    cmd.points = {at};
    cmd.fontSize = size;
    cmd.weight = weight;
    cmd.fill = colour;
    return cmd;
}

CanvasCommand shadowBegin(const Palette& p) {
    CanvasCommand cmd;
    cmd.kind = Kind::beginShadow;
    cmd.shadow = p.discShadow;
    cmd.shadowRadius = 1.1;
    cmd.shadowY = 0.8;
    return cmd;
}

CanvasCommand shadowEnd() {
    CanvasCommand cmd;
    cmd.kind = Kind::endShadow;
    return cmd;
}

struct Drawing {
    const ElectrodeMapCanvasInput& in;
    const ElectrodeMapCanvasColours& colours;
    const CanvasTextMeasurer& measure;
    Palette p;
    double r;
    bool named;
    std::vector<CanvasCommand> out;

    // Null means the id has no placed point; callers then skip that electrode or line.
    const HeadPoint* point(const std::string& id) const {
        const auto it = in.points->byID.find(id);
        return it == in.points->byID.end() ? nullptr : &it->second;
    }

    // With false, draws highlighted lines too, so a selected line is a wider accent stroke laid
    // over its thin one.
    void lines(bool selected) {
        for (const auto& l : in.map->lines) {
            if (selected && !in.highlightedRowIDs.count(l.id)) continue;
            const auto* a = point(l.fromID);
            const auto* b = point(l.toID);
            if (!a || !b) continue;
            out.push_back(
                segment(*a, *b, selected ? colours.accent : p.line, selected ? 3 : 1.25, l.isRecordedPair));
        }
    }

    // Paints from back to front: ears and nose, the head disc that hides their inner parts, the
    // optional picture, and only then the outline and guides, which would otherwise be covered.
    void head() {
        const double R = in.geometry.radius;
        const HeadPoint c = in.geometry.center;
        const double f = 0.085 * R;
        for (const double side : {-1.0, 1.0}) {
            // An ear is 2f wide and centred 0.55f outside the head's edge. With R = 100, f is 8.5
            // and the right ear spans 96.175 to 113.175 from the centre, so its inner strip lies
            // under the head disc.
            const double left = side < 0 ? c.x - (R + 0.55 * f) - f : c.x + (R + 0.55 * f) - f;
            CanvasCommand ear;
            ear.kind = Kind::ellipse;
            ear.rect = {left, c.y - 0.3 * R, 2 * f, 0.6 * R};
            ear.fill = p.earFill;
            ear.stroke = p.outline;
            out.push_back(ear);
        }
        const double top = c.y - R;
        CanvasCommand nose;
        nose.kind = Kind::path;
        // Five points serve two quadratic curves: start, control, tip, control, end. At R = 100
        // the head's edge beside the nose is about 0.85 below the top, so the closing side, 3
        // below it, is hidden by the disc.
        nose.points = {{c.x - 0.13 * R, top + 3},
                       {c.x - 0.039 * R, top - 0.072 * R},
                       {c.x, top - 0.12 * R},
                       {c.x + 0.039 * R, top - 0.072 * R},
                       {c.x + 0.13 * R, top + 3}};
        nose.quads = {true, true};
        nose.closed = true;
        nose.fill = p.earFill;
        nose.stroke = p.outline;
        out.push_back(nose);
        out.push_back(circle(c, R, p.headFill));
        if (in.hasFillImage) {
            CanvasCommand image;
            image.kind = Kind::headImage;
            image.rect = circleRect(c, R);
            out.push_back(image);
        }
        out.push_back(circle(c, R, std::nullopt, p.outline));
        out.push_back(circle(c, 0.8 * R, std::nullopt, p.guide, 0.8, {3, 3}));
        CanvasCommand v = segment({c.x, c.y - 0.8 * R}, {c.x, c.y + 0.8 * R}, p.guide, 0.8, false);
        // segment() sets round caps, which would lengthen each dash and narrow the gaps, so the
        // crosshair turns them off to match the dashed inner circle.
        v.roundCap = false;
        v.dash = {3, 3};
        CanvasCommand h = segment({c.x - 0.8 * R, c.y}, {c.x + 0.8 * R, c.y}, p.guide, 0.8, false);
        h.roundCap = false;
        h.dash = {3, 3};
        out.push_back(v);
        out.push_back(h);
        out.push_back(text("L", {c.x - (R + 2 * f + 10), c.y}, 10.5, CanvasFontWeight::regular, p.faint));
        out.push_back(text("R", {c.x + R + 2 * f + 10, c.y}, 10.5, CanvasFontWeight::regular, p.faint));
        lines(false);
    }

    // In named mode the name is centred on the disc; in dots mode it goes to its precomputed label
    // centre, and an electrode without one gets no name. onFill picks the text colour used over
    // accent or bad discs.
    void name(const ElectrodeMap::Electrode& e, bool onFill, HeadPoint at) {
        using P = ElectrodeMap::Presence;
        if (named) {
            double size = e.name.size() < 4 ? 9.5 : 8.5;
            Colour colour = onFill                      ? colours.accentForeground
                            : e.presence == P::missing  ? p.faint
                            : e.presence == P::notShown ? p.secondary
                            : in.showsRegions           ? regionColours(e.region).label.resolved(colours.dark)
                                                        : p.primary;
            const double width = measure ? measure(e.name, size, CanvasFontWeight::semibold).width : 0;
            const double room = in.density.diameter + 4;
            // Shrinks the font in proportion until the name is at most 4 wider than the disc. A
            // diameter of 22 leaves room for 26, so a name measuring 32.5 at size 8.5 is drawn at
            // 6.8. Without a measurer the width counts as 0 and the size stays.
            if (width > room) size = size * room / width;
            out.push_back(text(e.name, {at.x, at.y + 0.3}, size, CanvasFontWeight::semibold, colour));
            return;
        }
        const auto centre = in.labelCenters.find(e.id);
        if (centre == in.labelCenters.end()) return;
        const Colour colour = onFill ? colours.accentText : e.presence == P::missing ? p.faint : p.secondary;
        const auto weight = onFill ? CanvasFontWeight::bold : CanvasFontWeight::medium;
        const HeadPoint l = centre->second;
        // Eight copies in the head colour, 45 degrees apart and 1.3 out, form a halo that sets the
        // name off from lines; the real text must come after them to lie on top.
        for (int k = 0; k < 8; ++k) {
            const double theta = k * std::numbers::pi / 4;
            out.push_back(text(e.name, {l.x + 1.3 * std::cos(theta), l.y + 1.3 * std::sin(theta)}, 8.5,
                               weight, p.headFill));
        }
        out.push_back(text(e.name, l, 8.5, weight, colour));
    }

    // The badge's top edge is 3 above the bottom of the disc, so the two overlap. The fallback
    // size of 12 by 9 gives a pill 18 wide with corner radius 4.5.
    void referenceBadge(HeadPoint at) {
        const LabelSize size = measure ? measure("Ref", 7.5, CanvasFontWeight::bold) : LabelSize{12, 9};
        CanvasCommand badge;
        badge.kind = Kind::roundedRect;
        badge.rect = {at.x - size.width / 2 - 3, at.y + r - 3, size.width + 6, size.height};
        badge.radius = size.height / 2;
        badge.fill = p.secondary;
        out.push_back(badge);
        out.push_back(text("Ref", {at.x, badge.rect.y + size.height / 2}, 7.5, CanvasFontWeight::bold,
                           Colour::white()));
    }

    void electrodes() {
        using P = ElectrodeMap::Presence;
        // Shown discs go down in one pass before the rings, badges and names, so a neighbour's
        // disc or shadow cannot cover those.
        out.push_back(shadowBegin(p));
        for (const auto& e : in.map->electrodes)
            if (const auto* at = point(e.id); at && e.presence == P::shown)
                out.push_back(circle(*at, r, p.discBase));
        out.push_back(shadowEnd());
        for (const auto& e : in.map->electrodes) {
            const auto* at = point(e.id);
            if (!at) continue;
            // A measure fill is used only after presence has been ruled on: a not-shown or missing
            // electrode ignores it. It in turn outranks the region ring.
            const auto fill = in.measureFills.find(e.id);
            if (e.presence == P::notShown) {
                out.push_back(circle(*at, r, p.notShownFill));
                out.push_back(circle(*at, r - 0.5, std::nullopt, p.secondary));
            } else if (e.presence == P::missing) {
                out.push_back(circle(*at, r - 0.5, std::nullopt, p.faint, 1, {2.2, 2.2}));
            } else if (fill != in.measureFills.end()) {
                out.push_back(
                    circle(*at, r - 0.6, fill->second.resolved(colours.dark), p.measureRing.withAlpha(0.7)));
            } else if (in.showsRegions) {
                const auto region = regionColours(e.region);
                // The 1.2 wide ring is centred 0.6 inside r, so its outer edge meets the disc's
                // edge. Dots get no wash and keep the fill beneath.
                out.push_back(
                    circle(*at, r - 0.6,
                           named ? std::optional<Colour>(region.wash.resolved(colours.dark)) : std::nullopt,
                           region.ring.resolved(colours.dark), 1.2));
            } else {
                out.push_back(circle(*at, r - 0.5, std::nullopt, p.plainRing));
            }
            if (e.isReference) referenceBadge(*at);
            name(e, false, *at);
        }
    }

    // Halos, discs and names are separate passes over one list, so a halo never tints a
    // neighbouring filled disc or its name.
    void filled() {
        std::vector<std::pair<const ElectrodeMap::Electrode*, HeadPoint>> list;
        for (const auto& e : in.map->electrodes)
            if (const auto* at = point(e.id); at && in.filledElectrodeIDs.count(e.id))
                list.emplace_back(&e, *at);
        for (const auto& [e, at] : list) out.push_back(circle(at, r + 4.5, p.accentHalo));
        out.push_back(shadowBegin(p));
        for (const auto& [e, at] : list) out.push_back(circle(at, r, colours.accent));
        out.push_back(shadowEnd());
        for (const auto& [e, at] : list) name(*e, true, at);
    }

    void badMarks() {
        for (const auto& e : in.map->electrodes) {
            const auto* at = point(e.id);
            if (!at || !in.badElectrodeIDs.count(e.id)) continue;
            // This disc covers a name written inside it, so named mode writes the name again; a
            // dots-mode label lies beside its dot and is not repeated.
            out.push_back(circle(*at, r, p.badFill));
            if (named) name(e, true, *at);
        }
        for (const auto& e : in.map->electrodes) {
            const auto* at = point(e.id);
            if (!at || !in.suggestedElectrodeIDs.count(e.id) || in.badElectrodeIDs.count(e.id)) continue;
            // The gap grows with the disc but is at least 2.6: r = 11 gives 3.08 and a ring radius
            // of 14.08, while r = 4 gives 1.12, raised to 2.6, and a ring radius of 6.6.
            out.push_back(
                circle(*at, r + std::max(0.28 * r, 2.6), std::nullopt, p.suggestedRing, 1.6, {2.6, 2}));
        }
    }
};

}  // namespace

std::vector<CanvasCommand> electrodeMapLayerCommands(ElectrodeMapLayer layer,
                                                     const ElectrodeMapCanvasInput& input,
                                                     const ElectrodeMapCanvasColours& colours,
                                                     const CanvasTextMeasurer& measure) {
    if (!input.map || !input.points) return {};
    // Initialised by position, so these values must follow the order of Drawing's members.
    Drawing d{input,
              colours,
              measure,
              palette(colours),
              input.density.diameter / 2,
              input.density.mode == ElectrodeMapDensity::Mode::named,
              {}};
    switch (layer) {
        case ElectrodeMapLayer::head:
            d.head();
            break;
        case ElectrodeMapLayer::selectedLines:
            d.lines(true);
            break;
        case ElectrodeMapLayer::electrodes:
            d.electrodes();
            break;
        case ElectrodeMapLayer::filledElectrodes:
            d.filled();
            break;
        case ElectrodeMapLayer::badMarks:
            d.badMarks();
            break;
    }
    // out is a member of a local object, so a plain return would copy the vector; the move avoids
    // that.
    return std::move(d.out);
}

// Region colours affect the electrodes layer alone, so only its identity carries showsRegions. A
// change in other inputs, such as measure fills, leaves an identity as it was unless the caller's
// key reflects it.
std::optional<std::string> electrodeMapLayerIdentity(ElectrodeMapLayer layer, const std::string& layerKey,
                                                     bool showsRegions) {
    switch (layer) {
        case ElectrodeMapLayer::selectedLines:
            return "lines#" + layerKey;
        case ElectrodeMapLayer::electrodes:
            return std::string("electrodes#") + (showsRegions ? "true" : "false") + "#" + layerKey;
        case ElectrodeMapLayer::filledElectrodes:
            return "filled#" + layerKey;
        default:
            return std::nullopt;
    }
}

}  // namespace nevo
