#pragma once

// The spherical head model that scalp drawings and name-based electrode placement rest on: the
// unit-sphere positions of the 10-5 electrode system (with the older and ear names) and the label
// sets that tell 10-10 names from 10-5 names. Axes: x toward the right ear, y toward the nose, z
// toward the vertex; the head is the unit sphere around the origin.
//
// It also holds the flat head picture's projection and spherical-spline interpolation (Perrin et
// al. 1989, order 4, 50 Legendre terms) with the dense solver the fit uses.
//
// Every table is built once, on its first use (thread-safe), and never changes afterwards.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The flat head picture: the azimuth is kept and the radius is the polar angle from the vertex
// over 90 degrees (vertex at the centre, equator on the unit circle, nose toward +y).
std::pair<double, double> project(const Point& p);

// c_n = (2n + 1) / (n^4 (n + 1)^4 4 pi) for n = 1 ... 50 (index n - 1).
const std::array<double, 50>& splineCoefficients();
// g(x) by its Legendre series; x is clamped to [-1, 1] and NaN counts as -1.
double kernel(double x);
// g sampled at x = i / 8192 - 1 for i = 0 ... 16384.
const std::vector<double>& kernelTable();
// g by linear interpolation in kernelTable(), the grid's fast path.
double kernelFromTable(double cosine);

struct Spline {
    std::vector<Point> positions;
    std::vector<double> weights;
    double constant = 0;
    bool operator==(const Spline&) const = default;
};

// The interpolating spline through one value per unit-length point. None for fewer than three
// points, mismatched counts, a non-finite value or a singular system (two electrodes at one point).
std::optional<Spline> fitSpline(const std::vector<Point>& positions, const std::vector<double>& values);

// The spline on a size x size grid over the head picture, row-major, row 0 at the nose side and
// column 0 at the left ear side; cells outside the unit circle are empty. Size below 1: empty.
// `weights` holds one number per position.
std::vector<std::optional<double>> interpolateGrid(int size, const std::vector<Point>& positions,
                                                   const std::vector<double>& weights, double constant);
// The grids of several splines fitted over the same `positions`, in their order, each equal to
// interpolateGrid of its weights and constant; the cells' points and kernel values are computed
// once for all of them.
std::vector<std::vector<std::optional<double>>> interpolateGrids(int size,
                                                                 const std::vector<Point>& positions,
                                                                 const std::vector<Spline>& splines);

// Gaussian elimination with partial pivoting on copies of a size x size row-major matrix and its
// right-hand side. None when a pivot is at most 1e-12 in magnitude (or NaN), the inputs are not
// of the given size, or the solution is not finite.
std::optional<std::vector<double>> solveLinearSystem(const std::vector<double>& matrix,
                                                     const std::vector<double>& rhs, int size);

}  // namespace nevo::ScalpSphericalLayout
