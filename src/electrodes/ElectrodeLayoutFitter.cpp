/*
 * Brings the electrode positions of a file onto the app's unit sphere, with x to the right, y to
 * the front and z up to the vertex. fit() runs the steps in a fixed order, each working on the
 * points the previous one left: head axes from landmarks, sphere centre, unit directions, matching
 * by name, a turn of the axes, and scaling of the angle from the vertex. The remaining distance to
 * the named sites is then reported in degrees. Result::turned() applies a further turn to a
 * finished result and measures it again.
 */
#include "electrodes/ElectrodeLayoutFitter.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "electrodes/ElectrodeNamingGuess.h"
#include "signal/ScalpLabels.h"

namespace nevo::ElectrodeLayoutFitter {
namespace {

constexpr double kPi = 3.141592653589793;

double degrees(double radians) {
    return radians * 180.0 / kPi;
}
// Rounding can push the dot product of two unit vectors slightly past 1, where acos would return
// NaN.
double acosDegrees(double c) {
    return degrees(std::acos(std::clamp(c, -1.0, 1.0)));
}
Point operator-(const Point& a, const Point& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point scaled(const Point& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double dot(const Point& a, const Point& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Point cross(const Point& a, const Point& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Point& a) {
    return std::sqrt(dot(a, a));
}
// A point at the centre has no direction and is given the vertex, so callers get a unit vector
// without dividing by zero.
Point direction(const Point& p) {
    const double l = length(p);
    return l <= 1e-12 ? Point{0, 0, 1} : scaled(p, 1.0 / l);
}
Point of(const ElectrodeCoordinate& c) {
    return {c.x, c.y, c.z};
}
// Changes ASCII letters only; other bytes of a UTF-8 label pass through untouched.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The point moved along its meridian to `scale` times its angle from the vertex.
Point scaledPolar(const Point& p, double scale) {
    const double rho = std::sqrt(p.x * p.x + p.y * p.y);
    // A point on the vertical axis has no meridian to move along, so it is returned as it is.
    if (rho <= 1e-12) return p;
    const double theta = scale * std::acos(std::clamp(p.z, -1.0, 1.0));
    // Past the south pole the meridian would carry the point over to the other side of the head.
    const double clamped = std::clamp(theta, 0.0, kPi);
    return {p.x / rho * std::sin(clamped), p.y / rho * std::sin(clamped), std::cos(clamped)};
}

// The first matching entry in file order wins; the order of the names plays no part.
std::optional<Point> landmark(const std::set<std::string>& names,
                              const std::vector<ElectrodePositionFile::Entry>& entries) {
    for (const auto& e : entries)
        if (names.contains(upper(e.label))) return of(e.coordinate);
    return std::nullopt;
}

const std::set<std::string>& nasionNames() {
    static const std::set<std::string> s{"NAS", "NASION", "FIDNZ"};
    return s;
}
const std::set<std::string>& leftEarNames() {
    static const std::set<std::string> s{"LPA", "FIDT9", "LEFTEAR"};
    return s;
}
const std::set<std::string>& rightEarNames() {
    static const std::set<std::string> s{"RPA", "FIDT10", "RIGHTEAR"};
    return s;
}
// NZ is accepted here but not in nasionNames(), so a file with NZ alone can supply a nose angle
// for scaling but no head axes.
const std::set<std::string>& noseDirectionNames() {
    static const std::set<std::string> s{"NAS", "NASION", "FIDNZ", "NZ"};
    return s;
}

const std::set<std::string>& tenFiveKnown() {
    static const std::set<std::string> s(ScalpSphericalLayout::tenFiveLabels().begin(),
                                         ScalpSphericalLayout::tenFiveLabels().end());
    return s;
}

// The axes are perpendicular unit vectors, so this moves and rotates the point without changing
// distances.
Point inFrame(const HeadFrame& f, const Point& p) {
    const Point d = p - f.origin;
    return {dot(d, f.right), dot(d, f.front), dot(d, f.up)};
}

// Without angles both values stay absent, which keeps "not measured" apart from an error of 0.
std::pair<std::optional<double>, std::optional<double>> errors(const std::vector<double>& angles) {
    if (angles.empty()) return {};
    double sum = 0;
    double largest = angles.front();
    for (const double a : angles) {
        sum += a;
        largest = std::max(largest, a);
    }
    return {sum / static_cast<double>(angles.size()), largest};
}

}  // namespace

// The matrix is stored row by row: entries 0 to 2 give the new x.
Point Turn::apply(const Point& p) const {
    const auto& m = matrix;
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
            m[6] * p.x + m[7] * p.y + m[8] * p.z};
}

// The product applies `other` first and this turn second.
Turn Turn::multiplied(const Turn& other) const {
    Turn out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += matrix[3 * r + k] * other.matrix[3 * k + c];
            out.matrix[3 * r + c] = s;
        }
    return out;
}

// It is negative for a turn that mirrors the head, and 1 or -1 for the matrices of allTurns().
double determinant(const Turn& t) {
    const auto& m = t.matrix;
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// Six axis orders times eight sign patterns give 48 turns, half of them mirrored. The identity
// comes first.
const std::vector<Turn>& allTurns() {
    static const std::vector<Turn> turns = [] {
        std::vector<Turn> out;
        const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (const auto& perm : perms)
            for (int j = 0; j < 8; ++j) {
                Turn t{{0, 0, 0, 0, 0, 0, 0, 0, 0}};
                for (int r = 0; r < 3; ++r) {
                    // The three bits of j are the signs of the rows. The order {1, 0, 2} with j =
                    // 1 gives x' = -y, y' = x, z' = z, a quarter turn about the vertical.
                    const bool negative = r == 0 ? (j & 1) != 0 : r == 1 ? (j & 2) != 0 : j >= 4;
                    t.matrix[static_cast<std::size_t>(3 * r + perm[r])] = negative ? -1 : 1;
                }
                out.push_back(t);
            }
        return out;
    }();
    return turns;
}

std::optional<HeadFrame> headFrame(const std::vector<ElectrodePositionFile::Entry>& entries) {
    const auto n = landmark(nasionNames(), entries);
    const auto l = landmark(leftEarNames(), entries);
    const auto r = landmark(rightEarNames(), entries);
    if (!n || !l || !r) return std::nullopt;
    const Point d = *r - *l;
    // Ear points that coincide give no left-right axis, and dividing by their distance would fail.
    if (length(d) <= 1e-9) return std::nullopt;
    HeadFrame f;
    f.right = scaled(d, 1.0 / length(d));
    f.origin = scaled(Point{l->x + r->x, l->y + r->y, l->z + r->z}, 0.5);
    Point v = *n - f.origin;
    // Removing the part along the ear axis makes the front perpendicular to it even when the
    // nasion is off centre. If nothing is left, the three landmarks lie on one line and define no
    // frame.
    v = v - scaled(f.right, dot(v, f.right));
    if (length(v) <= 1e-9) return std::nullopt;
    f.front = scaled(v, 1.0 / length(v));
    // Right cross front points up; swapping the operands would turn the head upside down.
    f.up = cross(f.right, f.front);
    return f;
}

// Least-squares sphere: for a point p on it, |p|² = 2c·p + (r² - |c|²), which is linear in the
// centre c and the bracket. The loop sums the normal equations for these four unknowns, hence at
// least four points.
std::optional<Point> sphereCentre(const std::vector<Point>& points) {
    if (points.size() < 4) return std::nullopt;
    std::vector<double> a(16, 0.0);
    std::vector<double> b(4, 0.0);
    double farthest = 0;
    for (const Point& p : points) {
        const double r[4] = {2 * p.x, 2 * p.y, 2 * p.z, 1};
        const double t = dot(p, p);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) a[static_cast<std::size_t>(4 * i + j)] += r[i] * r[j];
            b[static_cast<std::size_t>(i)] += r[i] * t;
        }
        farthest = std::max(farthest, length(p));
    }
    const auto x = ScalpSphericalLayout::solveLinearSystem(a, b, 4);
    if (!x) return std::nullopt;
    // Adds |c|² back to the fourth unknown: a centre of (0,0,1) with radius 2 is solved as 3, and
    // 3 + 1 = 4 is the squared radius.
    const double radius2 = (*x)[0] * (*x)[0] + (*x)[1] * (*x)[1] + (*x)[2] * (*x)[2] + (*x)[3];
    // The negated comparison also rejects NaN. A radius far larger than the points' extent means
    // they are almost flat, which leaves the centre ill-defined.
    if (!(radius2 > 0) || std::sqrt(radius2) >= 50 * farthest + 1) return std::nullopt;
    return Point{(*x)[0], (*x)[1], (*x)[2]};
}

// Each pair holds the file's direction and then the site's. The ratio of their angles from the
// vertex is the factor that moves the file's ring onto the site's: 72 against 80 degrees gives
// 0.9.
std::optional<double> ringScale(const std::vector<std::pair<Point, Point>>& pairs) {
    std::vector<double> ratios;
    for (const auto& [q, s] : pairs) {
        const double a = acosDegrees(s.z);
        const double b = acosDegrees(q.z);
        // Near the vertex a small position error changes the ratio greatly, so only sites from 30
        // to 100 degrees count.
        if (a >= 30 && a <= 100 && b > 10) ratios.push_back(a / b);
    }
    if (ratios.size() < 3) return std::nullopt;
    std::sort(ratios.begin(), ratios.end());
    // The median keeps a few misplaced electrodes from setting the scale; a result outside 0.6 to
    // 1.4 is refused.
    const double m = ratios[ratios.size() / 2];
    if (m < 0.6 || m > 1.4) return std::nullopt;
    return m;
}

double meanError(const std::vector<Point>& points, const std::vector<std::pair<std::size_t, Point>>& pairs,
                 const Turn& turn) {
    std::vector<std::pair<Point, Point>> turned;
    for (const auto& [i, s] : pairs) turned.emplace_back(turn.apply(points[i]), s);
    // The scale is found anew for each turn, because the angles depend on which axis points up.
    // Without it, a file with a different ring height would look wrongly turned.
    const double scale = ringScale(turned).value_or(1.0);
    double sum = 0;
    for (auto& [q, s] : turned) {
        if (std::fabs(scale - 1) > 1e-12) q = scaledPolar(q, scale);
        sum += acosDegrees(dot(q, s));
    }
    return turned.empty() ? 0.0 : sum / static_cast<double>(turned.size());
}

Result fit(const std::vector<ElectrodePositionFile::Entry>& entries, ElectrodePositionFile::Frame frame) {
    Result result;
    const auto electrodes = ElectrodePositionFile::withoutLandmarks(entries);
    // points, canonical and the indices in pairs all run parallel to electrodes, so none may be
    // reordered or filtered alone.
    std::vector<Point> points;
    for (const auto& e : electrodes) points.push_back(of(e.coordinate));

    const auto head = headFrame(entries);
    if (head) {
        for (Point& p : points) p = inFrame(*head, p);
        result.usedLandmarks = true;
        result.notes.emplace_back("The nasion and the points in front of the ears set the head's axes.");
    }
    // A spherical file without a head frame is already given about its centre. With a frame the
    // origin has moved to between the ears, so the centre must be found again.
    const bool centred = !(frame == ElectrodePositionFile::Frame::spherical && !head);
    Point centre{0, 0, 0};
    if (centred) {
        centre = sphereCentre(points).value_or(Point{0, 0, 0});
        for (Point& p : points) p = direction(p - centre);
    } else {
        for (Point& p : points) p = direction(p);
    }

    std::vector<std::optional<std::string>> canonical(electrodes.size());
    std::vector<std::string> labels;
    for (const auto& e : electrodes) labels.push_back(e.label);
    // The labels are judged together first; if they fail, no name is resolved, no pair forms and
    // the turn search is skipped.
    if (labelsUseStandardSiteNames(labels)) {
        for (std::size_t i = 0; i < electrodes.size(); ++i) {
            const auto r = ScalpLabelResolution::resolve(electrodes[i].label, tenFiveKnown());
            if (r.status == ScalpLabelResolutionStatus::recognized) canonical[i] = r.canonicalLabel;
        }
    }
    std::vector<std::pair<std::size_t, Point>> pairs;
    for (std::size_t i = 0; i < electrodes.size(); ++i) {
        if (!canonical[i]) continue;
        const auto it = ScalpSphericalLayout::positions().find(upper(*canonical[i]));
        if (it != ScalpSphericalLayout::positions().end()) pairs.emplace_back(i, it->second);
    }
    result.matchedNames = static_cast<int>(pairs.size());

    // With fewer than four matched names, the file's own axes are kept.
    if (pairs.size() >= 4) {
        const double identityError = meanError(points, pairs, Turn::identity());
        const auto& turns = allTurns();
        Turn best = turns.front();
        double bestError = meanError(points, pairs, best);
        for (std::size_t t = 1; t < turns.size(); ++t) {
            const double e = meanError(points, pairs, turns[t]);
            if (e < bestError) {
                best = turns[t];
                bestError = e;
            }
        }
        // A turn must fit within 20 degrees and beat the unturned error by more than 10. An error
        // of 35 against 8 is turned; 12 against 4 is left alone, so small gains do not flip a
        // plausible file.
        if (best != Turn::identity() && bestError <= 20 && bestError < identityError - 10) {
            for (Point& p : points) p = best.apply(p);
            result.turn = best;
            // The product is the identity only when the chosen turn exactly undoes the left-right
            // mirror; other reflections get the general note.
            const bool mirror =
                determinant(best) < 0 && Turn::leftRightMirror().multiplied(best) == Turn::identity();
            result.notes.emplace_back(
                mirror ? "Left and right were the other way round in the file and were swapped."
                       : "The file's axes were turned to put the nose forward and the left on "
                         "the left, as its names show.");
        } else if (identityError > 20) {
            result.notes.emplace_back(
                "The file's electrodes are far from the places their names have; check the "
                "picture.");
            result.needsReview = true;
        }
    } else if (!head && frame == ElectrodePositionFile::Frame::unknown) {
        result.notes.emplace_back(
            "The file does not say which way the head faces; check the picture and turn it if needed.");
        result.needsReview = true;
    }

    // Built again because the turn may have moved the points since the pairs were scored.
    std::vector<std::pair<Point, Point>> current;
    for (const auto& [i, s] : pairs) current.emplace_back(points[i], s);
    std::optional<double> scale = ringScale(current);
    if (!scale) {
        if (auto nose = landmark(noseDirectionNames(), entries)) {
            Point p = *nose;
            // The nose must pass through the same frame, centre, direction and turn as the
            // electrodes, in that order, or its angle would not compare with theirs.
            if (head) p = inFrame(*head, p);
            if (centred) p = p - centre;
            p = result.turn.apply(direction(p));
            const double a = acosDegrees(p.z);
            // The fallback scale puts the nose at 90 degrees from the vertex: found at 100, it
            // gives 0.9.
            if (a >= 60 && a <= 140) scale = 90 / a;
        }
    }
    // Differences of up to 3 percent are left as they are. Scaling follows the turn because it
    // measures from the z axis, which must already point to the vertex.
    if (scale && std::fabs(*scale - 1) > 0.03) {
        for (Point& p : points) p = scaledPolar(p, *scale);
        result.notes.emplace_back(
            *scale < 1 ? "The file puts the 10-20 ring further down the head (BESA's way); the "
                         "angles from the vertex were scaled to the app's."
                       : "The file puts the 10-20 ring higher on the head; the angles from the "
                         "vertex were scaled to the app's.");
    }

    std::vector<double> angles;
    // Measured after turning and scaling, so the errors describe the positions that are returned.
    for (const auto& [i, s] : pairs) angles.push_back(acosDegrees(dot(points[i], s)));
    std::tie(result.meanErrorDegrees, result.maxErrorDegrees) = errors(angles);
    for (std::size_t i = 0; i < electrodes.size(); ++i)
        result.electrodes.push_back({electrodes[i].label, points[i], canonical[i]});
    return result;
}

Result Result::turned(const Turn& by) const {
    // Works on a copy, so the earlier result stays available; its notes and matched count carry
    // over, and no new scale is fitted.
    Result out = *this;
    std::vector<double> angles;
    for (Placed& e : out.electrodes) {
        e.point = by.apply(e.point);
        // Electrodes without a 10-5 name are still turned but add nothing to the error.
        if (!e.canonical || !ScalpSphericalLayout::tenFiveLabels().contains(*e.canonical)) continue;
        const auto it = ScalpSphericalLayout::positions().find(upper(*e.canonical));
        if (it != ScalpSphericalLayout::positions().end())
            angles.push_back(acosDegrees(dot(e.point, it->second)));
    }
    // The new turn goes on the left because it acts after the stored one; turns do not commute, so
    // the reverse would record a different orientation.
    out.turn = by.multiplied(turn);
    out.needsReview = false;
    std::tie(out.meanErrorDegrees, out.maxErrorDegrees) = errors(angles);
    return out;
}

}  // namespace nevo::ElectrodeLayoutFitter
