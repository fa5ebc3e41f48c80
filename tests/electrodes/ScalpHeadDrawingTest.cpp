#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "electrodes/ScalpHeadDrawing.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "figures/FigureTestSupport.h"

namespace nevo {
namespace {

using figures::Point;
using figures::testing::RecordingSurface;
using ScalpSphericalLayout::positions;

// The first n keys of the 10-5 table: a dense cap once n passes a few dozen.
std::vector<ScalpSphericalLayout::Point> firstPositions(std::size_t n) {
    std::vector<ScalpSphericalLayout::Point> points;
    for (const auto& [name, point] : positions()) {
        if (points.size() == n) break;
        points.push_back(point);
    }
    return points;
}

TEST(ScalpHeadDrawingTest, GeometryAndDotCentres) {
    const auto head = ScalpHeadGeometry::inView(200, 100);
    EXPECT_EQ(head.centre, (Point{100, 50}));
    EXPECT_DOUBLE_EQ(head.radius, 42);
    const auto vertex = head.dotCentre({0, 0, 1});
    EXPECT_NEAR(vertex.x, 100, 1e-9);
    EXPECT_NEAR(vertex.y, 50, 1e-9);
    const auto nose = head.dotCentre({0, 1, 0});  // on the rim, at the top
    EXPECT_NEAR(nose.x, 100, 1e-9);
    EXPECT_NEAR(nose.y, 8, 1e-9);
    const auto leftEar = head.dotCentre({-1, 0, 0});
    EXPECT_NEAR(leftEar.x, 58, 1e-9);
    EXPECT_NEAR(leftEar.y, 50, 1e-9);
}

TEST(ScalpHeadDrawingTest, DotRadiusKeepsDenseCapsReadable) {
    const Point c{50, 50};
    // Up to 32 electrodes always get the base size, however close they are.
    EXPECT_DOUBLE_EQ(scalpDotRadius(firstPositions(32), 0.0957, c, 42), 0.0957 * 42);
    EXPECT_DOUBLE_EQ(scalpDotRadius({}, 0.0732, c, 42), 0.0732 * 42);

    // 64 electrodes on a large head: small spacing gives a smaller dot than the base size.
    const auto dense = firstPositions(64);
    const double big = scalpDotRadius(dense, 0.0957, c, 400);
    EXPECT_LT(big, 0.0957 * 400);
    EXPECT_GT(big, 1.2);
    // The same cap on a tiny head never goes below 1.2 points.
    EXPECT_DOUBLE_EQ(scalpDotRadius(dense, 0.0957, c, 5), 1.2);

    // Two electrodes at one place: the 10th-percentile spacing is what counts, not the smallest.
    auto withTwin = firstPositions(40);
    withTwin.push_back(withTwin.front());
    EXPECT_GT(scalpDotRadius(withTwin, 0.0957, c, 400), 1.2);
}

TEST(ScalpHeadDrawingTest, NearestElectrodeAndPointerRules) {
    const auto head = ScalpHeadGeometry::inView(100, 100);  // radius 42
    const std::vector<ScalpMapElectrode> electrodes = {
        {"Left", {-1, 0, 0}}, {"Right", {1, 0, 0}}, {"Cz", {0, 0, 1}}, {"Cz twin", {0, 0, 1}}};

    // Two dots at one place: the earlier electrode is kept.
    auto tie = nearestScalpElectrode(electrodes, {50, 50}, 1, head.centre, head.radius);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->label, "Cz");
    // Equally near both ears' dots: the earlier one.
    tie = nearestScalpElectrode({electrodes[0], electrodes[1]}, {50, 20}, 100, head.centre, head.radius);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->label, "Left");
    EXPECT_FALSE(nearestScalpElectrode(electrodes, {50, 20}, 5, head.centre, head.radius));

    ScalpMapPointer pointer;
    pointer.hover(electrodes, {50 + 0.15 * 42, 50}, head);  // within 0.16 r of Cz
    ASSERT_TRUE(pointer.pointed);
    EXPECT_EQ(pointer.pointed->label, "Cz");
    pointer.hover(electrodes, {50 + 0.18 * 42, 50}, head);  // beyond hover reach
    EXPECT_FALSE(pointer.pointed);
    pointer.tap(electrodes, {50 + 0.18 * 42, 50}, head);  // taps reach 0.2 r
    ASSERT_TRUE(pointer.pointed);
    EXPECT_EQ(pointer.pointed->label, "Cz");
    pointer.tap(electrodes, {50, 50}, head);  // the pointed electrode again: hidden
    EXPECT_FALSE(pointer.pointed);
    pointer.tap(electrodes, {8, 50}, head);
    EXPECT_EQ(pointer.pointed->label, "Left");
    pointer.tap(electrodes, {50, 25}, head);  // the empty scalp: hidden
    EXPECT_FALSE(pointer.pointed);
    pointer.hover(electrodes, {92, 50}, head);
    pointer.leave();
    EXPECT_FALSE(pointer.pointed);

    // A label at the front rim stays at least 8 points below the top; one inside sits 0.22 r above.
    EXPECT_DOUBLE_EQ(ScalpMapPointer::labelCentre({"Fpz", {0, 1, 0}}, head).y, 8);
    const auto middle = ScalpMapPointer::labelCentre(electrodes[2], head);
    EXPECT_NEAR(middle.x, 50, 1e-9);
    EXPECT_NEAR(middle.y, 50 - 0.22 * 42, 1e-9);
}

TEST(ScalpHeadDrawingTest, EarsNoseAndDiscInOrder) {
    RecordingSurface surface;
    const auto colours = ScalpHeadColours::light();
    drawScalpEarsAndNose(surface, {50, 50}, 40, colours);
    fillScalpHeadDisc(surface, {50, 50}, 40, colours);
    ASSERT_EQ(surface.paths.size(), 6u);  // two ears filled and outlined, the nose, the disc
    EXPECT_EQ(surface.paths[0].colour, colours.earFill);
    EXPECT_EQ(surface.paths[1].stroke->width, 1.2);
    const auto& nose = surface.paths[4];
    ASSERT_TRUE(nose.stroke);
    EXPECT_EQ(nose.stroke->join, figures::LineJoin::round);
    ASSERT_EQ(nose.path.elements().size(), 3u);
    EXPECT_NEAR(nose.path.elements()[1].points[0].y, 50 - 1.132 * 40, 1e-9);
    EXPECT_EQ(surface.paths[5].colour, colours.headFill);
    EXPECT_EQ(ScalpHeadColours::dark().headFill,
              (figures::Colour{0x26 / 255.0, 0x27 / 255.0, 0x2B / 255.0, 1}));
}

TEST(ScalpMapColourBarTest, TextsAndArrangement) {
    struct Case {
        ScalpMapRange range;
        bool showsScaleName;
        const char* unitText;
        const char* accessibility;
    };
    const std::vector<Case> cases = {
        {{1, 100, true}, true, "µV²/Hz, log scale", "1 to 100 µV²/Hz, logarithmic"},
        {{1, 100, true}, false, "µV²/Hz", "1 to 100 µV²/Hz, logarithmic"},
        {{-2.5, 2.5, false}, true, "µV²/Hz", "-2.5 to 2.5 µV²/Hz"},
        {{-0.0, 1234.5, false}, true, "µV²/Hz", "0 to 1234 µV²/Hz"},
    };
    for (const auto& c : cases) {
        const ScalpMapColourBar bar{ScalpMapColourScale::power, c.range, "µV²/Hz", c.showsScaleName};
        EXPECT_EQ(bar.unitText(), c.unitText);
        EXPECT_EQ(bar.accessibilityValue(), c.accessibility);
    }
    EXPECT_EQ(ScalpMapColourBar::accessibilityLabel(), "Colour scale");

    // The test surface measures 5 points per byte at size 10: "1" + "uV, log scale" + "100" is
    // 17 bytes, 85 points, plus 24 points of gaps and spacers.
    RecordingSurface surface;
    const auto colours = ScalpHeadColours::light();
    const ScalpMapColourBar bar{ScalpMapColourScale::power, {1, 100, true}, "uV", true};
    EXPECT_EQ(bar.arrangement(surface, 109), ScalpMapColourBar::Arrangement::oneRow);
    EXPECT_EQ(bar.arrangement(surface, 108.9), ScalpMapColourBar::Arrangement::twoRows);
    EXPECT_DOUBLE_EQ(bar.height(surface, 200), 6 + 2 + 12);
    EXPECT_DOUBLE_EQ(bar.height(surface, 50), 6 + 2 + 12 + 1 + 12);

    bar.draw(surface, {10, 0, 120, 20}, colours);
    ASSERT_EQ(surface.texts.size(), 3u);
    EXPECT_EQ(surface.texts[0].text, "1");
    EXPECT_EQ(surface.texts[0].at, (Point{10, 8}));
    EXPECT_EQ(surface.texts[1].at, (Point{130 - 15, 8}));
    EXPECT_EQ(surface.texts[2].at.y, 8);  // one row
    EXPECT_EQ(surface.texts[0].colour, colours.mutedText);

    // Narrow: the unit moves below the ends and shrinks, at most to 0.8 of its size, then is cut.
    RecordingSurface narrow;
    bar.draw(narrow, {0, 0, 60, 40}, colours);
    ASSERT_EQ(narrow.texts.size(), 3u);
    EXPECT_EQ(narrow.texts[2].text, "uV, log scale");
    EXPECT_DOUBLE_EQ(narrow.texts[2].font.size, 10 * 60.0 / 65.0);
    EXPECT_GT(narrow.texts[2].at.y, 8 + 12);
    RecordingSurface tiny;
    bar.draw(tiny, {0, 0, 40, 40}, colours);
    ASSERT_EQ(tiny.texts.size(), 3u);
    EXPECT_DOUBLE_EQ(tiny.texts[2].font.size, 8);
    EXPECT_LE(tiny.measure(tiny.texts[2].text, tiny.texts[2].font).width, 40);
    EXPECT_NE(tiny.texts[2].text, "uV, log scale");
}

TEST(ScalpMapPointerLabelTest, CapsuleAroundTheText) {
    RecordingSurface surface;
    const ScalpMapPointerLabel label{"Cz 2.5 uV"};
    const auto frame = label.frame(surface, {50, 20});
    EXPECT_DOUBLE_EQ(frame.width, 45 + 12);
    EXPECT_DOUBLE_EQ(frame.height, 12 + 4);
    EXPECT_DOUBLE_EQ(frame.midX(), 50);
    label.draw(surface, {50, 20}, ScalpHeadColours::dark());
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].colour, ScalpHeadColours::dark().labelInk);
    EXPECT_EQ(surface.paths.front().colour, ScalpHeadColours::dark().labelGround);
}

}  // namespace
}  // namespace nevo

namespace nevo {
namespace {

TEST(ScalpMapColourBarTest, RendersThePaletteFromLeftToRight) {
    const ScalpMapColourBar bar{ScalpMapColourScale::change, {-3, 3, false}, "uV²/Hz", true};
    const auto colours = ScalpHeadColours::light();
    const auto png = figures::renderPng(
        160, 30, 2,
        [&](figures::Surface& s) {
            bar.draw(s, {0, 0, 160, 30}, colours);
        },
        false);
    ASSERT_TRUE(png);
    if (const char* folder = std::getenv("NEVOSCAN_FIGURE_OUT"))
        std::ofstream(std::string(folder) + "/colour-bar.png", std::ios::binary) << *png;
    const auto image = figures::decodePng(*png);
    ASSERT_TRUE(image);
    const auto at = [&](int x, int y) {
        const auto* p = &image->bytes[4 * (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x))];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    const auto near = [](const std::vector<int>& a, const std::vector<int>& b) {
        for (std::size_t k = 0; k < 4; ++k)
            if (std::abs(a[k] - b[k]) > 3) return false;
        return true;
    };
    // Row 6 is the bar's middle: each column shows the palette at its place, blue at the leading
    // edge, near-white halfway, red at the trailing edge.
    for (int x : {8, 80, 160, 240, 311}) {
        const auto c = scalpMapColour(ScalpMapColourScale::change, (x + 0.5) / 320);
        EXPECT_TRUE(near(at(x, 6), {static_cast<int>(std::lround(c.red * 255)),
                                    static_cast<int>(std::lround(c.green * 255)),
                                    static_cast<int>(std::lround(c.blue * 255)), 255}))
            << x;
    }
    EXPECT_TRUE(near(at(160, 6), {244, 245, 247, 255}));
    // Below the bar: the end values' ink on a transparent page, and nothing between bar and text.
    EXPECT_EQ(at(160, 14)[3], 0);
    int ink = 0;
    for (int y = 16; y < 40; ++y)
        for (int x = 0; x < 20; ++x) ink += at(x, y)[3] > 0 ? 1 : 0;
    EXPECT_GT(ink, 10);  // "-3"
}

}  // namespace
}  // namespace nevo
