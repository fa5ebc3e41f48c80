#include "electrodes/ScalpSphericalLayout.h"

#include <array>
#include <cmath>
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
Point mirrored(const Point& p) {
    return {-p.x, p.y, p.z};
}

// The point a fraction t of the way from L to M along the circle through L, M and L's mirror
// image (the arc of one row across the head).
Point arcPoint(const Point& l, const Point& m, double t) {
    Point n = cross(m - l, mirrored(l) - l);
    const double nLength = length(n);
    if (nLength <= 1e-12) return l;
    n = {n.x / nLength, n.y / nLength, n.z / nLength};
    const Point centre = n * dot(n, l);
    const Point a = l - centre;
    const Point b = m - centre;
    const double alpha = std::atan2(dot(n, cross(a, b)), dot(a, b));
    const double phi = t * alpha;
    const Point p = a * std::cos(phi) + cross(n, a) * std::sin(phi) + centre;
    const double pLength = length(p);
    return {p.x / pLength, p.y / pLength, p.z / pLength};
}

struct Row {
    std::string_view inner;
    std::string_view outer;
    double u;     // degrees from the vertex along the midline, positive toward the nose
    bool tenTen;  // a row of the 10-10 system
};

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
            midline = {std::cos(beta) * std::sin(a), std::sin(beta) * std::sin(a), std::cos(a)};
        }
        insert(join(row.inner, "Z"), midline);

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
    insert("A1", {-std::cos(ear), 0, -std::sin(ear)});
    alias("M1", "A1");
    insert("A2", {std::cos(ear), 0, -std::sin(ear)});
    alias("M2", "A2");
    return table;
}

LabelSet buildTenTen() {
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

}  // namespace nevo::ScalpSphericalLayout
