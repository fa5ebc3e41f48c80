/*
 * Checks the spherical spline that spreads electrode values over the head, from its kernel up to
 * the finished grid. fitSpline finds one weight per electrode and a constant, and interpolateGrid
 * evaluates that surface at the cells of a flat disc, to which project maps points of the sphere.
 * The tests build up in the same order: kernel and lookup table, projection, linear solver, fit,
 * grid. The local evaluate function sums the series kernel directly and so gives a reference that
 * does not depend on the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "electrodes/ScalpSphericalLayout.h"

namespace nevo {
namespace {

namespace layout = ScalpSphericalLayout;

// Throws for a label that is not in the table; labels must be in upper case.
layout::Point at(const char* label) {
    return layout::positions().at(label);
}

std::vector<layout::Point> points(std::initializer_list<const char*> labels) {
    std::vector<layout::Point> out;
    for (const char* label : labels) out.push_back(at(label));
    return out;
}

// The surface at a point, evaluated with the series kernel.
double evaluate(const layout::Spline& s, const layout::Point& q) {
    double v = s.constant;
    for (std::size_t k = 0; k < s.positions.size(); ++k) {
        const auto& p = s.positions[k];
        // For unit vectors the dot product is the cosine of the angle between them, which is the
        // kernel's argument.
        v += s.weights[k] * layout::kernel(q.x * p.x + q.y * p.y + q.z * p.z);
    }
    return v;
}

TEST(ScalpSplineTest, KernelSeriesAndTable) {
    EXPECT_NEAR(layout::kernel(1.0), 0.0152607617, 1e-10);
    // Arguments beyond the ends count as the nearest end, and NaN counts as -1.
    EXPECT_EQ(layout::kernel(1.5), layout::kernel(1.0));
    EXPECT_EQ(layout::kernel(std::nan("")), layout::kernel(-1.0));
    EXPECT_EQ(layout::kernel(-7), layout::kernel(-1.0));
    // Index 0 holds the term for n = 1: (2n + 1) / (n(n + 1))^4 / 4 pi, which is 3 / 16 / 4 pi.
    EXPECT_NEAR(layout::splineCoefficients()[0], 3.0 / (16 * 4 * M_PI), 1e-18);
    const auto& table = layout::kernelTable();
    // 16384 steps over -1 to 1 need 16385 entries, and index 8192 falls exactly on 0.
    ASSERT_EQ(table.size(), 16385u);
    EXPECT_EQ(table.front(), layout::kernel(-1));
    EXPECT_EQ(table[8192], layout::kernel(0));
    EXPECT_EQ(table.back(), layout::kernel(1));
    // Just outside [-1, 1] the lookup uses the end entries; NaN uses the first.
    EXPECT_EQ(layout::kernelFromTable(1 + 1e-12), table.back());
    EXPECT_EQ(layout::kernelFromTable(-1 - 1e-12), table.front());
    EXPECT_EQ(layout::kernelFromTable(std::nan("")), table.front());
    for (const double c : {-0.9, -0.3, 0.1, 0.5, 0.77, 0.999})
        EXPECT_NEAR(layout::kernelFromTable(c), layout::kernel(c), 1e-8) << c;
}

TEST(ScalpSplineTest, Projection) {
    struct Case {
        layout::Point p;
        double x, y;
    };
    // The distance from the centre is the angle from the vertex divided by 90 degrees. OZ is 72
    // degrees away, giving 0.8, and A1 is 96 degrees away, so it lands outside the unit disc. The
    // lowest point has no direction of its own and is put at x = 2.
    const Case cases[] = {
        {{0, 0, 1}, 0, 0}, {{0, 0, -1}, 2, 0},        {{0, 1, 0}, 0, 1},
        {{1, 0, 0}, 1, 0}, {at("A1"), -96.0 / 90, 0}, {at("OZ"), 0, -0.8},
    };
    for (const Case& c : cases) {
        const auto [x, y] = layout::project(c.p);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
}

TEST(ScalpSplineTest, SolverSolvesPivotsAndRefusesSingularSystems) {
    // The first pivot is 0, so rows are swapped.
    const auto x = layout::solveLinearSystem({0, 2, 1, 1, 1, 1, 2, 1, 3}, {5, 5, 12}, 3);
    ASSERT_TRUE(x);
    // The rows are (0, 2, 1), (1, 1, 1) and (2, 1, 3); the last one checks as 2 + 1 + 9 = 12.
    const std::vector<double> expected{1, 1, 3};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR((*x)[i], expected[i], 1e-12);
    EXPECT_FALSE(layout::solveLinearSystem({1, 2, 2, 4}, {1, 2}, 2));
    // This matrix has an inverse on paper, but a pivot as small as 1e-13 counts as zero.
    EXPECT_FALSE(layout::solveLinearSystem({1e-13, 0, 0, 1}, {1, 1}, 2));
    EXPECT_FALSE(layout::solveLinearSystem({std::nan(""), 0, 0, 1}, {1, 1}, 2));
    EXPECT_FALSE(layout::solveLinearSystem({1, 0, 0, 1}, {std::numeric_limits<double>::infinity(), 1}, 2));
    EXPECT_FALSE(layout::solveLinearSystem({1, 0, 0}, {1, 1}, 2));  // wrong sizes
    // No unknowns is a solved system with an empty answer, not a failure.
    const auto empty = layout::solveLinearSystem({}, {}, 0);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(ScalpSplineTest, FitRefusesDegenerateInput) {
    const auto three = points({"FZ", "CZ", "PZ"});
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(layout::fitSpline(points({"FZ", "CZ"}), {1, 2}));
    EXPECT_FALSE(layout::fitSpline({}, {}));
    EXPECT_FALSE(layout::fitSpline(three, {1, 2}));
    EXPECT_FALSE(layout::fitSpline(three, {1, std::nan(""), 3}));
    EXPECT_FALSE(layout::fitSpline(three, {1, inf, 3}));
    // Two electrodes at one place give two equal rows in the system, so the fit fails even though
    // their values agree.
    EXPECT_FALSE(layout::fitSpline(points({"FZ", "CZ", "CZ", "PZ"}), {1, 2, 2, 3}));
    const auto fit = layout::fitSpline(three, {1, 2, 3});
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->weights.size(), 3u);
    EXPECT_EQ(fit->positions, three);
}

TEST(ScalpSplineTest, SurfacePassesThroughTheValues) {
    const auto electrodes = points({"FP1", "FP2", "F7", "F3", "FZ", "F4", "F8", "T7", "C3", "CZ", "C4", "T8",
                                    "P7", "P3", "PZ", "P4", "P8", "O1", "O2"});
    std::vector<double> values;
    for (std::size_t i = 0; i < electrodes.size(); ++i) values.push_back(std::sin(1.7 * i) * 40 + 3);
    const auto fit = layout::fitSpline(electrodes, values);
    ASSERT_TRUE(fit);
    // The constant is one unknown more than there are electrodes; the demand that the weights sum
    // to zero supplies the missing equation.
    double weightSum = 0;
    for (std::size_t i = 0; i < electrodes.size(); ++i) {
        EXPECT_NEAR(evaluate(*fit, electrodes[i]), values[i], 1e-9);
        weightSum += fit->weights[i];
    }
    EXPECT_NEAR(weightSum, 0, 1e-9);  // the constraint row

    // Equal values: zero weights, the constant everywhere.
    const auto flat = layout::fitSpline(electrodes, std::vector<double>(electrodes.size(), 7.5));
    ASSERT_TRUE(flat);
    for (double w : flat->weights) EXPECT_NEAR(w, 0, 1e-9);
    EXPECT_NEAR(flat->constant, 7.5, 1e-9);
    // Cells outside the disc are empty and must be skipped before reading.
    for (const auto& cell : layout::interpolateGrid(30, flat->positions, flat->weights, flat->constant))
        if (cell) {
            EXPECT_NEAR(*cell, 7.5, 1e-9);
        }
}

TEST(ScalpSplineTest, GridShape) {
    const auto fit = layout::fitSpline(points({"FZ", "C3", "C4", "PZ"}), {1, 2, 3, 4});
    ASSERT_TRUE(fit);
    const auto grid = [&](int n) {
        return layout::interpolateGrid(n, fit->positions, fit->weights, fit->constant);
    };
    const auto filled = [](const std::vector<std::optional<double>>& g) {
        std::size_t count = 0;
        for (const auto& c : g) count += c.has_value();
        return count;
    };
    EXPECT_TRUE(grid(0).empty());
    EXPECT_TRUE(grid(-3).empty());
    const auto one = grid(1);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_TRUE(one[0]);
    EXPECT_NEAR(*one[0], evaluate(*fit, {0, 0, 1}), 1e-8);  // the centre is the vertex
    // Cells are judged by their centres. With 2 per side the corners are at 0.5, 0.5, a distance
    // of 0.71, and with 3 at 0.67, 0.67, a distance of 0.94, so all are filled. With 4 they are at
    // 0.75, 0.75, a distance of 1.06, and the four corners stay empty.
    EXPECT_EQ(filled(grid(2)), 4u);
    EXPECT_EQ(filled(grid(3)), 9u);
    const auto four = grid(4);
    EXPECT_FALSE(four[0] || four[3] || four[12] || four[15]);
    EXPECT_EQ(filled(four), 12u);
    const auto big = grid(120);
    ASSERT_EQ(big.size(), 14400u);
    EXPECT_EQ(filled(big), 11304u);
    // Row 0 is the nose side: the cell nearest FZ holds about FZ's value, the far right about C4's.
    const auto cellAt = [&](const layout::Point& p) {
        const auto [x, y] = layout::project(p);
        // C4 projects to x = 0.4, y = 0, so its cell is near column 1.4 / 2 * 120 = 84 and row 60.
        // The row uses 1 - y because rows run from the nose backwards. The point must lie inside
        // the disc, since the cell is read without a check.
        const int j = static_cast<int>((x + 1) / 2 * 120);
        const int i = static_cast<int>((1 - y) / 2 * 120);
        return *big[static_cast<std::size_t>(i * 120 + j)];
    };
    // The cell centre is only close to the electrode, so the value may differ slightly.
    EXPECT_NEAR(cellAt(at("FZ")), 1, 0.1);
    EXPECT_NEAR(cellAt(at("C3")), 2, 0.1);
    EXPECT_NEAR(cellAt(at("C4")), 3, 0.1);
}

// Several fits over one set of positions give each fit's own grid, bit for bit.
TEST(ScalpSplineTest, GridsOfSeveralFitsEqualTheirOwnGrids) {
    const auto positions = points({"FZ", "C3", "C4", "PZ", "O1"});
    // The fits must share this order of positions, because each weight belongs to the position
    // with the same index.
    std::vector<layout::Spline> fits;
    for (const auto& values :
         std::vector<std::vector<double>>{{1, 2, 3, 4, 5}, {-2, 0.5, 7, 1, 0}, {3, 3, 3, 3, 3}})
        fits.push_back(*layout::fitSpline(positions, values));
    for (const int size : {0, 1, 7, 120}) {
        const auto grids = layout::interpolateGrids(size, positions, fits);
        // Size 0 still gives one grid per fit, each of them empty, whereas an empty list of fits
        // gives no grids.
        ASSERT_EQ(grids.size(), fits.size());
        for (std::size_t f = 0; f < fits.size(); ++f)
            EXPECT_EQ(grids[f], layout::interpolateGrid(size, positions, fits[f].weights, fits[f].constant))
                << size << " " << f;
    }
    EXPECT_TRUE(layout::interpolateGrids(120, positions, {}).empty());
}

}  // namespace
}  // namespace nevo
