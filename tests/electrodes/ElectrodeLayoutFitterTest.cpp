/*
 * Checks how electrode positions read from a file are brought into the app's head frame. Each test
 * builds coordinates from the standard layout, distorts them in a known way by a turn, shift,
 * scale or change of ring angle, and expects `fit` to undo exactly that. The frame passed in
 * matters: an unknown frame has its centre fitted, while a spherical one is only normalised.
 * Names, landmarks and the nose position are the evidence for orientation and scale, and the notes
 * and review flag tell the user what was changed or remains uncertain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "electrodes/ElectrodeLayoutFitter.h"

namespace nevo {
namespace {

namespace fitter = ElectrodeLayoutFitter;
using Entry = ElectrodePositionFile::Entry;
using Frame = ElectrodePositionFile::Frame;
using Point = ScalpSphericalLayout::Point;

const std::vector<std::string> kLabels = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T7", "C3", "Cz",
                                          "C4",  "T8",  "P7", "P3", "Pz", "P4", "P8", "O1", "O2"};

Point standard(const std::string& label) {
    std::string upper = label;
    // The cast to unsigned char matters because `toupper` has undefined behaviour for negative
    // character values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // `at` throws for a label the layout does not know, so a mistyped label fails at once.
    return ScalpSphericalLayout::positions().at(upper);
}

double angle(const Point& a, const Point& b) {
    // Expects unit vectors. Rounding can push the dot product of equal points slightly over 1,
    // where `acos` would return NaN, hence the clamp.
    return std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0)) * 180 / M_PI;
}

// The standard cap in millimetres around an off-centre head, each point turned by `turn`.
std::vector<Entry> cap(const fitter::Turn& turn) {
    std::vector<Entry> out;
    for (const auto& label : kLabels) {
        const Point p = turn.apply(standard(label));
        // A radius of 90 around the centre (3, -2, 10) means that normalising alone would leave
        // wrong directions; the fit has to find the centre first.
        out.push_back({label, {p.x * 90 + 3, p.y * 90 - 2, p.z * 90 + 10}});
    }
    return out;
}

// Swaps rows and columns of the row-major matrix. For turns that only permute and flip axes, the
// transpose is also the inverse, which gives the expected correction for a file turned by `t`.
fitter::Turn transposed(const fitter::Turn& t) {
    fitter::Turn out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.matrix[3 * r + c] = t.matrix[3 * c + r];
    return out;
}

TEST(ElectrodeLayoutFitterTest, TheFortyEightTurns) {
    const auto& turns = fitter::allTurns();
    // Three axes can be ordered in 6 ways and each may be flipped, giving 6 × 8 = 48. Half of them
    // have a negative determinant, meaning that they mirror the head.
    ASSERT_EQ(turns.size(), 48u);
    EXPECT_EQ(turns.front(), fitter::Turn::identity());
    int mirrored = 0;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        mirrored += fitter::determinant(turns[i]) < 0;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(turns[i], turns[j]);
    }
    EXPECT_EQ(mirrored, 24);
    // Mirroring twice restores the original, so this turn is its own inverse.
    EXPECT_EQ(fitter::Turn::leftRightMirror().multiplied(fitter::Turn::leftRightMirror()),
              fitter::Turn::identity());
}

TEST(ElectrodeLayoutFitterTest, UndoesEverySyntheticTurn) {
    for (const fitter::Turn& turn : fitter::allTurns()) {
        const auto result = fitter::fit(cap(turn), Frame::unknown);
        // Adds the matrix to any failure message, which would otherwise not say which of the turns
        // broke.
        SCOPED_TRACE(testing::PrintToString(turn.matrix));
        EXPECT_EQ(result.matchedNames, 19);
        ASSERT_EQ(result.electrodes.size(), kLabels.size());
        for (std::size_t i = 0; i < kLabels.size(); ++i)
            EXPECT_LT(angle(result.electrodes[i].point, standard(kLabels[i])), 1e-5) << kLabels[i];
        ASSERT_TRUE(result.maxErrorDegrees);
        EXPECT_LT(*result.maxErrorDegrees, 1e-5);
        EXPECT_FALSE(result.needsReview);
        EXPECT_FALSE(result.usedLandmarks);
        if (turn == fitter::Turn::identity()) {
            EXPECT_EQ(result.turn, turn);
            EXPECT_TRUE(result.notes.empty());
            // An untouched orientation must leave no note, so the checks below do not apply to it.
            continue;
        }
        // The result reports the correction that was applied, not the turn found in the file,
        // hence the transpose.
        EXPECT_EQ(result.turn, transposed(turn));
        ASSERT_EQ(result.notes.size(), 1u);
        EXPECT_EQ(result.notes[0],
                  turn == fitter::Turn::leftRightMirror()
                      ? "Left and right were the other way round in the file and were swapped."
                      : "The file's axes were turned to put the nose forward and the left on the "
                        "left, as its names show.");
    }
}

TEST(ElectrodeLayoutFitterTest, SphericalFilesAreOnlyNormalised) {
    // Labels that are no names, so no ring scaling moves the points afterwards.
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const Point p = standard(kLabels[i]);
        entries.push_back({"X" + std::to_string(i), {p.x * 2, p.y * 2, p.z * 2 + 0.1}});
    }
    // Doubling the radius disappears in the normalising, but the 0.1 shift in z does not. It
    // changes the directions, and so reveals whether a centre was fitted.
    const auto result = fitter::fit(entries, Frame::spherical);
    // No centre was fitted: the shifted points are only made unit length.
    const Point first = result.electrodes[0].point;
    const Point p = standard("Fp1");
    const double l = std::sqrt(p.x * p.x * 4 + p.y * p.y * 4 + (p.z * 2 + 0.1) * (p.z * 2 + 0.1));
    EXPECT_NEAR(first.x, p.x * 2 / l, 1e-12);
    EXPECT_NEAR(first.z, (p.z * 2 + 0.1) / l, 1e-12);
}

TEST(ElectrodeLayoutFitterTest, LandmarksSetTheAxes) {
    // A head whose file axes are x to the nose, y to the left ear, z up, in millimetres.
    const auto fileAxes = [](const Point& p) {
        // In the app's frame x points right, y to the nose and z up. The nasion (0, 1, 0)
        // therefore becomes (90, 0, 40) in the file, and the left ear (-1, 0, 0) becomes (0, 90,
        // 40).
        return ElectrodeCoordinate{p.y * 90, -p.x * 90, p.z * 90 + 40};
    };
    std::vector<Entry> entries = {
        {"Nasion", fileAxes({0, 1, 0})}, {"LPA", fileAxes({-1, 0, 0})}, {"RPA", fileAxes({1, 0, 0})}};
    for (const auto& label : {"Fz", "Cz", "Pz"}) entries.push_back({label, fileAxes(standard(label))});
    const auto result = fitter::fit(entries, Frame::unknown);
    EXPECT_TRUE(result.usedLandmarks);
    ASSERT_FALSE(result.notes.empty());
    EXPECT_EQ(result.notes[0], "The nasion and the points in front of the ears set the head's axes.");
    EXPECT_EQ(result.electrodes.size(), 3u);  // landmarks are not electrodes
    EXPECT_EQ(result.matchedNames, 3);        // three pairs: no turn searched, no review asked
    EXPECT_FALSE(result.needsReview);
    // The landmarks have already aligned the axes, so no further turn is reported even though the
    // file's axes differed.
    EXPECT_EQ(result.turn, fitter::Turn::identity());
    EXPECT_LT(angle(result.electrodes[1].point, {0, 0, 1}), 1e-5);
    EXPECT_GT(result.electrodes[0].point.y, 0.5);
}

TEST(ElectrodeLayoutFitterTest, CapNumberingGetsNoNamesAndAsksForReview) {
    for (const char* prefix : {"E", "A"}) {
        std::vector<Entry> entries;
        for (int i = 1; i <= 32; ++i) {
            // The 32 labels run through 19 sites, so sites repeat: labels 1 and 20 share one. The
            // shift of 0.01 per label keeps such points apart.
            const Point p = standard(kLabels[static_cast<std::size_t>(i) % kLabels.size()]);
            entries.push_back({prefix + std::to_string(i), {p.x + 0.01 * i, p.y, p.z}});
        }
        const auto result = fitter::fit(entries, Frame::unknown);
        EXPECT_EQ(result.matchedNames, 0) << prefix;
        // A1 and A2 could be read as ear sites, but within a numbered cap no label may receive a
        // canonical name, or the fit would turn the head to suit false matches.
        for (const auto& e : result.electrodes) EXPECT_FALSE(e.canonical) << e.label;
        EXPECT_TRUE(result.needsReview);
        EXPECT_EQ(result.notes.back(),
                  "The file does not say which way the head faces; check the picture and turn it if needed.");
        // Without matched names there is nothing to measure an error against, so both errors are
        // absent rather than zero.
        EXPECT_FALSE(result.meanErrorDegrees);
        EXPECT_FALSE(result.maxErrorDegrees);
    }
    EXPECT_EQ(fitter::fit({}, Frame::unknown).electrodes.size(), 0u);
}

TEST(ElectrodeLayoutFitterTest, RingScale) {
    // The file's polar angles are the standard ones over `h`, so the median ratio is h.
    const auto scaledCap = [](double h) {
        std::vector<Entry> entries;
        for (const auto& label : kLabels) {
            const Point p = standard(label);
            const double rho = std::hypot(p.x, p.y);
            // With h = 0.8 a standard angle of 40 degrees is written as 50, further down the head;
            // with h above 1 the angles shrink and the ring sits higher.
            const double theta = std::acos(p.z) / h;
            // The vertex has no azimuth, and dividing by its zero `rho` would give NaN, so it is
            // passed through.
            const Point q = rho < 1e-12 ? p
                                        : Point{p.x / rho * std::sin(theta), p.y / rho * std::sin(theta),
                                                std::cos(theta)};
            entries.push_back({label, {q.x, q.y, q.z}});
        }
        return entries;
    };
    const std::string lower =
        "The file puts the 10-20 ring further down the head (BESA's way); the angles from the "
        "vertex were scaled to the app's.";
    const std::string higher =
        "The file puts the 10-20 ring higher on the head; the angles from the vertex were scaled to the "
        "app's.";
    struct Case {
        double h;
        std::vector<std::string> notes;
        bool moved;
    };
    // Ratios 2.5 % away from 1 are left alone, while 5 % away is already corrected.
    const Case cases[] = {{1.025, {}, false},
                          {0.975, {}, false},
                          {1.05, {higher}, true},
                          {0.8, {lower}, true},
                          {1.3, {higher}, true}};
    for (const Case& c : cases) {
        const auto entries = scaledCap(c.h);
        const auto result = fitter::fit(entries, Frame::spherical);
        EXPECT_EQ(result.notes, c.notes) << c.h;
        EXPECT_EQ(result.turn, fitter::Turn::identity()) << c.h;
        for (std::size_t i = 0; i < kLabels.size(); ++i) {
            const Point original = {entries[i].coordinate.x, entries[i].coordinate.y,
                                    entries[i].coordinate.z};
            // A scaled cap must land on the standard sites. An unscaled one must keep the file's
            // own points, not be nudged towards the standard.
            const Point expected = c.moved ? standard(kLabels[i]) : original;
            EXPECT_LT(angle(result.electrodes[i].point, expected), 1e-5) << c.h << kLabels[i];
        }
    }
    // The accepted range of the median ratio.
    const auto pairsWithRatio = [](double ratio) {
        std::vector<std::pair<Point, Point>> pairs;
        for (const double a : {40.0, 60.0, 80.0}) {
            // The first point of a pair stands for the file and the second for the standard site.
            // For a ratio of 0.61 the 80 degree point moves to about 131 degrees, still short of
            // the south pole.
            const double b = a / ratio * M_PI / 180;
            const double s = a * M_PI / 180;
            pairs.push_back({{std::sin(b), 0, std::cos(b)}, {std::sin(s), 0, std::cos(s)}});
        }
        return pairs;
    };
    for (const double ok : {0.61, 1.0, 1.39})
        EXPECT_NEAR(fitter::ringScale(pairsWithRatio(ok)).value_or(0), ok, 1e-9);
    for (const double no : {0.59, 1.41}) EXPECT_FALSE(fitter::ringScale(pairsWithRatio(no))) << no;
    auto two = pairsWithRatio(1.2);
    // Two pairs are too few for a ratio, however well they agree.
    two.pop_back();
    EXPECT_FALSE(fitter::ringScale(two));
}

TEST(ElectrodeLayoutFitterTest, ScalingNeverCarriesAPointPastTheSouthPole) {
    // A ring scale of 1.3 would take a point 150 degrees from the vertex to 195 degrees.
    std::vector<Entry> entries;
    for (const auto& label : kLabels) {
        const Point p = standard(label);
        const double rho = std::hypot(p.x, p.y);
        const double theta = std::acos(p.z) / 1.3;
        entries.push_back({label, rho < 1e-12
                                      ? ElectrodeCoordinate{0, 0, 1}
                                      : ElectrodeCoordinate{p.x / rho * std::sin(theta),
                                                            p.y / rho * std::sin(theta), std::cos(theta)}});
    }
    const double low = 150 * M_PI / 180;
    // This label is not in the standard set, so it does not take part in finding the scale, but it
    // is moved by it like the other points.
    entries.push_back({"Chin", {0, std::sin(low), std::cos(low)}});
    const auto result = fitter::fit(entries, Frame::spherical);
    const Point chin = result.electrodes.back().point;
    // At 195 degrees the sine is negative and the point would cross to the back of the head. The
    // angle stops at 180 instead, which puts z at -1.
    EXPECT_GE(chin.y, 0);  // still on the front of the head
    EXPECT_NEAR(chin.z, -1, 1e-9);
}

TEST(ElectrodeLayoutFitterTest, NoseDirectionScalesWithoutNames) {
    const auto onRing = [](double polarDegrees, double azimuthDegrees) {
        const double t = polarDegrees * M_PI / 180;
        const double a = azimuthDegrees * M_PI / 180;
        return ElectrodeCoordinate{std::sin(t) * std::cos(a), std::sin(t) * std::sin(a), std::cos(t)};
    };
    // A nose 100 degrees from the vertex is brought up to 90 and noted; one already at 90 needs no
    // change and no note.
    for (const auto& [nose, note] : {std::pair{100.0, true}, std::pair{90.0, false}}) {
        const std::vector<Entry> entries = {{"X1", onRing(40, 10)},
                                            {"X2", onRing(50, 100)},
                                            {"X3", onRing(60, 200)},
                                            {"Nz", onRing(nose, 90)}};
        const auto result = fitter::fit(entries, Frame::spherical);
        EXPECT_EQ(result.notes.size(), note ? 1u : 0u) << nose;
        // Azimuth 90 is the y axis, so after scaling the nose must lie exactly ahead. Unlike the
        // landmark rows of the earlier test, Nz stays among the electrodes.
        EXPECT_NEAR(angle(result.electrodes.back().point, {0, 1, 0}), 0, 1e-5) << nose;
    }
}

TEST(ElectrodeLayoutFitterTest, TurningAResult) {
    auto result = fitter::fit(cap(fitter::Turn::identity()), Frame::unknown);
    // Set by hand, so that the check below proves that turning clears the flag, even with the
    // identity: a user who picks a turn has settled the question.
    result.needsReview = true;
    const auto same = result.turned(fitter::Turn::identity());
    EXPECT_FALSE(same.needsReview);
    EXPECT_EQ(same.electrodes, result.electrodes);
    const auto mirrored = result.turned(fitter::Turn::leftRightMirror());
    EXPECT_EQ(mirrored.turn, fitter::Turn::leftRightMirror());
    // The errors are computed again after turning. Mirroring puts left-side names on the right, so
    // the largest error becomes large.
    EXPECT_GT(*mirrored.maxErrorDegrees, 30);
    EXPECT_NEAR(mirrored.electrodes[0].point.x, -result.electrodes[0].point.x, 1e-15);
    // Turning by hand keeps the notes from the fit and adds none.
    EXPECT_EQ(mirrored.notes, result.notes);
}

}  // namespace
}  // namespace nevo
