/*
 * Checks the calculations behind two head drawings, the card's diagram and the workspace page's
 * figure, against values worked out by hand. Electrodes in head units become points on the canvas,
 * and those points then decide which electrode or line a tap reaches and where labels go. The
 * spacing between electrodes sets the disc size, which in turn sets the tap and hover reach. Focus
 * and row selection finally decide what is filled or highlighted. Most inputs are small tables,
 * with the arithmetic chosen to fall just on either side of a limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "electrodes/ElectrodeHeadDiagram.h"
#include "electrodes/ElectrodeMapFigure.h"
#include "electrodes/ElectrodeMapStyle.h"

namespace nevo {
namespace {

using Electrode = ElectrodeMap::Electrode;
using Presence = ElectrodeMap::Presence;

// The rows go into both the full list and the electrode's own list. A test that needs the two to
// differ, such as a row that belongs to a pair, overwrites one of them afterwards.
Electrode electrode(std::string id, double x, double y, std::vector<std::string> rows = {},
                    ScalpRegion region = ScalpRegion::central) {
    Electrode e;
    e.id = id;
    e.name = id;
    e.x = x;
    e.y = y;
    e.region = region;
    e.presence = Presence::shown;
    e.rowIDs = rows;
    e.ownRowIDs = rows;
    return e;
}

// The ends are plain ids and need not exist in a map, which lets tests build lines that lead to an
// absent electrode.
ElectrodeMap::Line line(std::string id, std::string from, std::string to) {
    ElectrodeMap::Line l;
    l.id = id;
    l.rowLabel = id;
    l.fromID = from;
    l.toID = to;
    return l;
}

// The tolerance absorbs rounding in the colour conversion but is far too small to hide a wrong
// channel.
void expectColour(const figures::Colour& c, double r, double g, double b, double a) {
    EXPECT_NEAR(c.red, r, 1e-12);
    EXPECT_NEAR(c.green, g, 1e-12);
    EXPECT_NEAR(c.blue, b, 1e-12);
    EXPECT_NEAR(c.alpha, a, 1e-12);
}

TEST(ElectrodeMapStyleTest, ColoursResolveByAppearanceAndRegionsComeFromHsl) {
    const auto& style = ElectrodeMapStyle::standard();
    // The argument is true for the dark appearance, where the shadow vanishes through its alpha of
    // 0.
    expectColour(style.diskShadow.resolved(false), 0, 0, 0, 0.16);
    expectColour(style.diskShadow.resolved(true), 0, 0, 0, 0);
    // Repeated calls must return the same object, not an equal copy.
    EXPECT_EQ(&style, &ElectrodeMapStyle::standard());

    expectColour(hslColour(0, 100, 50, 1), 1, 0, 0, 1);
    // At lightness 25 and full saturation the channels run from 0 to 0.5, so green is 0.5. In the
    // next case saturation 50 at lightness 50 spreads them by 0.25 around 0.5, giving 0.25 and
    // 0.75.
    expectColour(hslColour(120, 100, 25, 0.5), 0, 0.5, 0, 0.5);
    expectColour(hslColour(240, 50, 50, 1), 0.25, 0.25, 0.75, 1);
    // A hue of 360 wraps round to 0 and must give exactly the same colour.
    EXPECT_EQ(hslColour(360, 66, 46, 1), hslColour(0, 66, 46, 1));

    // Midline is saturation 9: every channel within 5 % of the lightness.
    const auto midline = regionColours(ScalpRegion::midline).ring.light;
    // With saturation 0.09 and lightness 0.46 a channel can differ from the lightness by at most
    // 0.46 × 0.09 = 0.0414, which is inside the tolerance.
    EXPECT_NEAR(midline.red, 0.46, 0.05);
    EXPECT_NEAR(midline.blue, 0.46, 0.05);
    const auto wash = regionColours(ScalpRegion::temporal).wash;
    EXPECT_DOUBLE_EQ(wash.light.alpha, 0.14);
    EXPECT_DOUBLE_EQ(wash.dark.alpha, 0.24);
    EXPECT_EQ(regionColours(ScalpRegion::parietal).legend.light, hslColour(6, 66, 50, 1));
}

// ---- the card's head diagram ----

TEST(ElectrodeHeadDiagramTest, LayoutPutsEarElectrodesOnTheEar) {
    // The numbers passed to the layout are a width of 300, 100 points per head unit and a disc
    // diameter of 24. The head's radius is 1.2 units, hence 120.
    const auto& style = ElectrodeMapStyle::standard();
    const HeadLayout layout({electrode("Cz", 0, 0), electrode("A1", -0.9, 0.1, {}, ScalpRegion::earOrMastoid),
                             electrode("Fz", 0, 0.5)},
                            style, 300, 100, 24);
    EXPECT_DOUBLE_EQ(layout.radius, 120);
    EXPECT_DOUBLE_EQ(layout.center.x, 150);
    EXPECT_DOUBLE_EQ(layout.center.y, 120 + 16 + 3);
    // Plain scaling would put A1 at 150 − 90 = 60, inside the head. An ear electrode is moved out
    // to 6.5 points beyond the circle, at x = 23.5, while its height still comes from its own y.
    EXPECT_DOUBLE_EQ(layout.points.at("A1").x, 150 - (120 + 6.5));
    EXPECT_DOUBLE_EQ(layout.points.at("A1").y, 139 - 10);
    // Head coordinates grow upwards and canvas coordinates downwards, so a positive y is
    // subtracted.
    EXPECT_DOUBLE_EQ(layout.points.at("Fz").y, 139 - 50);
    EXPECT_EQ(layout.order, (std::vector<std::string>{"Cz", "A1", "Fz"}));
    // The height is the circle's 240 points plus 22 for the space above and below it.
    EXPECT_DOUBLE_EQ(electrodeHeadDiagramHeight(100, style), 262);
}

TEST(ElectrodeHeadDiagramTest, TapReachesDisksBeforeLines) {
    const auto& style = ElectrodeMapStyle::standard();
    // Cz at (150, 139), disk radius 12, hit radius 22; the line F3-F4 runs 17 points above it.
    const HeadLayout layout({electrode("Cz", 0, 0), electrode("F3", -1, 0.17), electrode("F4", 1, 0.17)},
                            style, 300, 100, 24);
    // The second line ends at X, which has no point in the layout, so it must be skipped and not
    // looked up blindly.
    const std::vector<ElectrodeMap::Line> lines{line("F3-F4", "F3", "F4"), line("Cz-X", "Cz", "X")};
    struct Case {
        HeadPoint tap;
        std::optional<ElectrodeMapFocus> expected;
    };
    // An electrode's score is its distance less the disc radius, and it competes with the plain
    // distance to a line. The tap at y = 124 is 15 from Cz, a score of 3, but 2 from the line at y
    // = 122. The tap at y = 126 is also 15 from Cz, since 56 + 169 = 225, but 4 from the line.
    const std::vector<Case> cases = {
        {{150, 139 + 20}, ElectrodeMapFocus::electrode("Cz")},                    // within the hit radius
        {{150, 139 + 23}, std::nullopt},                                          // beyond it, no line near
        {{150, 139 - 15}, ElectrodeMapFocus::line("F3-F4")},                      // line 2 beats score 3
        {{150 + std::sqrt(56.0), 139 - 13}, ElectrodeMapFocus::electrode("Cz")},  // score 3 beats line 4
        {{150, 139 - 10}, ElectrodeMapFocus::electrode("Cz")},                    // inside the disk
        {{400, 139}, std::nullopt},  // the line to an electrode without a point is not there
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout.focus(c.tap, lines, style), c.expected) << c.tap.x << "," << c.tap.y;
}

TEST(ElectrodeHeadDiagramTest, ValueTextsCountSelectedRows) {
    auto e = electrode("Cz", 0, 0, {"a", "b", "c"});
    // The count appears while the selection is partial. Once it covers the electrode's rows, the
    // text changes to the plain selected form.
    EXPECT_EQ(electrodeSelectionValueText(e, {"a", "b"}, false), "2 of 3 rows selected");
    EXPECT_EQ(electrodeSelectionValueText(e, {"a", "b", "c"}, false), "Selected, 3 rows");
    EXPECT_EQ(electrodeSelectionValueText(e, {}, false), "3 rows");
    // The flag alone gives the selected text, even though no row is in the selection.
    EXPECT_EQ(electrodeSelectionValueText(e, {}, true), "Selected, 3 rows");
    e.rowIDs = {"a"};
    EXPECT_EQ(electrodeSelectionValueText(e, {}, false), "1 row");
    e.rowIDs.clear();
    EXPECT_EQ(electrodeSelectionValueText(e, {}, false), "No row in the Viewer");
    // The row list is still empty here, so this also shows that a missing electrode is decided
    // before the text for an electrode without rows.
    e.presence = Presence::missing;
    EXPECT_EQ(electrodeSelectionValueText(e, {}, false), "");
}

TEST(ElectrodeHeadDiagramTest, SpacingAndCardSizes) {
    const auto& style = ElectrodeMapStyle::standard();
    // The two ear electrodes are 2 units apart, yet the result is 1: they do not count towards the
    // spacing.
    EXPECT_EQ(electrodeMapMinimumSpacing({electrode("A1", -1, 0, {}, ScalpRegion::earOrMastoid),
                                          electrode("A2", 1, 0, {}, ScalpRegion::earOrMastoid)}),
              1);
    const std::vector<Electrode> close{electrode("C3", 0, 0), electrode("C4", 0.1, 0),
                                       electrode("Pz", 0, -0.5)};
    // The closest pair decides, here C3 and C4, and the farther Pz has no effect.
    EXPECT_DOUBLE_EQ(electrodeMapMinimumSpacing(close), 0.1);

    struct Case {
        double width, height;
        ElectrodeMapCardContext context;
        std::vector<Electrode> electrodes;
        double labelBase;
        ElectrodeMapCardMetrics expected;
    };
    // A single electrode has no neighbour, so the discs keep the size that the context and text
    // scale give them.
    const std::vector<Electrode> one{electrode("Cz", 0, 0)};
    // Each row gives width, height, context, electrodes and label size, then the expected unit,
    // disc diameter and label size. With a base label of 20 the text factor would be 2 but stops
    // at 1.4, so the disc becomes 23 × 1.4 = 32.2 and the label 10 × 1.4 = 14.
    const std::vector<Case> cases = {
        {300, 1000, ElectrodeMapCardContext::panel, one, 10, {84, 23, 10}},
        {300, 100, ElectrodeMapCardContext::panel, one, 10, {48, 23, 10}},         // short: the floor
        {404, 100, ElectrodeMapCardContext::sheet, one, 10, {70.4, 24, 10.5}},     // the sheet's floor
        {1000, 2000, ElectrodeMapCardContext::pushed, one, 10, {120, 24, 10.5}},   // capped at 120
        {300, 1000, ElectrodeMapCardContext::panel, one, 20, {84, 23 * 1.4, 14}},  // text grows 40 % at most
        // Disks shrink to unit × spacing − 1 (84 × 0.1 − 1 = 7.4 → 15) and labels by at most 0.75.
        {300, 1000, ElectrodeMapCardContext::panel, close, 10, {84, 15, 7.5}},
    };
    for (const auto& c : cases) {
        const auto m =
            electrodeMapCardMetrics(c.width, c.height, c.context, style, c.electrodes, c.labelBase);
        EXPECT_NEAR(m.unit, c.expected.unit, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(m.diskDiameter, c.expected.diskDiameter, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(m.labelSize, c.expected.labelSize, 1e-9) << c.width << "x" << c.height;
    }
}

TEST(ElectrodeHeadDiagramTest, CardFillsAndHighlights) {
    ElectrodeMap map;
    map.electrodes = {electrode("C3", -0.5, 0, {"channel-0", "pair-1"}),
                      electrode("C4", 0.5, 0, {"channel-1"})};
    // The pair row stays in C3's full list but is no longer its own. Selecting the pair therefore
    // highlights a line without filling its end.
    map.electrodes[0].ownRowIDs = {"channel-0"};
    map.lines = {line("pair-1", "C3", "C4")};
    // Linked: an own row fills; the tapped electrode fills only while all its rows are selected.
    EXPECT_EQ(electrodeMapCardFilledElectrodes(map, true, {"pair-1"}, std::nullopt, std::nullopt),
              std::set<std::string>{});
    EXPECT_EQ(
        electrodeMapCardFilledElectrodes(map, true, {"pair-1", "channel-0"}, std::nullopt, std::nullopt),
        std::set<std::string>{"C3"});
    EXPECT_EQ(electrodeMapCardFilledElectrodes(map, true, {"channel-1"}, std::string("C4"), std::nullopt),
              std::set<std::string>{"C4"});
    // While linked, the selection is passed through as it is, even a row the map does not know,
    // and the focus on the pair is ignored.
    EXPECT_EQ(electrodeMapCardHighlightedRows(map, true, {"x"}, ElectrodeMapFocus::line("pair-1")),
              std::set<std::string>{"x"});
    // Standalone: the focus decides.
    EXPECT_EQ(electrodeMapCardHighlightedRows(map, false, {"x"}, ElectrodeMapFocus::electrode("C3")),
              (std::set<std::string>{"channel-0", "pair-1"}));
    EXPECT_EQ(
        electrodeMapCardFilledElectrodes(map, false, {}, std::nullopt, ElectrodeMapFocus::electrode("C3")),
        std::set<std::string>{"C3"});
    // A focus on a line that is no longer in the map must give an empty set and not fail.
    EXPECT_EQ(electrodeMapCardHighlightedRows(map, false, {}, ElectrodeMapFocus::line("gone")),
              std::set<std::string>{});
    // This focus carries the row id itself, so the answer needs no matching line in the map.
    EXPECT_EQ(electrodeMapFocusRowIDs(map, ElectrodeMapFocus::pairNotDrawn("p")),
              std::vector<std::string>{"p"});
    // An electrode and a line may share an id, so the kind has to take part in the comparison.
    EXPECT_NE(ElectrodeMapFocus::electrode("Cz"), ElectrodeMapFocus::line("Cz"));

    // The legend: seven regions, and ear or mastoid only with an electrode there.
    EXPECT_EQ(electrodeMapCardLegendRegions(map).size(), 7u);
    // Central is already among the seven, so the ear region alone raises the count to eight, and
    // it goes last.
    map.regionsInRecording = {ScalpRegion::central, ScalpRegion::earOrMastoid};
    const auto legend = electrodeMapCardLegendRegions(map);
    ASSERT_EQ(legend.size(), 8u);
    EXPECT_EQ(legend.front(), ScalpRegion::prefrontal);
    EXPECT_EQ(legend.back(), ScalpRegion::earOrMastoid);
}

// ---- the workspace page's head figure ----

TEST(ElectrodeMapFigureTest, GeometryFromTheWidth) {
    ElectrodeMap empty;
    // An empty map counts as one head unit, which keeps a later division by the outer radius away
    // from zero.
    EXPECT_DOUBLE_EQ(electrodeMapOuterRadius(empty), 1);
    struct Case {
        double width;
        bool projected;
        double outer;  // 0: no electrodes
        double height, radius, centerY;
    };
    // In the rows without shrinking, the height is 2.16 × radius + 43 and the centre's y is 1.08 ×
    // radius + 37. For a radius of 40 that is 86.4 + 43 = 129.4 and 43.2 + 37 = 80.2. An outer
    // electrode at 1.5 shrinks the radius to 94, which puts it 141 points from the centre, but
    // height and centre stay as they were.
    const std::vector<Case> cases = {
        {306, false, 0, 287, 244 / 2.16, 159},
        {100, false, 0, 129.4, 40, 80.2},
        {306, true, 1.5, 287, 94, 159},
        {306, false, 1.4, 287, 244 / 2.16, 159},  // 1.4 / 1.2 ≤ 1.2
    };
    for (const auto& c : cases) {
        ElectrodeMap map;
        map.isProjected = c.projected;
        // Iz lies straight below the centre, so its distance is exactly the outer radius under
        // test.
        if (c.outer > 0) map.electrodes = {electrode("Cz", 0, 0), electrode("Iz", 0, -c.outer)};
        const auto g = ElectrodeMapFigureGeometry::make(map, c.width);
        EXPECT_NEAR(electrodeMapFigureHeight(c.width), c.height, 1e-9) << c.width;
        EXPECT_NEAR(g.radius, c.radius, 1e-9) << c.width << " " << c.outer;
        EXPECT_NEAR(g.center.y, c.centerY, 1e-9) << c.width;
        EXPECT_DOUBLE_EQ(g.center.x, c.width / 2);
        // Positions that are not projected are scaled down by 1.2. That is why an outer radius of
        // 1.4 counts as about 1.17 and does not shrink the head.
        EXPECT_DOUBLE_EQ(g.scale, c.projected ? 1 : 1 / 1.2);
    }
    ElectrodeMap one;
    one.electrodes = {electrode("Cz", 0, 0)};
    // A single electrode at the centre gives 0, unlike an empty map, so the geometry has to cope
    // with both.
    EXPECT_EQ(electrodeMapOuterRadius(one), 0);
    one.isProjected = true;
    one.electrodes.push_back(electrode("Fz", 0.5, 0.5));
    one.electrodes.push_back(electrode("Fz", 0.6, 0.6));
    const auto g = ElectrodeMapFigureGeometry::make(one, 306);
    const auto points = ElectrodeMapFigurePoints::make(one, g);
    // The id Fz occurs twice in the map but once in the drawing order.
    EXPECT_EQ(points.order, (std::vector<std::string>{"Cz", "Fz"}));
    EXPECT_NEAR(points.byID.at("Fz").x, 153 + g.radius * 0.5, 1e-9);  // the first keeps its point
    EXPECT_NEAR(points.byID.at("Fz").y, 159 - g.radius * 0.5, 1e-9);
}

TEST(ElectrodeMapFigureTest, DensityNamedOrDots) {
    using Mode = ElectrodeMapDensity::Mode;
    // With fewer than two points there is no distance to measure, and the largest named disc is
    // used.
    EXPECT_EQ(ElectrodeMapDensity::make({}), (ElectrodeMapDensity{Mode::named, 22}));
    EXPECT_EQ(ElectrodeMapDensity::make({{5, 5}}), (ElectrodeMapDensity{Mode::named, 22}));
    // A named disc is the nearest distance less 2, at most 22. A distance of 20 still allows
    // names, while 19.9 switches to dots, where 19.9 × 0.65 = 12.9 is held to 11.
    EXPECT_EQ(ElectrodeMapDensity::make({{0, 0}, {20, 0}}), (ElectrodeMapDensity{Mode::named, 18}));
    EXPECT_EQ(ElectrodeMapDensity::make({{0, 0}, {21, 0}}), (ElectrodeMapDensity{Mode::named, 19}));
    EXPECT_EQ(ElectrodeMapDensity::make({{0, 0}, {40, 0}}), (ElectrodeMapDensity{Mode::named, 22}));
    EXPECT_EQ(ElectrodeMapDensity::make({{0, 0}, {19.9, 0}}), (ElectrodeMapDensity{Mode::dots, 11}));
    // Twenty-five points: the third smallest nearest-neighbour distance (index 2) sets the dots.
    std::vector<HeadPoint> points{{0, 0}, {4, 0}, {100, 0}, {100, 13}};  // distances 4, 4, 13, 13
    // These 21 points lie 40 apart and far from the first four, so the sorted distances begin 4,
    // 4, 13, 13, 40. Using the smallest instead would shrink every dot to 5 because of one close
    // pair.
    for (int i = 0; i < 21; ++i) points.push_back({300.0 + 40 * i, 300});
    EXPECT_EQ(ElectrodeMapDensity::make(points), (ElectrodeMapDensity{Mode::dots, 8}));  // 13 × 0.65 = 8.45
    // The product is 3 × 0.65 = 1.95, so the lower limit of 5 applies.
    EXPECT_EQ(ElectrodeMapDensity::make({{0, 0}, {3, 0}}), (ElectrodeMapDensity{Mode::dots, 5}));

    // The page's test at the figure's width: 0.05 head units is 5.6 points at 306, 0.5 is 56.
    ElectrodeMap map;
    map.isProjected = true;
    map.electrodes = {electrode("C3", -0.05, 0), electrode("Cz", 0, 0)};
    EXPECT_TRUE(electrodeMapDrawsDots(map, 306));
    map.electrodes[0].x = -0.5;
    EXPECT_FALSE(electrodeMapDrawsDots(map, 306));
}

TEST(ElectrodeMapFigureTest, TapHoverAndPointerLabel) {
    ElectrodeMap map;
    map.isProjected = true;
    map.electrodes = {electrode("Cz", 0, 0), electrode("F3", -0.5, 0.5), electrode("F4", 0.5, 0.5)};
    map.lines = {line("F3-F4", "F3", "F4")};
    ElectrodeMapFigurePoints points;
    // The points are set by hand and do not follow from the map's coordinates. The line F3-F4 runs
    // level at y = 76, which makes the distances below easy to read.
    points.byID = {{"Cz", {100, 100}}, {"F3", {0, 76}}, {"F4", {200, 76}}};
    points.order = {"Cz", "F3", "F4"};
    // The reach is the radius plus 6 for named discs, 9 + 6, and the radius plus 4 for dots, 4 +
    // 4.
    const ElectrodeMapDensity named{ElectrodeMapDensity::Mode::named, 18};  // reach 15
    const ElectrodeMapDensity dots{ElectrodeMapDensity::Mode::dots, 8};     // reach 8
    struct Case {
        HeadPoint tap;
        ElectrodeMapDensity density;
        std::optional<ElectrodeMapFocus> expected;
    };
    // In the first case Cz scores 14 − 9 = 5 against 10 for the line. In the second the line is 8
    // away and Cz is out of reach, so its score no longer counts.
    const std::vector<Case> cases = {
        {{100, 86}, named, ElectrodeMapFocus::electrode("Cz")},  // 10 from the line, 14 from Cz: score 5
        {{100, 84}, named, ElectrodeMapFocus::line("F3-F4")},    // 16 from Cz: beyond the reach
        {{100, 93}, dots, ElectrodeMapFocus::electrode("Cz")},   // within r + 4
        {{100, 91}, dots, std::nullopt},                         // beyond it, 15 from the line
        {{100, 150}, named, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(electrodeMapFigureFocus(c.tap, map, points, c.density), c.expected) << c.tap.y;
    // Inside a disc the electrode wins over a line passing beneath it.
    map.lines.push_back(line("F3-Cz", "F3", "Cz"));
    // The tap is about half a point from the new line and 2.2 from Cz's centre, so comparing bare
    // distances would choose the line.
    EXPECT_EQ(electrodeMapFigureFocus({98, 99}, map, points, named), ElectrodeMapFocus::electrode("Cz"));

    // Hover reach max(r + 3, 6): 7 for dots of 8.
    EXPECT_EQ(electrodeMapHoveredID({100, 107}, points, dots), std::optional<std::string>("Cz"));
    EXPECT_EQ(electrodeMapHoveredID({100, 108}, points, dots), std::nullopt);

    map.electrodes.push_back(electrode("Pz", 0, -0.5));
    // Two electrodes now bear the name Cz. The lookup must return the id of the first, and a
    // hovered electrode takes precedence over the name.
    map.electrodes.back().name = "Cz";
    EXPECT_EQ(electrodeMapPointedID(std::nullopt, std::string("Cz"), map), std::optional<std::string>("Cz"));
    EXPECT_EQ(electrodeMapPointedID(std::string("F4"), std::string("Cz"), map),
              std::optional<std::string>("F4"));
    EXPECT_EQ(electrodeMapPointedID(std::nullopt, std::string("Oz"), map), std::nullopt);

    map.electrodes[1].side = ScalpSide::left;
    map.electrodes[1].region = ScalpRegion::frontal;
    map.electrodes[1].lobe = ScalpRegion::frontal;
    const auto plain = electrodeMapPointerLabel(std::string("F3"), map, points, named, {});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text, "F3, left frontal");
    // The label's centre sits 12 points above the disc's upper edge, at 76 − 9 − 12 = 55.
    EXPECT_DOUBLE_EQ(plain->center.y, 76 - 9 - 12);
    const auto valued =
        electrodeMapPointerLabel(std::string("Cz"), map, points, named, {{"Cz", "12 \u00b5V"}});
    // A measured value takes the place of the side and region, after two spaces.
    EXPECT_EQ(valued->text, "Cz  12 \u00b5V");
    points.byID["F4"].y = 5;
    // The usual place would be 5 − 9 − 12 = −16, above the canvas, so the centre is held at 9.
    EXPECT_DOUBLE_EQ(electrodeMapPointerLabel(std::string("F4"), map, points, named, {})->center.y, 9);
    EXPECT_EQ(electrodeMapPointerLabel(std::string("Pz"), map, points, named, {}), std::nullopt);  // no point
}

TEST(ElectrodeMapFigureTest, LayerKey) {
    // The rows come out sorted, so the order in which they were given does not change the key.
    // Empty parts keep their separators, which stops a row from being mistaken for an electrode.
    EXPECT_EQ(electrodeMapLayerKey({"b", "a"}, {"E1"}, ElectrodeMapNames::tenTwenty), "a|b#E1#10-20");
    EXPECT_EQ(electrodeMapLayerKey({}, {}, ElectrodeMapNames::none), "##None");
    EXPECT_NE(electrodeMapLayerKey({"a"}, {}, ElectrodeMapNames::all),
              electrodeMapLayerKey({"a"}, {}, ElectrodeMapNames::tenTwenty));
    ElectrodeMapNames names;
    // Raw names are matched with their case, and an unknown one is reported by the return value.
    EXPECT_FALSE(fromRaw("all", names));
    EXPECT_TRUE(fromRaw("All", names));
}

TEST(ElectrodeMapFigureTest, LabelPlacement) {
    const FigureRect bounds{0, 0, 200, 200};
    const LabelSize size{20, 10};
    // A lone dot: below. At the bottom edge: above. With a neighbour right below: above too.
    EXPECT_EQ(placeElectrodeLabels({{"a", {100, 100}, size}}, {{100, 100}}, 4, bounds).at("a"),
              (HeadPoint{100, 100 + 4 + 1.5 + 5}));
    // Below the dot the label would reach down to 195 + 10.5 + 5 = 210.5, past the lower bound of
    // 200.
    EXPECT_EQ(placeElectrodeLabels({{"a", {100, 195}, size}}, {{100, 195}}, 4, bounds).at("a"),
              (HeadPoint{100, 195 - 4 - 1.5 - 5}));
    // The label below would cover y from 105.5 to 115.5, right over the neighbour's centre at 112.
    EXPECT_EQ(placeElectrodeLabels({{"a", {100, 100}, size}}, {{100, 100}, {100, 112}}, 4, bounds).at("a"),
              (HeadPoint{100, 100 - 4 - 1.5 - 5}));
    // A second electrode on the same point is no neighbour.
    EXPECT_EQ(placeElectrodeLabels({{"a", {100, 100}, size}}, {{100, 100}, {100, 100}}, 4, bounds).at("a"),
              (HeadPoint{100, 110.5}));
    // Two dots side by side: the second label may not overlap the first's.
    const auto two = placeElectrodeLabels({{"a", {100, 100}, size}, {"b", {112, 100}, size}},
                                          {{100, 100}, {112, 100}}, 4, bounds);
    EXPECT_EQ(two.at("a"), (HeadPoint{100, 110.5}));
    EXPECT_EQ(two.at("b"), (HeadPoint{112, 100 - 10.5}));
    // Penalised everywhere alike: below.
    EXPECT_EQ(placeElectrodeLabels({{"a", {5, 5}, {400, 400}}}, {{5, 5}}, 4, bounds).at("a"),
              (HeadPoint{5, 5 + 5.5 + 200}));

    ElectrodeMap map;
    map.electrodes = {electrode("E1", 0, 0), electrode("Cz", 0, 0.1), electrode("E3", 0, 0.2)};
    map.electrodes[1].isStandard1020 = true;
    ElectrodeMapFigurePoints points;
    points.byID = {{"E1", {50, 50}}, {"Cz", {100, 100}}, {"E3", {150, 150}}};
    points.order = {"E1", "Cz", "E3"};
    std::vector<std::pair<std::string, bool>> measured;
    // Records each request, so the test can see which names were measured, in what order and in
    // which weight.
    const ElectrodeLabelMeasurer measure = [&](const std::string& text, bool bold) {
        measured.emplace_back(text, bold);
        return LabelSize{10.2, 9.5};
    };
    const ElectrodeMapDensity dots{ElectrodeMapDensity::Mode::dots, 8};
    auto ids = [](const std::map<std::string, HeadPoint>& centres) {
        std::vector<std::string> out;
        // The map iterates by id, so this list shows which labels exist but not the order of
        // placement.
        for (const auto& [id, p] : centres) out.push_back(id);
        return out;
    };
    EXPECT_TRUE(
        electrodeMapLabelCenters(map, points, dots, 200, 200, {}, ElectrodeMapNames::none, measure).empty());
    // E3 is asked for by id and appears although it is not a standard position. Cz appears because
    // it is one, and E1 is left out.
    EXPECT_EQ(ids(electrodeMapLabelCenters(map, points, dots, 200, 200, {"E3"}, ElectrodeMapNames::tenTwenty,
                                           measure)),
              (std::vector<std::string>{"Cz", "E3"}));
    // The requested electrode is measured first and in bold. This check has to come before the
    // next call, which would add more entries to the record. It also shows that the call without
    // names measured nothing.
    EXPECT_EQ(measured, (std::vector<std::pair<std::string, bool>>{{"E3", true}, {"Cz", false}}));
    const auto all =
        electrodeMapLabelCenters(map, points, dots, 200, 200, {}, ElectrodeMapNames::all, measure);
    EXPECT_EQ(all.size(), 3u);
    // The measured size is rounded up to 13 by 10, so half the height is exactly 5.
    EXPECT_EQ(all.at("E1"), (HeadPoint{50, 50 + 4 + 1.5 + 5}));  // (⌈10.2⌉ + 2) × ⌈9.5⌉
    // Named discs get no separate label centres, even for an electrode requested by id.
    EXPECT_TRUE(electrodeMapLabelCenters(map, points, {ElectrodeMapDensity::Mode::named, 20}, 200, 200,
                                         {"E1"}, ElectrodeMapNames::all, measure)
                    .empty());
}

}  // namespace
}  // namespace nevo
