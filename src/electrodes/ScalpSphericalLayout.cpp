/*
 * Places electrode names on a unit sphere and interpolates values measured there over the head. On
 * the sphere x grows to the right ear, y to the nose and z to the vertex. The position table is
 * built on first use from rows, rims and aliases, and the label sets follow from it or from the
 * same rows. For a picture, fitSpline sets up a linear system from the exact kernel and solves it;
 * its weights, with the positions in the same order, then go to the grid functions, which read the
 * kernel from a table.
 */
#include "electrodes/ScalpSphericalLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

// The positions feed the built-in sample recording, whose bytes must not depend on the machine:
// this file is compiled without floating-point contraction (see cmake/Core.cmake).

namespace nevo::ScalpSphericalLayout {
namespace {

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

Point operator-(const Point& a, const Point& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point operator+(const Point& a, const Point& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point operator*(const Point& a, double s) {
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
// Swaps left and right. Negating x is exact, so right-hand electrodes built this way match their
// left-hand partners bit for bit in y and z.
Point mirrored(const Point& p) {
    return {-p.x, p.y, p.z};
}

// The point a fraction t of the way from L to M along the circle through L, M and L's mirror
// image (the arc of one row across the head).
Point arcPoint(const Point& l, const Point& m, double t) {
    // The normal of the plane that holds L, M and the mirror image; that plane cuts the sphere in
    // the circle the row follows.
    Point n = cross(m - l, mirrored(l) - l);
    const double nLength = length(n);
    // With L on the midline or equal to M the three points span no plane, and dividing by this
    // length would fail.
    if (nLength <= 1e-12) return l;
    n = {n.x / nLength, n.y / nLength, n.z / nLength};
    // The foot of the perpendicular from the sphere's centre to the plane, which is the centre of
    // the circle. For the row through the vertex it is the origin.
    const Point centre = n * dot(n, l);
    const Point a = l - centre;
    const Point b = m - centre;
    // The signed angle from a to b about n. Both arguments carry the same factor of the two
    // lengths, so neither vector has to be normalised.
    const double alpha = std::atan2(dot(n, cross(a, b)), dot(a, b));
    const double phi = t * alpha;
    // Rotates a about n by phi, which works in this short form because a is perpendicular to n. t
    // = 0 gives L and t = 1 gives M.
    const Point p = a * std::cos(phi) + cross(n, a) * std::sin(phi) + centre;
    const double pLength = length(p);
    // Takes out the rounding drift, so that later dot products can be read as cosines.
    return {p.x / pLength, p.y / pLength, p.z / pLength};
}

// One left-to-right row of electrodes. The inner prefix names Z and 1 to 6, the outer one 7 to 10
// with their half steps, which is why one row yields both FC3 and FT7.
struct Row {
    std::string_view inner;
    std::string_view outer;
    double u;     // degrees from the vertex along the midline, positive toward the nose
    bool tenTen;  // a row of the 10-10 system
};

// Rows lie 9 degrees apart along the midline, and every second one, at a multiple of 18 degrees,
// belongs to the 10-10 system.
constexpr std::array<Row, 15> kRows = {{
    {"AFP", "AFP", 63, false},
    {"AF", "AF", 54, true},
    {"AFF", "AFF", 45, false},
    {"F", "F", 36, true},
    {"FFC", "FFT", 27, false},
    {"FC", "FT", 18, true},
    {"FCC", "FTT", 9, false},
    {"C", "T", 0, true},
    {"CCP", "TTP", -9, false},
    {"CP", "TP", -18, true},
    {"CPP", "TPP", -27, false},
    {"P", "P", -36, true},
    {"PPO", "PPO", -45, false},
    {"PO", "PO", -54, true},
    {"POO", "POO", -63, false},
}};

// A short row at the front or back rim, placed straight on a ring around the vertex instead of
// along an arc. Azimuths run from the right ear through the nose at 90 degrees to the back at 270.
// Only the left-hand azimuths are stored; the even-numbered side is mirrored.
struct RimRow {
    std::string_view prefix;
    double theta;  // polar angle from the vertex, degrees
    double zAzimuth;
    double oneAzimuth;
    double oneHalfAzimuth;
};

constexpr std::array<RimRow, 6> kRimRows = {{
    {"N", 90, 90, 108, 99},
    {"NFP", 81, 90, 108, 99},
    {"FP", 72, 90, 108, 99},
    {"O", 72, 270, 252, 261},
    {"OI", 81, 270, 252, 261},
    {"I", 90, 270, 252, 261},
}};

std::string join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

PositionTable buildPositions() {
    PositionTable table;
    const auto insert = [&table](std::string label, Point p) { table.insert_or_assign(std::move(label), p); };

    struct Suffix {
        std::string_view name;
        std::string_view mirror;
        double fraction;
    };
    // Each left-hand suffix with its right-hand partner and its share of the way from the row's
    // lateral end to the midline. In the C row, T7 lies 72 degrees from the vertex, so C3 at 0.5
    // lies at 36 degrees.
    constexpr std::array<Suffix, 8> kSuffixes = {{
        {"7", "8", 0},
        {"7H", "8H", 0.125},
        {"5", "6", 0.25},
        {"5H", "6H", 0.375},
        {"3", "4", 0.5},
        {"3H", "4H", 0.625},
        {"1", "2", 0.75},
        {"1H", "2H", 0.875},
    }};

    for (const Row& row : kRows) {
        Point midline{0, 0, 1};
        if (row.u != 0) {
            const double a = radians(std::fabs(row.u));
            const double beta = radians(row.u > 0 ? 90.0 : 270.0);
            // beta points to the nose or to the back, and a is the angle from the vertex. FZ with
            // u = 36 comes out near (0, 0.588, 0.809).
            midline = {std::cos(beta) * std::sin(a), std::sin(beta) * std::sin(a), std::cos(a)};
        }
        insert(join(row.inner, "Z"), midline);

        // The azimuth of the row's left end: 180 degrees is the left ear, and front rows turn
        // toward the nose. F7 gets 180 - 36 = 144 degrees, raised 18 degrees above ear level.
        const double lambda = radians(180.0 - row.u);
        const double ring = radians(18.0);
        const Point lateral{std::cos(lambda) * std::cos(ring), std::sin(lambda) * std::cos(ring),
                            std::sin(ring)};
        for (const Suffix& s : kSuffixes) {
            const Point p = arcPoint(lateral, midline, s.fraction);
            const std::string_view prefix = s.name.front() == '7' ? row.outer : row.inner;
            insert(join(prefix, s.name), p);
            insert(join(prefix, s.mirror), mirrored(p));
        }
        const double low = radians(9.0);
        // The 9 and 10 positions lie below the arc's end, so they are set directly at the row's
        // azimuth: half steps 9 degrees above ear level, full steps on it.
        const Point nineHalf{std::cos(lambda) * std::cos(low), std::sin(lambda) * std::cos(low),
                             std::sin(low)};
        insert(join(row.outer, "9H"), nineHalf);
        insert(join(row.outer, "10H"), mirrored(nineHalf));
        const Point nine{std::cos(lambda), std::sin(lambda), 0};
        insert(join(row.outer, "9"), nine);
        insert(join(row.outer, "10"), mirrored(nine));
    }

    for (const RimRow& row : kRimRows) {
        const double theta = radians(row.theta);
        const auto onRing = [theta](double azimuthDegrees) {
            const double phi = radians(azimuthDegrees);
            return Point{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
        };
        const Point one = onRing(row.oneAzimuth);
        const Point oneHalf = onRing(row.oneHalfAzimuth);
        insert(join(row.prefix, "Z"), onRing(row.zAzimuth));
        insert(join(row.prefix, "1"), one);
        insert(join(row.prefix, "2"), mirrored(one));
        insert(join(row.prefix, "1H"), oneHalf);
        insert(join(row.prefix, "2H"), mirrored(oneHalf));
    }

    // The result of find is used unchecked, so the target has to be in the table already. Aliases
    // therefore follow the two loops, and M1 follows A1.
    const auto alias = [&table, &insert](std::string label, std::string_view of) {
        insert(std::move(label), table.find(of)->second);
    };
    alias("O9", "I1");
    alias("O10", "I2");
    alias("T3", "T7");
    alias("T4", "T8");
    alias("T5", "P7");
    alias("T6", "P8");
    const double ear = radians(6.0);
    // Six degrees below ear level, so the projection puts the ears outside the unit circle, at 96
    // / 90 = 1.067.
    insert("A1", {-std::cos(ear), 0, -std::sin(ear)});
    alias("M1", "A1");
    insert("A2", {std::cos(ear), 0, -std::sin(ear)});
    alias("M2", "A2");
    return table;
}

LabelSet buildTenTen() {
    // The rim rows carry no 10-10 mark, so their members of that system are listed by hand; finer
    // rim names such as N1 stay out.
    LabelSet set = {"FPZ", "FP1", "FP2", "OZ", "O1", "O2", "NZ", "IZ", "O9", "O10", "T3", "T4", "T5", "T6"};
    set.insert(earLabels().begin(), earLabels().end());
    for (const Row& row : kRows) {
        if (!row.tenTen) continue;
        set.insert(join(row.inner, "Z"));
        for (int k = 1; k <= 6; ++k) set.insert(join(row.inner, std::to_string(k)));
        for (int k = 7; k <= 10; ++k) set.insert(join(row.outer, std::to_string(k)));
    }
    return set;
}

}  // namespace

const PositionTable& positions() {
    static const PositionTable table = buildPositions();
    return table;
}

const LabelSet& earLabels() {
    static const LabelSet set = {"A1", "A2", "M1", "M2"};
    return set;
}

const LabelSet& tenTenLabels() {
    static const LabelSet set = buildTenTen();
    return set;
}

const LabelSet& tenFiveLabels() {
    static const LabelSet set = [] {
        LabelSet all;
        for (const auto& [label, point] : positions()) all.insert(label);
        all.insert(earLabels().begin(), earLabels().end());
        return all;
    }();
    return set;
}

// Distance from the picture's centre is proportional to the angle from the vertex: 90 degrees
// lands at radius 1, and points below ear level land further out. forEachHeadCell inverts this
// mapping, so a change here has to be made there too.
std::pair<double, double> project(const Point& p) {
    double azimuth = 0;
    // At the vertex there is no direction to speak of; azimuth 0 is as good as another because the
    // radius is then practically 0.
    if (std::fabs(p.x) > 1e-12 || std::fabs(p.y) > 1e-12) {
        azimuth = std::atan2(p.y, p.x) * 180.0 / kPi;
        if (azimuth < 0) azimuth += 360.0;
    }
    // Rounding can push z slightly past 1, where acos would return NaN.
    const double theta = std::acos(std::clamp(p.z, -1.0, 1.0)) * 180.0 / kPi;
    const double r = theta / 90.0;
    return {r * std::cos(radians(azimuth)), r * std::sin(radians(azimuth))};
}

// The factors of the Legendre polynomials P1 to P50 in the spherical spline kernel of order 4;
// entry n - 1 belongs to degree n. They shrink roughly with the seventh power of n, so the terms
// beyond 50 add next to nothing.
const std::array<double, 50>& splineCoefficients() {
    static const std::array<double, 50> coefficients = [] {
        std::array<double, 50> c{};
        for (int n = 1; n <= 50; ++n) {
            const double dn = n;
            const double m = dn + 1;
            c[n - 1] = (2 * dn + 1) / (dn * dn * dn * dn * m * m * m * m * 4 * kPi);
        }
        return c;
    }();
    return coefficients;
}

// Sums the series with the three-term Legendre recurrence, keeping just the last two polynomials.
// There is no P0 term, since the spline carries a separate constant.
double kernel(double x) {
    x = std::isnan(x) ? -1.0 : std::clamp(x, -1.0, 1.0);
    const auto& c = splineCoefficients();
    double previous = 1;  // P0
    double current = x;   // P1
    double sum = c[0] * current;
    for (int n = 2; n <= 50; ++n) {
        const double next = ((2.0 * n - 1) * x * current - (n - 1.0) * previous) / n;
        previous = current;
        current = next;
        sum += c[n - 1] * current;
    }
    return sum;
}

const std::vector<double>& kernelTable() {
    static const std::vector<double> table = [] {
        // 16384 steps of 1/8192 from cosine -1 to 1, both ends included, so index 8192 is cosine
        // 0. lookUp has these sizes written into it and has to change along with them.
        std::vector<double> t(16385);
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = kernel(static_cast<double>(i) / 8192.0 - 1.0);
        return t;
    }();
    return table;
}

namespace {

// The table's linear interpolation; s is never negative here, so truncation is its floor.
inline double lookUp(const double* t, double cosine) {
    const double s = cosine >= -1 ? (std::min(cosine, 1.0) + 1) / 2 * 16384 : 0.0;  // NaN fails >= -1
    // The cap keeps i0 + 1 inside the table. Cosine 1 gives s = 16384, so i0 is 16383, f is 1 and
    // the result is the last entry; cosine 0.5 gives entry 12288 exactly.
    const std::size_t i0 = std::min(static_cast<std::size_t>(s), std::size_t{16383});
    const double f = s - static_cast<double>(i0);
    return (1 - f) * t[i0] + f * t[i0 + 1];
}

}  // namespace

double kernelFromTable(double cosine) {
    return lookUp(kernelTable().data(), cosine);
}

// Gaussian elimination with partial pivoting on copies of a row-major matrix and its right side. A
// size that does not match the data, a vanishing pivot or a result that is not finite gives
// nothing; size 0 gives an empty solution.
std::optional<std::vector<double>> solveLinearSystem(const std::vector<double>& matrix,
                                                     const std::vector<double>& rhs, int size) {
    if (size < 0) return std::nullopt;
    const auto n = static_cast<std::size_t>(size);
    if (matrix.size() != n * n || rhs.size() != n) return std::nullopt;
    std::vector<double> a = matrix;
    std::vector<double> b = rhs;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t pivot = i;
        double largest = std::fabs(a[i * n + i]);
        // Looks for the largest entry in the column. Row swaps are needed here, because the spline
        // matrix has a zero in its last diagonal place.
        for (std::size_t r = i + 1; r < n; ++r) {
            const double m = std::fabs(a[r * n + i]);
            if (m > largest) {
                largest = m;
                pivot = r;
            }
        }
        // Written as a negation so that a NaN pivot is refused as well.
        if (!(largest > 1e-12)) return std::nullopt;
        if (pivot != i) {
            for (std::size_t l = 0; l < n; ++l) std::swap(a[i * n + l], a[pivot * n + l]);
            std::swap(b[i], b[pivot]);
        }
        for (std::size_t k = i + 1; k < n; ++k) {
            const double f = a[k * n + i] / a[i * n + i];
            if (f == 0) continue;
            // Starts at column i because everything to its left in both rows has already been
            // eliminated.
            for (std::size_t l = i; l < n; ++l) a[k * n + l] -= f * a[i * n + l];
            b[k] -= f * b[i];
        }
    }
    std::vector<double> x(n, 0.0);
    // Solves from the last unknown up, since each row needs the unknowns after it. The
    // test-then-decrement form lets the unsigned index reach 0 without wrapping.
    for (std::size_t d = n; d-- > 0;) {
        double sum = b[d];
        for (std::size_t l = d + 1; l < n; ++l) sum -= a[d * n + l] * x[l];
        x[d] = sum / a[d * n + d];
        if (!std::isfinite(x[d])) return std::nullopt;
    }
    return x;
}

// Finds one weight per electrode and a constant so that the surface passes through every value.
// Equal values, say all 7, have the solution of zero weights and constant 7. Fewer than three
// electrodes, lists of different length or a value that is not finite give nothing.
std::optional<Spline> fitSpline(const std::vector<Point>& positions, const std::vector<double>& values) {
    if (positions.size() < 3 || values.size() != positions.size()) return std::nullopt;
    for (const double v : values)
        if (!std::isfinite(v)) return std::nullopt;
    const std::size_t n = positions.size();
    const std::size_t size = n + 1;
    std::vector<double> a(size * size, 0.0);
    std::vector<double> b(size, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = 0; k < n; ++k)
            a[j * size + k] = kernel(std::clamp(dot(positions[j], positions[k]), -1.0, 1.0));
        // The extra column adds the constant to each electrode's equation; the extra row, whose
        // right side stays 0, makes the weights sum to zero. Three electrodes thus give a 4 x 4
        // system.
        a[j * size + n] = 1;
        a[n * size + j] = 1;
        b[j] = values[j];
    }
    const auto x = solveLinearSystem(a, b, static_cast<int>(size));
    if (!x) return std::nullopt;
    Spline spline;
    spline.positions = positions;
    spline.weights.assign(x->begin(), x->begin() + static_cast<std::ptrdiff_t>(n));
    spline.constant = (*x)[n];
    return spline;
}

namespace {

// Each cell of the size x size grid inside the head circle, with its point on the sphere, in row
// order: cell(index, point).
template <class Cell>
void forEachHeadCell(int size, Cell cell) {
    const auto n = static_cast<std::size_t>(size);
    for (std::size_t i = 0; i < n; ++i) {
        // Cell centres are sampled, and y falls as the row grows, so row 0 is at the nose. With
        // size 120 the first column lies at x = 1/120 - 1.
        const double y = 1 - 2 * (static_cast<double>(i) + 0.5) / size;
        for (std::size_t j = 0; j < n; ++j) {
            const double x = 2 * (static_cast<double>(j) + 0.5) / size - 1;
            if (y * y + x * x > 1) continue;
            const double r = std::sqrt(x * x + y * y);
            const double phi = r == 0 ? 0.0 : std::atan2(y, x);
            // Undoes project: radius 1 is 90 degrees from the vertex, so the grid ends at ear
            // level. Electrodes below it get no cell of their own but still shape the surface
            // through their weights.
            const double theta = radians(r * 90.0);
            cell(i * n + j,
                 Point{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)});
        }
    }
}

}  // namespace

std::vector<std::optional<double>> interpolateGrid(int size, const std::vector<Point>& positions,
                                                   const std::vector<double>& weights, double constant) {
    if (size < 1) return {};
    const auto n = static_cast<std::size_t>(size);
    // Cells begin empty, and those outside the head circle are not visited, so they stay empty.
    std::vector<std::optional<double>> grid(n * n);
    const std::size_t count = std::min(positions.size(), weights.size());
    const double* table = kernelTable().data();
    forEachHeadCell(size, [&](std::size_t index, const Point& q) {
        double value = constant;
        for (std::size_t k = 0; k < count; ++k) value += weights[k] * lookUp(table, dot(q, positions[k]));
        grid[index] = value;
    });
    return grid;
}

// Makes one grid per spline for maps that share their electrodes. Each spline has to be fitted to
// these positions in this order; its own positions are not read.
std::vector<std::vector<std::optional<double>>> interpolateGrids(int size,
                                                                 const std::vector<Point>& positions,
                                                                 const std::vector<Spline>& splines) {
    std::vector<std::vector<std::optional<double>>> grids;
    if (size < 1) {
        // One empty grid per spline, so that callers can still index the result by spline.
        grids.resize(splines.size());
        return grids;
    }
    const auto n = static_cast<std::size_t>(size);
    grids.assign(splines.size(), std::vector<std::optional<double>>(n * n));
    const double* table = kernelTable().data();
    std::vector<double> kernels(positions.size());
    forEachHeadCell(size, [&](std::size_t index, const Point& q) {
        // The kernel values depend on the cell and the electrodes alone, so they are worked out
        // once per cell and reused for all splines.
        for (std::size_t k = 0; k < positions.size(); ++k) kernels[k] = lookUp(table, dot(q, positions[k]));
        for (std::size_t s = 0; s < splines.size(); ++s) {
            const auto& weights = splines[s].weights;
            const std::size_t count = std::min(positions.size(), weights.size());
            double value = splines[s].constant;
            // Adds the same terms in the same order as interpolateGrid, so a spline gets the same
            // values from either function.
            for (std::size_t k = 0; k < count; ++k) value += weights[k] * kernels[k];
            grids[s][index] = value;
        }
    });
    return grids;
}

}  // namespace nevo::ScalpSphericalLayout
