#pragma once

// The spherical head model that scalp drawings and name-based electrode placement rest on: the
// unit-sphere positions of the 10-5 electrode system (with the older and ear names) and the label
// sets that tell 10-10 names from 10-5 names. Axes: x toward the right ear, y toward the nose, z
// toward the vertex; the head is the unit sphere around the origin.
//
// Every table is built once, on its first use (thread-safe), and never changes afterwards.

#include <functional>
#include <map>
#include <set>
#include <string>

namespace nevo::ScalpSphericalLayout {

struct Point {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const Point&) const = default;
};

using PositionTable = std::map<std::string, Point, std::less<>>;
using LabelSet = std::set<std::string, std::less<>>;

// Upper-case label -> unit-length point: the 345 positions of the 10-5 system and "O9", "O10",
// "T3", "T4", "T5", "T6", "A1", "A2", "M1", "M2" (355 keys). Callers upper-case the label before
// looking it up; a label that is not a key has no position.
const PositionTable& positions();

// "A1", "A2", "M1", "M2".
const LabelSet& earLabels();
// The 95 upper-case 10-10 labels (older temporal names and ear labels included).
const LabelSet& tenTenLabels();
// Every key of positions() and the ear labels (355 labels).
const LabelSet& tenFiveLabels();

}  // namespace nevo::ScalpSphericalLayout
