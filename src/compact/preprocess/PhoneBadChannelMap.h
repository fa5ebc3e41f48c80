#pragma once

// The compact bad-channel map and bad-stretch bar without their views: where each electrode of
// a head seen from above goes on a drawing of a given side, how it is marked (bad before
// suggested, the others pale while a check runs), what the drawing reads aloud, and where the
// stretches of a scan lie on a bar as wide as the space. The views only place what this returns.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/quality/BadStretchScan.h"
#include "model/recording/ElectrodeLayoutRecord.h"

namespace nevo::compact::preprocess {

// The head in a drawing `side` points wide and side + 10 tall: its centre 6 points below the
// middle of the square part, its radius 0.42 of the side.
struct PhoneHeadGeometry {
    double centreX = 0;
    double centreY = 0;
    double radius = 0;
    bool operator==(const PhoneHeadGeometry&) const = default;
};
PhoneHeadGeometry phoneHeadGeometry(double side);

struct PhoneMapPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PhoneMapPoint&) const = default;
};
// A unit-sphere point (x to the right ear, y to the nose, z to the vertex) on the drawing: the
// polar angle over 90 degrees as the share of the head's radius (1 on the outline, more below the
// equator), the azimuth counter-clockwise from the right with the nose up. A non-finite
// coordinate counts as 0.
PhoneMapPoint phoneMapPoint(double x, double y, double z, const PhoneHeadGeometry& head);

enum class PhoneMapMark { bad, suggested, plain, dimmed };

struct PhoneMapElectrode {
    std::string label;
    PhoneMapPoint at;
    PhoneMapMark mark = PhoneMapMark::plain;
    double labelBelow = 0;  // the label's centre this far below the mark's
    bool operator==(const PhoneMapElectrode&) const = default;
};

// Every label with a head position, in the positions' order (from the layout when given, else
// the built-in 10-20/10-10 table); labels without one are left out.
std::vector<PhoneMapElectrode> phoneBadChannelMap(const std::vector<std::string>& labels,
                                                  const std::set<std::string>& bad,
                                                  const std::set<std::string>& suggested,
                                                  const std::optional<RecordingElectrodeLayout>& layout,
                                                  bool dimmed, double side);

// "Head from above", then ", bad: " and the bad labels in ascending order, then ", suggested: "
// and the suggested ones not also bad, each part only when it names a label.
std::string phoneBadChannelMapLabel(const std::set<std::string>& bad, const std::set<std::string>& suggested);

// One stretch on the bar: its left edge and width in points (never under 4 points wide).
struct PhoneStretchMark {
    double x = 0;
    double width = 0;
    bool operator==(const PhoneStretchMark&) const = default;
};
// The stretches on a bar `width` points wide over a recording of `duration` seconds (1 s or less
// counts as 1 s), in the stretches' order.
std::vector<PhoneStretchMark> phoneStretchMarks(const std::vector<BadStretch>& stretches, double duration,
                                                double width);
// "0 stretches", "1 stretch", "5 stretches".
std::string phoneStretchCountText(std::size_t count);

}  // namespace nevo::compact::preprocess
