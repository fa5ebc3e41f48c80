#pragma once

// Turns the electrodes of a position file into directions on the unit head sphere (x toward the
// right ear, y toward the nose, z toward the vertex), whatever units, origin and axis order the
// file uses: head landmarks when present, a fitted sphere centre, the electrode names with a
// search over the 48 signed axis permutations, and a rescaling of each electrode's angle from the
// vertex. Pure functions; the notes are sentences for the user.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "electrodes/ElectrodePositionFile.h"
#include "electrodes/ScalpSphericalLayout.h"

namespace nevo::ElectrodeLayoutFitter {

using Point = ScalpSphericalLayout::Point;

struct Turn {
    std::array<double, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};  // row-major
    bool operator==(const Turn&) const = default;

    static Turn identity() { return {}; }
    static Turn leftRightMirror() { return {{-1, 0, 0, 0, 1, 0, 0, 0, 1}}; }
    Point apply(const Point& p) const;
    // self x other: `other` first, then self.
    Turn multiplied(const Turn& other) const;
};

double determinant(const Turn& turn);

struct Placed {
    std::string label;
    Point point;
    std::optional<std::string> canonical;
    bool operator==(const Placed&) const = default;
};

struct Result {
    std::vector<Placed> electrodes;
    Turn turn;
    bool usedLandmarks = false;
    int matchedNames = 0;
    std::optional<double> meanErrorDegrees;
    std::optional<double> maxErrorDegrees;
    bool needsReview = false;
    std::vector<std::string> notes;
    bool operator==(const Result&) const = default;

    Result turned(const Turn& by) const;
};

struct HeadFrame {
    Point origin;
    Point right;
    Point front;
    Point up;
};

// Never fails.
Result fit(const std::vector<ElectrodePositionFile::Entry>& entries, ElectrodePositionFile::Frame frame);

// The 48 signed axis permutations; the first is the identity.
const std::vector<Turn>& allTurns();
std::optional<HeadFrame> headFrame(const std::vector<ElectrodePositionFile::Entry>& entries);
std::optional<Point> sphereCentre(const std::vector<Point>& points);
// (fitted point, standard point) pairs -> the median ratio of standard to fitted polar angles.
std::optional<double> ringScale(const std::vector<std::pair<Point, Point>>& pairs);
double meanError(const std::vector<Point>& points, const std::vector<std::pair<std::size_t, Point>>& pairs,
                 const Turn& turn);

}  // namespace nevo::ElectrodeLayoutFitter
