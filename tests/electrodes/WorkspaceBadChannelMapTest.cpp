#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "electrodes/WorkspaceBadChannelMap.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"

namespace nevo {
namespace {

using figures::testing::RecordingSurface;

const std::vector<std::string> tenTwenty = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T7", "C3", "Cz",
                                            "C4",  "T8",  "P7", "P3", "Pz", "P4", "P8", "O1", "O2"};

TEST(WorkspaceBadChannelMapTest, SummaryAndPointerTexts) {
    struct Case {
        const char* name;
        std::vector<std::string> labels;
        std::set<std::string> bad;
        std::set<std::string> suggested;
        const char* summary;
    };
    const std::vector<Case> cases = {
        {"unknown names", {"X1", "X2"}, {"X1"}, {}, "No channel marked bad, 0 electrodes"},
        {"bad and suggested",
         tenTwenty,
         {"T8", "Fp1"},
         {"O2"},
         "Fp1, T8 marked bad, O2 suggested, 19 electrodes"},
        {"both sets count as bad", {"Fz", "Cz"}, {"Cz"}, {"Cz"}, "Cz marked bad, 2 electrodes"},
        {"an unplaced bad label", {"Cz", "ECG"}, {"ECG"}, {}, "No channel marked bad, 1 electrode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceBadChannelMap map{c.labels, c.bad, std::nullopt, c.suggested, false};
        EXPECT_EQ(map.summary(), c.summary);
    }
    const WorkspaceBadChannelMap map{{"Fz", "Cz", "Pz"}, {"Cz"}, std::nullopt, {"Cz", "Pz"}, false};
    const auto placed = map.electrodes();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(map.pointerText(placed[0]), "Fz");
    EXPECT_EQ(map.pointerText(placed[1]), "Cz bad");
    EXPECT_EQ(map.pointerText(placed[2]), "Pz suggested");
    EXPECT_TRUE(map.keepsSquareAspect());
    EXPECT_EQ(WorkspaceBadChannelMap::accessibilityLabel(), "Bad-channel map");
}

TEST(WorkspaceBadChannelMapTest, DotsRingsAndColours) {
    const WorkspaceBadChannelMap map{{"Fz", "Cz", "Pz"}, {"Cz"}, std::nullopt, {"Cz", "Pz"}, false};
    const auto colours = ScalpHeadColours::light();
    RecordingSurface surface;
    map.draw(surface, 100, 100, colours);
    // A bad label that is also suggested is red and gets no ring; only Pz is ringed.
    const auto rings = surface.strokesIn(colours.suggested);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->stroke->dash, (std::vector<double>{2.6, 2}));
    EXPECT_EQ(rings[0]->stroke->width, 1.6);
    EXPECT_EQ(surface.strokesIn(colours.bad).size(), 1u);
    EXPECT_TRUE(surface.texts.empty());
}

TEST(WorkspaceBadChannelMapTest, NamesAvoidTheEdgeAndEachOther) {
    RecordingSurface surface;
    const auto colours = ScalpHeadColours::light();

    // T8 sits on the right rim: the outer side would leave a narrow canvas, so the name moves.
    WorkspaceBadChannelMap edge{{"T8", "Cz", "Fz"}, {"T8"}, std::nullopt, {}, true};
    auto names = edge.placeMarkedNames(surface, 100, 100, colours);
    ASSERT_EQ(names.size(), 1u);
    const double right = names[0].rect.maxX();
    EXPECT_LE(right, 99);
    EXPECT_LT(names[0].rect.x, 92);  // not to the right of the dot
    EXPECT_EQ(names[0].colour, colours.bad);
    // In a wide canvas the outer side is free and wins.
    names = edge.placeMarkedNames(surface, 300, 100, colours);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_GT(names[0].rect.x, 150 + 42);

    // F3 and C3 are neighbours on the left: their names go to different places.
    WorkspaceBadChannelMap pair{tenTwenty, {"F3"}, std::nullopt, {"C3"}, true};
    names = pair.placeMarkedNames(surface, 240, 240, colours);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].colour, colours.suggested);
    const auto& a = names[0].rect;
    const auto& b = names[1].rect;
    const bool apart = a.maxX() + 2 <= b.minX() || b.maxX() + 2 <= a.minX() || a.maxY() + 1 <= b.minY() ||
                       b.maxY() + 1 <= a.minY();
    EXPECT_TRUE(apart);

    // Drawn, each name lies on its label ground.
    RecordingSurface drawn;
    pair.draw(drawn, 240, 240, colours);
    ASSERT_EQ(drawn.texts.size(), 2u);
    EXPECT_EQ(drawn.texts[0].text, "F3");  // electrode order
    EXPECT_EQ(drawn.texts[0].font, WorkspaceBadChannelMap::nameFont());
    EXPECT_EQ(drawn.texts[0].at, (figures::Point{names[0].rect.x, names[0].rect.y}));
}

// Keeps a rendered figure for a look when NEVOSCAN_FIGURE_OUT names a folder.
void keepForALook(const std::string& bytes, const std::string& name) {
    if (const char* folder = std::getenv("NEVOSCAN_FIGURE_OUT")) {
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << bytes;
    }
}

std::vector<int> pixelAt(const figures::Image& image, int x, int y) {
    const auto* p = &image.bytes[4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                      static_cast<std::size_t>(x))];
    return {p[0], p[1], p[2], p[3]};
}

TEST(WorkspaceBadChannelMapTest, RendersToPngAndPdf) {
    const WorkspaceBadChannelMap map{tenTwenty, {"Cz", "T8"}, std::nullopt, {"O1"}, true};
    const auto colours = ScalpHeadColours::light();
    const auto draw = [&](figures::Surface& s) { map.draw(s, 240, 200, colours, map.electrodes()[9]); };
    const auto png = figures::renderPng(240, 200, 2, draw, false);
    ASSERT_TRUE(png);
    keepForALook(*png, "bad-channel-map.png");
    const auto image = figures::decodePng(*png);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 480);
    ASSERT_EQ(image->height, 400);
    // Cz (the head's centre) is bad: red. Between C4 and the rim the head's own fill shows.
    EXPECT_EQ(pixelAt(*image, 240, 200), (std::vector<int>{0xE5, 0x53, 0x4B, 255}));
    const int scalpX = static_cast<int>(2 * (120 + 0.75 * 84));
    EXPECT_EQ(pixelAt(*image, scalpX, 2 * 100 + 20), (std::vector<int>{0xFB, 0xFC, 0xFE, 255}));
    // Fz keeps the white dot fill; outside the head the page stays transparent.
    const auto fz = ScalpHeadGeometry::inView(240, 200).dotCentre(map.electrodes()[4].point);
    EXPECT_EQ(pixelAt(*image, static_cast<int>(2 * fz.x), static_cast<int>(2 * fz.y)),
              (std::vector<int>{255, 255, 255, 255}));
    // The pointed electrode's label sits above it on its white ground: "Cz bad" in the label ink.
    int ink = 0;
    for (int x = 200; x < 280; ++x) {
        const auto p = pixelAt(*image, x, static_cast<int>(2 * (100 - 0.22 * 84)));
        if (p[0] < 0x60 && p[3] == 255) ++ink;
    }
    EXPECT_GT(ink, 3);
    EXPECT_EQ(pixelAt(*image, 2, 2)[3], 0);
    EXPECT_EQ(pixelAt(*image, 479, 399)[3], 0);

    const auto pdf = figures::renderPdf(240, 200, {"Bad-channel map"}, draw);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->rfind("%PDF-", 0), 0u);
    keepForALook(*pdf, "bad-channel-map.pdf");
}

}  // namespace
}  // namespace nevo
