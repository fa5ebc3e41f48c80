/*
 * Checks the steps that turn channel values into a coloured scalp map. Values give a range, the
 * range turns a value into a fraction, the colour scale turns the fraction into a colour, and
 * render paints a 120 by 120 grid with it. Labels are placed on the head separately, and
 * ScalpMapPicture::make joins both paths, leaving the image out when there are too few electrodes.
 * The tests follow that order and end with the number texts of the scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "electrodes/ScalpMapPicture.h"

namespace nevo {
namespace {

// Inside this namespace the name hides the C library function nan, so the tables below can use it
// as a plain value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// One list of values with the range expected from each of the two rules; nullopt means that no
// range can be formed.
struct RangeCase {
    const char* name;
    std::vector<double> values;
    std::optional<ScalpMapRange> power;
    std::optional<ScalpMapRange> change;
};

TEST(ScalpMapRangeTest, RangesFromValues) {
    // Non-finite values are ignored. A power range is logarithmic only if its values are all
    // positive and differ; equal values are widened by 0.5 on both sides, so {5} gives 4.5 to 5.5.
    // A change range is symmetric around zero and reaches the largest magnitude: {-3, 2} gives -3
    // to 3. All zeros would leave it without width, so it becomes -1 to 1.
    const std::vector<RangeCase> cases = {
        {"empty", {}, std::nullopt, std::nullopt},
        {"no finite value", {nan, inf, -inf}, std::nullopt, std::nullopt},
        {"one value widens", {5}, ScalpMapRange{4.5, 5.5, false}, ScalpMapRange{-5, 5, false}},
        {"a zero is linear", {0, 2}, ScalpMapRange{0, 2, false}, ScalpMapRange{-2, 2, false}},
        {"positive is logarithmic",
         {10, 1, 100, nan},
         ScalpMapRange{1, 100, true},
         ScalpMapRange{-100, 100, false}},
        {"negative is linear", {-3, 2, nan}, ScalpMapRange{-3, 2, false}, ScalpMapRange{-3, 3, false}},
        {"all zero", {0, 0}, ScalpMapRange{-0.5, 0.5, false}, ScalpMapRange{-1, 1, false}},
        {"equal positives", {7, 7}, ScalpMapRange{6.5, 7.5, false}, ScalpMapRange{-7, 7, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScalpMapRange::power(c.values), c.power);
        EXPECT_EQ(ScalpMapRange::change(c.values), c.change);
        // Where the power rule does not choose a logarithmic range, it must agree with the linear
        // rule, widening included.
        if (c.power && !c.power->isLogarithmic) {
            EXPECT_EQ(ScalpMapRange::linear(c.values), c.power);
        }
    }
    // The same kind of input that makes the power rule logarithmic stays linear here.
    EXPECT_EQ(ScalpMapRange::linear({1, 10, 100}), (ScalpMapRange{1, 100, false}));
}

TEST(ScalpMapRangeTest, FractionOfAValue) {
    struct Case {
        ScalpMapRange range;
        double value;
        double expected;
    };
    // A linear range does not clamp: -5 in 0 to 10 gives -0.5. A logarithmic one does, and 10 in 1
    // to 100 gives (1 - 0) / (2 - 0) = 0.5. Ranges without width or with swapped ends give the
    // middle, 0.5. So does a logarithmic range whose lower end is not positive: for -1 to 10 a
    // linear reading of 5 would be 6 / 11 instead.
    const std::vector<Case> cases = {
        {{0, 10, false}, -5, -0.5}, {{0, 10, false}, 15, 1.5}, {{0, 10, false}, 2.5, 0.25},
        {{1, 100, true}, 10, 0.5},  {{1, 100, true}, 0.5, 0},  {{1, 100, true}, -3, 0},
        {{1, 100, true}, 1000, 1},  {{3, 3, false}, 3, 0.5},   {{5, 1, false}, 2, 0.5},
        {{0, 10, true}, 5, 0.5},    {{-1, 10, true}, 5, 0.5},  {{-2, 2, false}, 0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.lower << " " << c.range.upper << " "
                                        << c.range.isLogarithmic << " at " << c.value);
        EXPECT_NEAR(c.range.fraction(c.value), c.expected, 1e-12);
    }
}

figures::Colour of255(double r, double g, double b) {
    return {r / 255, g / 255, b / 255, 1};
}

// Blended channels may differ in the last bits, so they get a tolerance; alpha must be exactly 1.
void expectColour(const figures::Colour& actual, const figures::Colour& expected) {
    EXPECT_NEAR(actual.red, expected.red, 1e-12);
    EXPECT_NEAR(actual.green, expected.green, 1e-12);
    EXPECT_NEAR(actual.blue, expected.blue, 1e-12);
    EXPECT_EQ(actual.alpha, 1);
}

TEST(ScalpMapColourScaleTest, ColourAtAPosition) {
    struct Case {
        ScalpMapColourScale scale;
        double position;
        figures::Colour expected;
    };
    // Colours are blended linearly between neighbouring stops. Power at 0.25 is halfway from (127,
    // 200, 240) to the stop (243, 211, 107) at 0.5, so red is (127 + 243) / 2 = 185. Finite
    // positions outside 0 to 1 take the nearest end, but positive infinity takes the first stop,
    // as NaN does, and not the last.
    const std::vector<Case> cases = {
        {ScalpMapColourScale::power, 0.25, of255(185, 205.5, 173.5)},
        {ScalpMapColourScale::power, 0, of255(127, 200, 240)},
        {ScalpMapColourScale::power, 0.78, of255(240, 154, 85)},
        {ScalpMapColourScale::power, 1, of255(229, 83, 75)},
        {ScalpMapColourScale::power, -0.5, of255(127, 200, 240)},
        {ScalpMapColourScale::power, 1.5, of255(229, 83, 75)},
        {ScalpMapColourScale::power, nan, of255(127, 200, 240)},
        {ScalpMapColourScale::power, inf, of255(127, 200, 240)},
        {ScalpMapColourScale::power, -0.0, of255(127, 200, 240)},
        {ScalpMapColourScale::change, 0.5, of255(244, 245, 247)},
        {ScalpMapColourScale::change, 0.75, of255(236.5, 164, 161)},
        {ScalpMapColourScale::change, 0, of255(79, 143, 214)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << toRaw(c.scale) << " at " << c.position);
        expectColour(scalpMapColour(c.scale, c.position), c.expected);
    }
    const auto gradient = scalpMapGradient(ScalpMapColourScale::power);
    ASSERT_EQ(gradient.size(), 4u);
    EXPECT_EQ(gradient[2].position, 0.78);
    EXPECT_EQ(gradient[2].colour, of255(240, 154, 85));
    EXPECT_EQ(scalpMapGradient(ScalpMapColourScale::change).size(), 3u);
}

TEST(ScalpMapPictureTest, RenderColoursCellsAndLeavesTheRestTransparent) {
    // Cells start empty and are stored row by row: index 121 is row 1, column 1, and 7260 is row
    // 60, column 60.
    std::vector<std::optional<double>> grid(120 * 120);
    grid[0] = 0.0;        // lower end
    grid[121] = 10.0;     // upper end
    grid[14399] = nan;    // not finite: the first stop, never an undefined byte
    grid[7260] = 1000.0;  // beyond the range: clamped by the colour step
    const auto image = ScalpMapPicture::render(grid, {0, 10, false}, ScalpMapColourScale::power);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->valid());
    EXPECT_EQ(image->width, 120);
    // Four bytes for each of the 14400 cells.
    EXPECT_EQ(image->bytes.size(), 57600u);
    const auto pixel = [&](std::size_t i) {
        return std::vector<int>(image->bytes.begin() + static_cast<long>(4 * i),
                                image->bytes.begin() + static_cast<long>(4 * i + 4));
    };
    EXPECT_EQ(pixel(0), (std::vector<int>{127, 200, 240, 255}));
    EXPECT_EQ(pixel(121), (std::vector<int>{229, 83, 75, 255}));
    EXPECT_EQ(pixel(7260), (std::vector<int>{229, 83, 75, 255}));
    EXPECT_EQ(pixel(14399), (std::vector<int>{127, 200, 240, 255}));
    EXPECT_EQ(pixel(1), (std::vector<int>{0, 0, 0, 0}));

    // A grid that is not 120 by 120 gives no image, even though all its cells hold values.
    EXPECT_FALSE(ScalpMapPicture::render(std::vector<std::optional<double>>(100 * 100, 1.0), {0, 1, false},
                                         ScalpMapColourScale::power));
}

TEST(ScalpMapPositionsTest, PlacingLabels) {
    // By name: recognised 10-10 labels only; a second label at the same place is left out.
    const auto byName = scalpPositions({"Fz", "FZ", "EEG Cz-REF", "ECG", "Xyz", "T3", "T7"}, std::nullopt);
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName[0].label, "Fz");
    EXPECT_EQ(byName[1].label, "EEG Cz-REF");
    EXPECT_NEAR(byName[1].point.z, 1, 1e-9);
    EXPECT_EQ(byName[2].label, "T3");  // T7 is the same site

    // BioSemi numbering is never looked up by name, even where a label reads like an ear name.
    std::vector<std::string> biosemi;
    // The list contains A1 and A2, which are also ear names in the position table, so a lookup
    // label by label would place them.
    for (char bank : {'A', 'B'})
        for (int i = 1; i <= 32; ++i) biosemi.push_back(std::string(1, bank) + std::to_string(i));
    EXPECT_TRUE(scalpPositions(biosemi, std::nullopt).empty());

    // With a layout: its own directions, scaled to unit length; non-scalp channels never placed.
    RecordingElectrodeLayout layout;
    layout.positions = {{"Cz", 0, 0, 3, std::nullopt},
                        {"T8", 2, 0, 0, std::nullopt},
                        {"EOG L", 0, 1, 0, std::nullopt},
                        {"X1", 0, 0, 5, std::nullopt}};
    // The result follows the order of the labels passed in and keeps their spelling: t8 matches T8
    // regardless of case. X1 has a direction but is not a scalp name, and Fz is not filled in from
    // the standard table.
    const auto withLayout = scalpPositions({"EOG L", "t8", "Cz", "X1", "Fz"}, layout);
    ASSERT_EQ(withLayout.size(), 2u);
    EXPECT_EQ(withLayout[0], (ScalpMapElectrode{"t8", {1, 0, 0}}));
    EXPECT_EQ(withLayout[1], (ScalpMapElectrode{"Cz", {0, 0, 1}}));
}

const std::vector<std::string> tenTwenty = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T7", "C3", "Cz",
                                            "C4",  "T8",  "P7", "P3", "Pz", "P4", "P8", "O1", "O2"};

TEST(ScalpMapPictureTest, AnEvenMapIsOneColourInsideTheHead) {
    const std::vector<double> values(tenTwenty.size(), 5.0);
    // The range is optional, and reading it directly needs at least one finite value in the list.
    const auto range = *ScalpMapRange::power(values);  // [4.5, 5.5]: 5 sits at the middle colour
    const auto picture =
        ScalpMapPicture::make(tenTwenty, values, std::nullopt, range, ScalpMapColourScale::power);
    ASSERT_EQ(picture.electrodes.size(), tenTwenty.size());
    ASSERT_TRUE(picture.image);
    int inside = 0;
    for (std::size_t i = 0; i < 14400; ++i) {
        const auto* p = &picture.image->bytes[4 * i];
        if (p[3] == 0) {
            // Cells outside the head have zero colour bytes as well as zero alpha.
            EXPECT_EQ(p[0] + p[1] + p[2], 0);
            continue;
        }
        ++inside;
        ASSERT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{243, 211, 107, 255})) << i;
    }
    // A disc fills about pi / 4 of its square, and 11304 / 14400 is 0.785.
    EXPECT_EQ(inside, 11304);
    EXPECT_EQ(picture.image->bytes[3], 0);  // the corner lies outside the head
}

TEST(ScalpMapPictureTest, AFrontToBackGradientIsRedAtTheNose) {
    // Values rise toward the nose: the row nearest the nose is redder than the row at the back.
    std::vector<double> values;
    // Labels are placed one at a time, so at(0) throws if a label has no position. For Fp1, with y
    // of about 0.9045, the value is 10 + 5 * 0.9045, about 14.52.
    for (const auto& label : tenTwenty) {
        const auto placed = scalpPositions({label}, std::nullopt);
        values.push_back(10 + 5 * placed.at(0).point.y);
    }
    // All values are positive, so the power rule would give a logarithmic range; the linear one
    // keeps colour in step with y.
    const auto range = *ScalpMapRange::linear(values);
    const auto picture =
        ScalpMapPicture::make(tenTwenty, values, std::nullopt, range, ScalpMapColourScale::power);
    ASSERT_TRUE(picture.image);
    const auto& bytes = picture.image->bytes;
    // Rows 8 and 111 mirror each other, since 8 + 111 = 119, and both cells must lie inside the
    // head. The factor 4 turns a cell index into a byte offset.
    const std::size_t front = 4 * (8 * 120 + 60), back = 4 * (111 * 120 + 60);
    ASSERT_EQ(bytes[front + 3], 255);
    ASSERT_EQ(bytes[back + 3], 255);
    EXPECT_GT(bytes[front], bytes[back] + 60);     // more red
    EXPECT_LT(bytes[front + 2], bytes[back + 2]);  // less blue
}

TEST(ScalpMapPictureTest, ValuesElectrodesAndExclusions) {
    // Pairs up to the shorter list; a later finite value replaces an earlier one; NaN is dropped.
    const auto two = ScalpMapPicture::make({"Fz", "Cz", "Fz", "Pz", "O1"}, {1, 2, 3, nan}, std::nullopt,
                                           {0, 1, false}, ScalpMapColourScale::power);
    // O1 has no partner among the four values and Pz has only NaN, so neither is kept. Fz ends
    // with 3, its later value.
    EXPECT_EQ(two.values, (std::map<std::string, double>{{"Cz", 2}, {"Fz", 3}}));
    ASSERT_EQ(two.electrodes.size(), 2u);
    EXPECT_EQ(two.electrodes[0].label, "Fz");
    EXPECT_TRUE(two.excluded.empty());
    EXPECT_FALSE(two.image);  // two electrodes cannot be interpolated

    ScalpBandPowerTopomap topomap;
    for (const auto* label : {"Fz", "T7", "Cz", "Pz", "Xx", "O1"})
        topomap.points.push_back({label, 0, 0, 4, 0});
    // Index 5 is O1, the last label added above.
    topomap.points[5].value = nan;
    const auto picture =
        ScalpMapPicture::make(topomap, {"T7", "O1"}, std::nullopt, {1, 10, true}, ScalpMapColourScale::power);
    // Fz, Cz and Pz remain: Xx has no position, and the two excluded labels are listed apart. T7
    // still keeps its value in the map. Three electrodes are enough for an image.
    ASSERT_EQ(picture.electrodes.size(), 3u);
    EXPECT_EQ(picture.electrodes[1].label, "Cz");
    ASSERT_EQ(picture.excluded.size(), 2u);
    EXPECT_EQ(picture.excluded[0].label, "T7");
    EXPECT_EQ(picture.excluded[1].label, "O1");  // excluded even without a value
    EXPECT_EQ(picture.values.at("T7"), 4);
    EXPECT_FALSE(picture.values.contains("O1"));
    EXPECT_TRUE(picture.image);
}

TEST(ScalpMapPictureTest, ScaleText) {
    // Below 1000 in magnitude the text has three significant digits, so 999.7 rounds up to 1e+03.
    // From 1000 it is a whole number, and from a million it is in exponent form. The last product
    // underflows to negative zero, which must print without a sign.
    const std::vector<std::pair<double, std::string>> cases = {
        {1234.56, "1235"}, {12.345, "12.3"},     {0.0001234, "0.000123"}, {1000000, "1e+06"},
        {999.7, "1e+03"},  {-0.0, "0"},          {999999.4, "999999"},    {-2500, "-2500"},
        {0, "0"},          {-0.0001, "-0.0001"}, {1000, "1000"},          {-1e-300 * 1e-300, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(scalpScaleText(value), text) << value;
}

}  // namespace
}  // namespace nevo
