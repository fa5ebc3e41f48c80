/*
 * Builds the interpolated band-power heads in two stages: makePictures computes the ranges and
 * pictures from the maps, the excluded labels and the layout, then heads() and colourBars() dress
 * that result with titles, units and suggested labels. Key compares the inputs of the first stage,
 * so a view can tell when the pictures must be computed again. A head then draws itself from its
 * own copy of the picture and needs nothing from the maps. Suggested labels enter only in the
 * second stage, so changing them leaves the pictures valid.
 */
#include "electrodes/WorkspaceBandPowerMaps.h"

#include <algorithm>
#include <cmath>

namespace nevo {

namespace {

using figures::Point;

// Filters by label only: values that are NaN or infinite stay in the list, and its users have to
// cope with them.
std::vector<double> valuesKept(const ScalpBandPowerTopomap& map, const std::set<std::string>& excluded) {
    std::vector<double> values;
    for (const auto& point : map.points)
        if (!excluded.contains(point.channelLabel)) values.push_back(point.value);
    return values;
}

// Equal numbers, or both NaN.
bool sameNumber(double a, double b) {
    // NaN compares unequal to itself, so the plain == alone would make a map holding one differ
    // from its own copy.
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool samePoints(const std::vector<ScalpTopographyValue>& a, const std::vector<ScalpTopographyValue>& b) {
    // The form with both ends treats lists of different length as unequal instead of reading past
    // the shorter one. Order counts: the same points in another order are a different map.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ScalpTopographyValue& p, const ScalpTopographyValue& q) {
                          return p.channelLabel == q.channelLabel && sameNumber(p.x, q.x) &&
                                 sameNumber(p.y, q.y) && sameNumber(p.value, q.value) &&
                                 p.channelIndex == q.channelIndex;
                      });
}

// Written out field by field so that the numbers go through sameNumber. A field added to the map
// has to be added here as well, or a change in it would leave the old pictures in place.
bool sameMap(const ScalpBandPowerTopomap& a, const ScalpBandPowerTopomap& b) {
    return a.band == b.band && a.dataSourceLabel == b.dataSourceLabel && a.unit == b.unit &&
           a.interpolationMethod == b.interpolationMethod && a.recognizedLabels == b.recognizedLabels &&
           a.skippedLabels == b.skippedLabels && a.warnings == b.warnings && samePoints(a.points, b.points);
}

bool sameMap(const std::optional<ScalpBandPowerTopomap>& a, const std::optional<ScalpBandPowerTopomap>& b) {
    // Two absent maps are equal, one absent map is not; by the time the maps are dereferenced both
    // are known to exist.
    return a.has_value() == b.has_value() && (!a || sameMap(*a, *b));
}

bool sameLayout(const std::optional<RecordingElectrodeLayout>& a,
                const std::optional<RecordingElectrodeLayout>& b) {
    if (a.has_value() != b.has_value()) return false;
    // Past this line both layouts exist, because the line above has ruled out a single one.
    if (!a) return true;
    using Position = RecordingElectrodeLayout::Position;
    return a->source == b->source && a->fileName == b->fileName && a->fileFormat == b->fileFormat &&
           a->capName == b->capName && a->mirrored == b->mirrored && a->axesTurned == b->axesTurned &&
           a->confirmedAt == b->confirmedAt &&
           std::equal(a->positions.begin(), a->positions.end(), b->positions.begin(), b->positions.end(),
                      [](const Position& p, const Position& q) {
                          return p.label == q.label && p.name == q.name && sameNumber(p.x, q.x) &&
                                 sameNumber(p.y, q.y) && sameNumber(p.z, q.z);
                      });
}

}  // namespace

// The provenance text takes part although makePictures does not read it, so a pair that differs
// only there still counts as a new key.
bool WorkspaceBandPowerMaps::Key::operator==(const Key& other) const {
    return pair.band == other.pair.band && sameMap(pair.rawMap, other.pair.rawMap) &&
           sameMap(pair.processedMap, other.pair.processedMap) &&
           sameMap(pair.differenceMap, other.pair.differenceMap) &&
           pair.provenanceSummary == other.pair.provenanceSummary && excluded == other.excluded &&
           sameLayout(layout, other.layout);
}

std::vector<std::string> ScalpBandPowerHead::titleLines() const {
    // Only the first space splits: "Raw" stays one line, and a title of three words puts the last
    // two on the second line.
    const auto space = title.find(' ');
    if (space == std::string::npos) return {title};
    return {title.substr(0, space), title.substr(space + 1)};
}

std::string ScalpBandPowerHead::valuesSummary() const {
    std::string text;
    // Goes through the electrodes rather than the values, which gives the head's order; electrodes
    // without a value are passed over and the unit is written once at the end.
    for (const auto& e : picture.electrodes) {
        const auto value = picture.values.find(e.label);
        if (value == picture.values.end()) continue;
        if (!text.empty()) text += ", ";
        text += e.label + " " + scalpScaleText(value->second);
    }
    return text.empty() ? "No values" : text + " " + unit;
}

std::string ScalpBandPowerHead::pointerText(const ScalpMapElectrode& electrode) const {
    // The excluded list is searched first and by the whole electrode, not by its label, so an
    // excluded electrode reads as left out even if a value exists for it.
    if (std::find(picture.excluded.begin(), picture.excluded.end(), electrode) != picture.excluded.end())
        return electrode.label + " bad, left out";
    const auto value = picture.values.find(electrode.label);
    // Without a value the label stands alone, and a suggested channel is not named as such either.
    if (value == picture.values.end()) return electrode.label;
    std::string text = electrode.label + "  " + scalpScaleText(value->second) + " " + unit;
    if (suggested.contains(electrode.label)) text += ", suggested bad";
    return text;
}

std::vector<ScalpMapElectrode> ScalpBandPowerHead::pointable() const {
    auto all = picture.electrodes;
    all.insert(all.end(), picture.excluded.begin(), picture.excluded.end());
    return all;
}

void ScalpBandPowerHead::draw(figures::Surface& surface, double side, const ScalpHeadColours& colours,
                              const std::optional<ScalpMapElectrode>& pointed) const {
    const auto head = ScalpHeadGeometry::inView(side, side);
    drawScalpEarsAndNose(surface, head.centre, head.radius, colours);
    fillScalpHeadDisc(surface, head.centre, head.radius, colours);
    // The picture fills the square around the head, so it is clipped to the disc. The restore must
    // come before the outline, or the clip would cut off the outer half of its stroke and the
    // ears' side of later drawing.
    if (picture.image) {
        surface.save();
        surface.clip(scalpCircle(head.centre, head.radius));
        surface.drawImage(*picture.image, head.square(), true);
        surface.restore();
    }
    strokeScalpHeadOutline(surface, head.centre, head.radius, colours);

    std::vector<ScalpSphericalLayout::Point> points;
    // The dot size comes from all pointable electrodes, so the excluded ones count towards the
    // spacing as well.
    for (const auto& e : pointable()) points.push_back(e.point);
    const double u = scalpDotRadius(points, bandPowerDotBase, head.centre, head.radius);
    for (const auto& e : picture.electrodes) {
        const Point c = head.dotCentre(e.point);
        // Small dots are plain marks without outline or ring, capped at a radius of 1.8: u = 2
        // gives 1.1, u = 4 would give 2.2 and is cut to 1.8.
        if (smallDots) {
            surface.fill(scalpCircle(c, std::min(0.55 * u, 1.8)), figures::Colour::black().withAlpha(0.55));
            continue;
        }
        const auto dot = scalpCircle(c, u);
        surface.fill(dot, figures::Colour::white());
        surface.stroke(dot, colours.dotOutline, {std::min(0.5 * u, 1.2)});
        if (suggested.contains(e.label)) {
            // Ring width and dashes scale with the dot but have floors that keep them visible on
            // small heads. For u = 4 the width is 1.8 with dashes of 2.8 and gaps of 2; for u = 2
            // the width would be 0.9 and is raised to 1.
            const figures::StrokeStyle ring{std::max(0.45 * u, 1.0),
                                            figures::LineCap::butt,
                                            figures::LineJoin::miter,
                                            {std::max(0.7 * u, 1.5), std::max(0.5 * u, 1.2)}};
            surface.stroke(scalpCircle(c, 1.75 * u), colours.suggested, ring);
        }
    }
    // Bad dots come last and keep their full size even with smallDots, so a neighbouring dot
    // cannot cover them.
    for (const auto& e : picture.excluded)
        surface.fill(scalpCircle(head.dotCentre(e.point), 1.05 * u), colours.bad);

    if (pointed) {
        const ScalpMapPointerLabel label{pointerText(*pointed)};
        label.draw(surface, ScalpMapPointer::labelCentre(*pointed, head), colours);
    }
}

std::optional<WorkspaceBandPowerMaps::Pictures> WorkspaceBandPowerMaps::makePictures(
    const ScalpBandPowerPairedTopomap& pair, const std::set<std::string>& excluded,
    const std::optional<RecordingElectrodeLayout>& layout) {
    // Raw and processed values are pooled before the range is taken; with a range each, the same
    // colour would mean different powers on the two heads.
    auto powerValues = valuesKept(pair.rawMap, excluded);
    if (pair.processedMap) {
        const auto processed = valuesKept(*pair.processedMap, excluded);
        powerValues.insert(powerValues.end(), processed.begin(), processed.end());
    }
    const auto powerRange = ScalpMapRange::power(powerValues);
    // Without a power range there is no result at all, not even a change picture.
    if (!powerRange) return std::nullopt;

    Pictures pictures;
    pictures.powerRange = *powerRange;
    pictures.raw =
        ScalpMapPicture::make(pair.rawMap, excluded, layout, *powerRange, ScalpMapColourScale::power);
    if (pair.processedMap)
        pictures.preview = ScalpMapPicture::make(*pair.processedMap, excluded, layout, *powerRange,
                                                 ScalpMapColourScale::power);
    if (pair.differenceMap) {
        const auto differences = valuesKept(*pair.differenceMap, excluded);
        pictures.changeRange = ScalpMapRange::change(differences);
        // A difference map that yields no range leaves change empty, and heads() and colourBars()
        // then omit it.
        if (pictures.changeRange) {
            pictures.change = ScalpMapPicture::make(*pair.differenceMap, excluded, layout,
                                                    *pictures.changeRange, ScalpMapColourScale::change);
            // Non-finite differences are ignored: {0, NaN, 0} counts as no change, {0, 0.2} does
            // not.
            pictures.changeIsNone = std::all_of(differences.begin(), differences.end(),
                                                [](double v) { return !std::isfinite(v) || v == 0; });
        }
    }
    return pictures;
}

std::vector<ScalpBandPowerHead> WorkspaceBandPowerMaps::heads(const Pictures& pictures) const {
    std::vector<ScalpBandPowerHead> out;
    out.push_back({"Raw", pictures.raw, pair.rawMap.unit, suggested, false});
    if (pictures.preview) out.push_back({"Preview", *pictures.preview, pair.rawMap.unit, suggested, false});
    // The pictures are passed in separately from this object's pair, so the difference map is
    // checked again before its unit is read.
    if (pictures.change && pictures.changeRange && pair.differenceMap)
        out.push_back({"Change", *pictures.change, pair.differenceMap->unit, suggested, false});
    return out;
}

std::vector<ScalpMapColourBar> WorkspaceBandPowerMaps::colourBars(const Pictures& pictures) const {
    std::vector<ScalpMapColourBar> bars;
    bars.push_back({ScalpMapColourScale::power, pictures.powerRange, pair.rawMap.unit, true});
    // With no change the bar is dropped but heads() still returns the Change head.
    if (pictures.change && pictures.changeRange && pair.differenceMap && !pictures.changeIsNone)
        bars.push_back({ScalpMapColourScale::change, *pictures.changeRange, pair.differenceMap->unit, true});
    return bars;
}

// This text describes what makePictures and the drawing do, so a change to the shared range, the
// exclusion or the markers has to be reflected here.
std::string WorkspaceBandPowerMaps::methodNote() {
    return "Colours between the electrodes are spherical-spline interpolations (Perrin et al. 1989) of the "
           "band "
           "power at each electrode, which is shown unchanged. Raw and Preview share one logarithmic colour "
           "scale; Change has its own, centred on zero. A channel marked bad is a red dot and is left out of "
           "the "
           "colours; one suggested and not decided has an orange dashed ring and is still in them.";
}

}  // namespace nevo
