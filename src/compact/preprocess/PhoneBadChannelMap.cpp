/*
 * Turns electrode labels and scanned stretches into plain drawing data: positions, marks, widths
 * and the text that is read aloud. The map works out the head's centre and radius from the side
 * first, then projects the placed electrodes onto that one geometry, so they scale with the
 * outline. Non-finite input is replaced before the arithmetic, which keeps a NaN coordinate or
 * duration from reaching a view. No state is kept between calls.
 */
#include "compact/preprocess/PhoneBadChannelMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "electrodes/ScalpMapPicture.h"

namespace nevo::compact::preprocess {

namespace {

double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0;
}

std::string joined(const std::set<std::string>& labels) {
    std::string out;
    for (const auto& label : labels) {
        if (!out.empty()) out += ", ";
        out += label;
    }
    return out;
}

}  // namespace

PhoneHeadGeometry phoneHeadGeometry(double side) {
    const double s = std::isfinite(side) ? std::max(side, 0.0) : 0;
    return {s / 2, s / 2 + 6, 0.42 * s};
}

PhoneMapPoint phoneMapPoint(double x, double y, double z, const PhoneHeadGeometry& head) {
    x = finiteOrZero(x);
    y = finiteOrZero(y);
    z = finiteOrZero(z);
    constexpr double degrees = 180 / std::numbers::pi;
    // The clamp keeps acos defined when rounding leaves z just past 1 or -1. With z = 0 theta is
    // 90 and rho is 1, on the outline; z = -1 gives rho 2.
    const double theta = std::acos(std::clamp(z, -1.0, 1.0)) * degrees;
    const double rho = theta / 90;
    double phi = 0;
    // At the vertex x and y give no direction, so phi stays 0; for a unit vector rho is 0 there
    // too and the angle has no effect.
    if (std::abs(x) > 1e-12 || std::abs(y) > 1e-12) {
        phi = std::atan2(y, x) * degrees;
        if (phi < 0) phi += 360;
    }
    const double radians = phi / degrees;
    // The drawing's y grows downwards, so the sine is subtracted to put the nose on top. With side
    // 100 the centre is (50, 56) and the radius 42, so the point (0, 1, 0) lands at (50, 14).
    return {head.centreX + head.radius * rho * std::cos(radians),
            head.centreY - head.radius * rho * std::sin(radians)};
}

std::vector<PhoneMapElectrode> phoneBadChannelMap(const std::vector<std::string>& labels,
                                                  const std::set<std::string>& bad,
                                                  const std::set<std::string>& suggested,
                                                  const std::optional<RecordingElectrodeLayout>& layout,
                                                  bool dimmed, double side) {
    const PhoneHeadGeometry head = phoneHeadGeometry(side);
    std::vector<PhoneMapElectrode> out;
    for (const auto& placed : scalpPositions(labels, layout)) {
        PhoneMapElectrode e;
        e.label = placed.label;
        e.at = phoneMapPoint(placed.point.x, placed.point.y, placed.point.z, head);
        if (bad.contains(placed.label)) {
            e.mark = PhoneMapMark::bad;
            e.labelBelow = 11.8;
        } else if (suggested.contains(placed.label)) {
            e.mark = PhoneMapMark::suggested;
            e.labelBelow = 15.5;
        } else {
            // The pale mark is for electrodes in neither set; bad and suggested ones keep their
            // marks while dimmed is on.
            e.mark = dimmed ? PhoneMapMark::dimmed : PhoneMapMark::plain;
            e.labelBelow = 11.8;
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::string phoneBadChannelMapLabel(const std::set<std::string>& bad,
                                    const std::set<std::string>& suggested) {
    std::string out = "Head from above";
    if (!bad.empty()) out += ", bad: " + joined(bad);
    // a label in both sets is drawn, and so read, as bad
    std::set<std::string> onlySuggested;
    for (const auto& label : suggested)
        if (!bad.contains(label)) onlySuggested.insert(label);
    if (!onlySuggested.empty()) out += ", suggested: " + joined(onlySuggested);
    return out;
}

std::vector<PhoneStretchMark> phoneStretchMarks(const std::vector<BadStretch>& stretches, double duration,
                                                double width) {
    // Written so that NaN also falls to 1, which keeps the divisor below from being 0.
    const double d = std::isfinite(duration) && duration > 1 ? duration : 1;
    const double w = std::isfinite(width) ? std::max(width, 0.0) : 0;
    std::vector<PhoneStretchMark> out;
    out.reserve(stretches.size());
    // On a 300-point bar over 600 s, a stretch at 60 s lasting 6 s starts at 30 and would be 3
    // points wide, so it is widened to 4.
    for (const auto& s : stretches)
        out.push_back({finiteOrZero(s.start) / d * w, std::max(finiteOrZero(s.duration) / d * w, 4.0)});
    return out;
}

std::string phoneStretchCountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " stretch" : " stretches");
}

}  // namespace nevo::compact::preprocess
