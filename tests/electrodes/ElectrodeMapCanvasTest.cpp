/*
 * Checks the drawing commands that the electrode map produces for each layer, without painting
 * anything. A fixture builds a small map, hand-placed points, a geometry and a fake text measurer,
 * and a test changes the input and asks for one layer's command list. The lists are then filtered
 * by kind and compared by position, so drawing order is part of what is checked. Because the input
 * refers to the fixture's own map, a change to that map shows in the next draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "electrodes/ElectrodeMapCanvas.h"

namespace nevo {
namespace {

using Kind = CanvasCommand::Kind;
using Map = ElectrodeMap;

// Id and name start out equal, so a drawn text can be found by the electrode's id. The temporal
// region is what the label colour check later relies on.
Map::Electrode electrode(std::string id, Map::Presence presence = Map::Presence::shown) {
    Map::Electrode e;
    e.id = e.name = std::move(id);
    e.presence = presence;
    e.region = ScalpRegion::temporal;
    return e;
}

// The input holds pointers to this object's own map and points. A copied fixture would still draw
// from the source's members, so each test builds its own.
struct CanvasFixture {
    Map map;
    ElectrodeMapFigurePoints points;
    ElectrodeMapCanvasInput input;
    ElectrodeMapCanvasColours colours;
    // Text 6 points a character, 9 high.
    CanvasTextMeasurer measure = [](const std::string& s, double, CanvasFontWeight) {
        // The font size is ignored, so a text is equally wide at 8.5 and 9.5 points. The shrinking
        // checks depend on that fixed width.
        return LabelSize{6.0 * static_cast<double>(s.size()), 9};
    };

    CanvasFixture() {
        map.isProjected = true;
        map.electrodes = {electrode("Cz"), electrode("FC12"), electrode("O1", Map::Presence::missing)};
        map.lines = {{"pair", "Cz-FC12", "Cz", "FC12", "Cz", "FC12", true},
                     {"gone", "Cz-X", "Cz", "X", "Cz", "X", false}};
        points.byID = {{"Cz", {100, 100}}, {"FC12", {140, 100}}, {"O1", {100, 160}}};
        points.order = {"Cz", "FC12", "O1"};
        input.map = &map;
        input.points = &points;
        input.geometry = ElectrodeMapFigureGeometry::make(map, 306);
        // A disc diameter of 20 gives the radius of 10 used in the expected sizes below.
        input.density = {ElectrodeMapDensity::Mode::named, 20};
    }
    std::vector<CanvasCommand> draw(ElectrodeMapLayer layer) const {
        return electrodeMapLayerCommands(layer, input, colours, measure);
    }
};

// Keeps the order of the list, which the checks by front, back and index need.
std::vector<CanvasCommand> ofKind(const std::vector<CanvasCommand>& list, Kind kind) {
    std::vector<CanvasCommand> out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out),
                 [&](const auto& c) { return c.kind == kind; });
    return out;
}

TEST(ElectrodeMapCanvasTest, HeadLayerDrawsTheImageInsideTheHeadAndDrawableLinesOnly) {
    CanvasFixture f;
    EXPECT_TRUE(ofKind(f.draw(ElectrodeMapLayer::head), Kind::headImage).empty());
    f.input.hasFillImage = true;
    const auto head = f.draw(ElectrodeMapLayer::head);
    const auto image = ofKind(head, Kind::headImage);
    ASSERT_EQ(image.size(), 1u);
    const double R = f.input.geometry.radius;
    // The head's centre is (153, 159) for a width of 306, and the image fills the square around
    // the circle.
    EXPECT_EQ(image[0].rect, (FigureRect{153 - R, 159 - R, 2 * R, 2 * R}));
    const auto lines = ofKind(head, Kind::line);
    ASSERT_EQ(lines.size(), 3u);  // two guide diameters and the one drawable pair
    EXPECT_EQ(lines.back().dash, (std::vector<double>{4, 3}));
    EXPECT_EQ(lines.back().lineWidth, 1.25);

    // The row id selects the line. The selected layer repeats it wider and in the accent colour
    // but keeps its dash.
    f.input.highlightedRowIDs = {"pair"};
    const auto selected = f.draw(ElectrodeMapLayer::selectedLines);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].lineWidth, 3);
    EXPECT_EQ(selected[0].dash, (std::vector<double>{4, 3}));
    EXPECT_EQ(selected[0].stroke, f.colours.accent);
}

TEST(ElectrodeMapCanvasTest, ElectrodeStatesAndNames) {
    CanvasFixture f;
    f.input.showsRegions = true;
    const auto measureColour = figures::Colour{0.5, 0.2, 0.1, 1};
    // The same colour is given twice, so the fill does not depend on the appearance.
    f.input.measureFills = {{"Cz", {measureColour, measureColour}}};
    f.map.electrodes[0].isReference = true;
    const auto list = f.draw(ElectrodeMapLayer::electrodes);
    const auto texts = ofKind(list, Kind::text);
    // A short name at 9.5, a long one at 8.5, shrunk to fit 24 points (8.5 × 24 / 24 stays).
    const auto cz = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Cz"; });
    const auto fc = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "FC12"; });
    EXPECT_EQ(cz->fontSize, 9.5);
    EXPECT_DOUBLE_EQ(fc->fontSize, 8.5);
    EXPECT_EQ(cz->fill,
              regionColours(ScalpRegion::temporal).label.light);  // the measure fill keeps the region label
    const auto fills = ofKind(list, Kind::ellipse);
    EXPECT_TRUE(
        std::any_of(fills.begin(), fills.end(), [&](const auto& c) { return c.fill == measureColour; }));
    const auto missing =
        std::find_if(fills.begin(), fills.end(), [](const auto& c) { return !c.dash.empty(); });
    ASSERT_NE(missing, fills.end());
    // The missing electrode's dashed ring has radius 9.5, half a point less than the disc's 10.
    EXPECT_EQ(missing->rect.width, 2 * 9.5);
    const auto badge = ofKind(list, Kind::roundedRect);
    ASSERT_EQ(badge.size(), 1u);
    EXPECT_DOUBLE_EQ(badge[0].rect.y, 100 + 10 - 3);  // hangs 3 points into the disc's lower edge

    // A name wider than the disc shrinks: 7 characters are 42 points for a room of 24.
    f.map.electrodes[1].name = "FC12345";
    const auto shrunk = ofKind(f.draw(ElectrodeMapLayer::electrodes), Kind::text);
    const auto longName =
        std::find_if(shrunk.begin(), shrunk.end(), [](const auto& t) { return t.text == "FC12345"; });
    EXPECT_DOUBLE_EQ(longName->fontSize, 8.5 * 24 / 42);

    // Dots: names only where a label centre was placed, with an eight-fold halo.
    f.input.density = {ElectrodeMapDensity::Mode::dots, 8};
    // FC12 gets no centre here, so its name must not add to the count.
    f.input.labelCenters = {{"Cz", {100, 110}}};
    const auto dots = ofKind(f.draw(ElectrodeMapLayer::electrodes), Kind::text);
    EXPECT_EQ(dots.size(), 9u + 1u);  // Cz's halo and text, the badge's text
}

TEST(ElectrodeMapCanvasTest, FilledAndBadMarks) {
    CanvasFixture f;
    f.input.filledElectrodeIDs = {"FC12"};
    const auto filled = f.draw(ElectrodeMapLayer::filledElectrodes);
    const auto discs = ofKind(filled, Kind::ellipse);
    ASSERT_EQ(discs.size(), 2u);
    // The larger disc comes first, 29 points wide, so that the accent disc lies on top of it.
    EXPECT_DOUBLE_EQ(discs[0].rect.width, 2 * (10 + 4.5));
    EXPECT_EQ(discs[1].fill, f.colours.accent);
    EXPECT_EQ(ofKind(filled, Kind::text).front().fill, f.colours.accentForeground);

    f.input.badElectrodeIDs = {"Cz"};
    // Cz is both bad and suggested, and the bad mark wins. Drawing both would give three ellipses.
    f.input.suggestedElectrodeIDs = {"Cz", "FC12"};
    const auto marks = ofKind(f.draw(ElectrodeMapLayer::badMarks), Kind::ellipse);
    ASSERT_EQ(marks.size(), 2u);  // Cz red only; FC12's dashed ring
    EXPECT_TRUE(marks[0].fill);
    EXPECT_DOUBLE_EQ(marks[1].rect.width, 2 * (10 + 2.8));
    EXPECT_EQ(marks[1].dash, (std::vector<double>{2.6, 2}));
    f.colours.dark = true;
    // The colours are read at each draw, so switching to dark changes the fill without rebuilding
    // the fixture.
    EXPECT_NE(ofKind(f.draw(ElectrodeMapLayer::badMarks), Kind::ellipse)[0].fill, marks[0].fill);

    // The identity joins the layer's name, the flag and the key. The key may itself contain the
    // separator, as it does here.
    EXPECT_EQ(electrodeMapLayerIdentity(ElectrodeMapLayer::electrodes, "a#b#10-20", true),
              std::optional<std::string>("electrodes#true#a#b#10-20"));
    EXPECT_EQ(electrodeMapLayerIdentity(ElectrodeMapLayer::head, "k", false), std::nullopt);
}

}  // namespace
}  // namespace nevo
