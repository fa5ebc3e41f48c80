#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "electrodes/WorkspaceBandPowerMaps.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"

namespace nevo {
namespace {

using figures::testing::RecordingSurface;

const std::vector<std::string> tenTwenty = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T7", "C3", "Cz",
                                            "C4",  "T8",  "P7", "P3", "Pz", "P4", "P8", "O1", "O2"};

// A map over the 10-20 labels whose value at each electrode is f(its point).
template <typename F>
ScalpBandPowerTopomap mapOf(F f, const std::string& unit = "uV²/Hz") {
    ScalpBandPowerTopomap map;
    map.unit = unit;
    for (const auto& e : scalpPositions(tenTwenty, std::nullopt))
        map.points.push_back({e.label, 0, 0, f(e.point), std::nullopt});
    return map;
}

TEST(WorkspaceBandPowerMapsTest, PicturesAndRanges) {
    // Raw only: one head, one colour bar.
    ScalpBandPowerPairedTopomap pair;
    pair.rawMap = mapOf([](const auto& p) { return 2 + p.y; });
    auto pictures = WorkspaceBandPowerMaps::makePictures(pair, {}, std::nullopt);
    ASSERT_TRUE(pictures);
    EXPECT_TRUE(pictures->raw.image);
    EXPECT_FALSE(pictures->preview);
    EXPECT_FALSE(pictures->change);
    EXPECT_FALSE(pictures->changeIsNone);
    WorkspaceBandPowerMaps maps{pair, {}, {}, std::nullopt};
    EXPECT_EQ(maps.heads(*pictures).size(), 1u);
    EXPECT_EQ(maps.colourBars(*pictures).size(), 1u);
    EXPECT_TRUE(pictures->powerRange.isLogarithmic);
    EXPECT_EQ(maps.colourBars(*pictures)[0].unitText(), "uV²/Hz, log scale");

    // Raw and Preview share one range from both maps; an excluded channel's value is left out of
    // it even when it is the largest, and it is a red dot on every head.
    pair.rawMap = mapOf([](const auto&) { return 4.0; });
    pair.processedMap = mapOf([](const auto&) { return 2.0; });
    for (auto& p : pair.rawMap.points)
        if (p.channelLabel == "T8") p.value = 1000;
    pair.differenceMap = mapOf([](const auto&) { return 0.0; });
    pictures = WorkspaceBandPowerMaps::makePictures(pair, {"T8"}, std::nullopt);
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->powerRange, (ScalpMapRange{2, 4, true}));
    ASSERT_TRUE(pictures->preview);
    EXPECT_EQ(pictures->preview->excluded.size(), 1u);
    EXPECT_EQ(pictures->raw.excluded.at(0).label, "T8");
    EXPECT_EQ(pictures->raw.values.at("T8"), 1000);
    // All differences 0: a neutral Change head and "No change" in place of its bar.
    EXPECT_TRUE(pictures->changeIsNone);
    ASSERT_TRUE(pictures->change);
    EXPECT_EQ(pictures->changeRange, (ScalpMapRange{-1, 1, false}));
    EXPECT_EQ(pictures->change->image->bytes[4 * (60 * 120 + 60)], 244);
    maps = {pair, {"T8"}, {}, std::nullopt};
    const auto heads = maps.heads(*pictures);
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[1].title, "Preview");
    EXPECT_EQ(heads[1].unit, "uV²/Hz");
    EXPECT_EQ(maps.colourBars(*pictures).size(), 1u);

    // A zero power puts both on a linear scale; the bar then omits ", log scale".
    pair.processedMap->points[0].value = 0;
    pictures = WorkspaceBandPowerMaps::makePictures(pair, {"T8"}, std::nullopt);
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->powerRange, (ScalpMapRange{0, 4, false}));
    EXPECT_EQ(maps.colourBars(*pictures)[0].unitText(), "uV²/Hz");

    // A difference map without a finite value leaves the change column out.
    for (auto& p : pair.differenceMap->points) p.value = std::numeric_limits<double>::quiet_NaN();
    pictures = WorkspaceBandPowerMaps::makePictures(pair, {}, std::nullopt);
    ASSERT_TRUE(pictures);
    EXPECT_FALSE(pictures->change);
    EXPECT_FALSE(pictures->changeRange);
    EXPECT_FALSE(pictures->changeIsNone);

    // No finite power value: nothing.
    ScalpBandPowerPairedTopomap empty;
    empty.rawMap = mapOf([](const auto&) { return std::numeric_limits<double>::infinity(); });
    EXPECT_FALSE(WorkspaceBandPowerMaps::makePictures(empty, {}, std::nullopt));

    // The key ignores the suggested labels (a pair with finite values: NaN never equals itself).
    for (auto& p : pair.differenceMap->points) p.value = 0.5;
    const WorkspaceBandPowerMaps a{pair, {"T8"}, {"Cz"}, std::nullopt};
    const WorkspaceBandPowerMaps b{pair, {"T8"}, {}, std::nullopt};
    EXPECT_TRUE(a.key() == b.key());
    EXPECT_FALSE((a.key() == WorkspaceBandPowerMaps::Key{pair, {}, std::nullopt}));
}

TEST(WorkspaceBandPowerMapsTest, KeyOfMapsHoldingNaNEqualsItself) {
    // A value that is not a number (an unusable band power) must not make the key unequal to a
    // copy of itself: the view recomputes on every key change and would never settle.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ScalpBandPowerPairedTopomap pair;
    pair.rawMap = mapOf([](const auto& p) { return 2 + p.y; });
    pair.rawMap.points[0].value = nan;
    pair.differenceMap = mapOf([&](const auto&) { return nan; });
    RecordingElectrodeLayout layout;
    layout.positions = {{"Cz", 0, 0, nan, std::nullopt}};
    const WorkspaceBandPowerMaps maps{pair, {"T8"}, {}, layout};
    EXPECT_TRUE(maps.key() == maps.key());
    const auto copy = maps.key();
    EXPECT_TRUE(copy == maps.key());

    // Every other difference still counts: a value, a point's place, a layout position, a label.
    struct Case {
        const char* what;
        std::function<void(WorkspaceBandPowerMaps::Key&)> change;
    };
    const std::vector<Case> cases = {
        {"NaN to number", [](auto& k) { k.pair.rawMap.points[0].value = 1; }},
        {"number to NaN", [&](auto& k) { k.pair.rawMap.points[1].value = nan; }},
        {"x", [](auto& k) { k.pair.rawMap.points[1].x = 0.25; }},
        {"difference value", [](auto& k) { k.pair.differenceMap->points[2].value = 0; }},
        {"no difference map", [](auto& k) { k.pair.differenceMap.reset(); }},
        {"processed map", [&](auto& k) { k.pair.processedMap = k.pair.rawMap; }},
        {"layout z", [](auto& k) { k.layout->positions[0].z = 1; }},
        {"layout label", [](auto& k) { k.layout->positions[0].label = "Pz"; }},
        {"no layout", [](auto& k) { k.layout.reset(); }},
        {"excluded", [](auto& k) { k.excluded.clear(); }},
        {"band", [](auto& k) { k.pair.band = PowerSpectrumFrequencyBand::alpha; }},
    };
    for (const auto& c : cases) {
        auto changed = maps.key();
        c.change(changed);
        EXPECT_FALSE(changed == maps.key()) << c.what;
    }
}

TEST(ScalpBandPowerHeadTest, TextsOfAHead) {
    ScalpBandPowerTopomap map;
    map.points = {{"Fz", 0, 0, 1.5, 0}, {"Cz", 0, 0, 2, 1}, {"Pz", 0, 0, 1234.5, 2}, {"T8", 0, 0, 3, 3}};
    const auto picture =
        ScalpMapPicture::make(map, {"T8"}, std::nullopt, {1, 2000, true}, ScalpMapColourScale::power);
    const ScalpBandPowerHead head{"Raw", picture, "uV²/Hz", {"Cz", "T8"}, false};
    EXPECT_EQ(head.valuesSummary(), "Fz 1.5, Cz 2, Pz 1234 uV²/Hz");
    const auto pointable = head.pointable();
    ASSERT_EQ(pointable.size(), 4u);
    EXPECT_EQ(head.pointerText(pointable[0]), "Fz  1.5 uV²/Hz");
    EXPECT_EQ(head.pointerText(pointable[1]), "Cz  2 uV²/Hz, suggested bad");
    EXPECT_EQ(head.pointerText(pointable[3]), "T8 bad, left out");
    EXPECT_EQ(head.pointerText({"O1", {0, -1, 0}}), "O1");
    EXPECT_EQ(head.accessibilityLabel(), "Raw map");

    const ScalpBandPowerHead none{"Change", ScalpMapPicture{}, "uV²/Hz", {}, false};
    EXPECT_EQ(none.valuesSummary(), "No values");
    EXPECT_EQ(none.titleLines(), std::vector<std::string>{"Change"});
    const ScalpBandPowerHead longer{"Raw after filter", ScalpMapPicture{}, "", {}, false};
    EXPECT_EQ(longer.titleLines(), (std::vector<std::string>{"Raw", "after filter"}));
}

TEST(ScalpBandPowerHeadTest, DotsAndRings) {
    ScalpBandPowerPairedTopomap pair;
    pair.rawMap = mapOf([](const auto& p) { return 2 + p.y; });
    const auto pictures = *WorkspaceBandPowerMaps::makePictures(pair, {"T8"}, std::nullopt);
    const auto colours = ScalpHeadColours::light();
    RecordingSurface surface;
    ScalpBandPowerHead{"Raw", pictures.raw, "uV²/Hz", {"Cz", "T8"}, false}.draw(surface, 104, colours);
    ASSERT_EQ(surface.images.size(), 1u);
    EXPECT_EQ(surface.images[0].destination,
              (figures::Rect{52 - 0.42 * 104, 52 - 0.42 * 104, 0.84 * 104, 0.84 * 104}));
    // Cz is ringed; T8 is excluded: a red dot without a ring.
    const auto rings = surface.strokesIn(colours.suggested);
    ASSERT_EQ(rings.size(), 1u);
    const double u = bandPowerDotBase * 0.42 * 104;
    EXPECT_NEAR(rings[0]->stroke->dash[0], std::max(0.7 * u, 1.5), 1e-12);
    EXPECT_EQ(surface.paths.back().colour, colours.bad);

    RecordingSurface small;
    ScalpBandPowerHead{"Raw", pictures.raw, "uV²/Hz", {"Cz"}, true}.draw(small, 104, colours);
    EXPECT_TRUE(small.strokesIn(colours.suggested).empty());
}

std::vector<int> pixelAt(const figures::Image& image, double x, double y) {
    const auto i = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x));
    return {image.bytes[i], image.bytes[i + 1], image.bytes[i + 2], image.bytes[i + 3]};
}

TEST(ScalpBandPowerHeadTest, RendersUprightIntoThePng) {
    // Power rises toward the nose: red at the front, light blue at the back.
    ScalpBandPowerPairedTopomap pair;
    pair.rawMap = mapOf([](const auto& p) { return std::pow(10.0, 1 + p.y); });
    const auto pictures = *WorkspaceBandPowerMaps::makePictures(pair, {}, std::nullopt);
    const ScalpBandPowerHead head{"Raw", pictures.raw, "uV²/Hz", {}, true};
    const double side = 200;
    const auto png = figures::renderPng(
        side, side, 1, [&](figures::Surface& s) { head.draw(s, side, ScalpHeadColours::light()); }, false);
    ASSERT_TRUE(png);
    if (const char* folder = std::getenv("NEVOSCAN_FIGURE_OUT"))
        std::ofstream(std::string(folder) + "/band-power-head.png", std::ios::binary) << *png;
    const auto image = figures::decodePng(*png);
    ASSERT_TRUE(image);
    const double r = 0.42 * side, c = side / 2;
    // Each pixel inside the disc shows the picture's cell under it (the drawing scales 120 cells
    // to 2r points with smoothing, so neighbours blend a little).
    const auto& cells = *pictures.raw.image;
    for (const auto& [fx, fy] :
         std::vector<std::pair<double, double>>{{0.3, 0.1}, {-0.5, -0.4}, {0.1, 0.7}, {0, -0.8}}) {
        SCOPED_TRACE(testing::Message() << fx << ", " << fy);
        const auto shown = pixelAt(*image, c + fx * r, c - fy * r);
        const auto cell = pixelAt(cells, 60 + fx * 60, 60 - fy * 60);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(shown[k], cell[k], 12) << k;
    }
    const auto front = pixelAt(*image, c, c - 0.85 * r);
    const auto back = pixelAt(*image, c, c + 0.85 * r);
    EXPECT_GT(front[0], 220);  // red
    EXPECT_LT(front[2], 110);
    EXPECT_LT(back[0], 160);  // light blue
    EXPECT_GT(back[2], 210);
    // Outside the head, beyond the ears and nose, the page stays transparent.
    EXPECT_EQ(pixelAt(*image, 3, 3)[3], 0);
    EXPECT_EQ(pixelAt(*image, 196, 196)[3], 0);

    const auto pdf = figures::renderPdf(
        side, side, {"Raw map"}, [&](figures::Surface& s) { head.draw(s, side, ScalpHeadColours::dark()); });
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace nevo
