/*
 * Checks the fixed table of electrode positions on a unit sphere and the label sets that go with
 * it. The axes follow from the expected points: x grows to the right, y toward the nose and z
 * toward the vertex. Some tests compare chosen labels with known coordinates, while others walk
 * the whole table and test rules that hold across it, such as unit length and left-right symmetry.
 */
#include "electrodes/ScalpSphericalLayout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace nevo {
namespace {

namespace layout = ScalpSphericalLayout;

// A missing label is reported but does not stop the test, so the zero point is returned instead of
// reading through the end iterator.
layout::Point at(const std::string& label) {
    const auto it = layout::positions().find(label);
    EXPECT_NE(it, layout::positions().end()) << label;
    return it == layout::positions().end() ? layout::Point{} : it->second;
}

TEST(ScalpSphericalLayoutTest, TableHoldsUnitPointsUnderUpperCaseLabels) {
    const auto& table = layout::positions();
    EXPECT_EQ(table.size(), 355u);
    for (const auto& [label, p] : table) {
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0, 1e-12) << label;
        for (const char c : label) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << label;
    }
    // Lookup is case sensitive, so a caller must convert a label to upper case first.
    EXPECT_EQ(table.count("Fp1"), 0u);
    EXPECT_EQ(table.count("FP1"), 1u);
    for (const char* label : {"AFPZ", "FFT7H", "FC5H", "NFP1", "POO10", "TTP9H", "OI2H", "AFF10"})
        EXPECT_EQ(table.count(label), 1u) << label;
}

TEST(ScalpSphericalLayoutTest, KnownPositions) {
    // Expected coordinates are rounded to four decimals, hence the tolerance of 5e-5. A1 lies 6
    // degrees below the equator: cos 6 = 0.9945 and -sin 6 = -0.1045.
    struct Case {
        const char* label;
        layout::Point expected;
    };
    // The lateral ring lies 18 degrees above the equator: T7 = (cos 180 cos 18, 0, sin 18).
    const Case cases[] = {
        {"CZ", {0, 0, 1}},
        {"FPZ", {0, 0.9511, 0.3090}},
        {"FP1", {-0.2939, 0.9045, 0.3090}},
        {"T7", {-0.9511, 0, 0.3090}},
        {"T3", {-0.9511, 0, 0.3090}},
        {"C3", {-0.5878, 0, 0.8090}},
        {"F3", {-0.4590, 0.5800, 0.6730}},
        {"F7", {-0.7694, 0.5590, 0.3090}},
        {"FC5H", {-0.6682, 0.3026, 0.6797}},
        {"NZ", {0, 1, 0}},
        {"IZ", {0, -1, 0}},
        {"I1", {-0.3090, -0.9511, 0}},
        {"O9", {-0.3090, -0.9511, 0}},
        {"A1", {-0.9945, 0, -0.1045}},
        {"M1", {-0.9945, 0, -0.1045}},
        {"C4", {0.5878, 0, 0.8090}},
        {"T9", {-1, 0, 0}},
        {"OZ", {0, -0.9511, 0.3090}},
    };
    for (const Case& c : cases) {
        const layout::Point p = at(c.label);
        EXPECT_NEAR(p.x, c.expected.x, 5e-5) << c.label;
        EXPECT_NEAR(p.y, c.expected.y, 5e-5) << c.label;
        EXPECT_NEAR(p.z, c.expected.z, 5e-5) << c.label;
    }
    // The older names share the very points of their modern twins.
    const char* const aliases[][2] = {{"T3", "T7"}, {"T4", "T8"},  {"T5", "P7"}, {"T6", "P8"},
                                      {"O9", "I1"}, {"O10", "I2"}, {"M1", "A1"}, {"M2", "A2"}};
    // Compared without a tolerance, so both names must hold identical numbers.
    for (const auto& [older, modern] : aliases) EXPECT_EQ(at(older), at(modern)) << older;
}

// Every right-hand label (even number) is the left-hand twin (odd number) mirrored in x, and every
// midline label lies on the midline.
TEST(ScalpSphericalLayoutTest, EvenLabelsMirrorTheirOddTwins) {
    int pairs = 0;
    for (const auto& [label, p] : layout::positions()) {
        const std::size_t digits = label.find_first_of("0123456789");
        if (label.back() == 'Z') {
            EXPECT_NEAR(p.x, 0.0, 1e-15) << label;
            continue;
        }
        // Without a digit the substr call for the number would throw, so the test stops here with
        // the label named.
        ASSERT_NE(digits, std::string::npos) << label;
        const std::string prefix = label.substr(0, digits);
        // All digits must be read: from T10H the first digit alone would give 1, which is odd, and
        // the search would go to a twin T20H.
        std::size_t end = digits;
        while (end < label.size() && std::isdigit(static_cast<unsigned char>(label[end]))) ++end;
        const int number = std::stoi(label.substr(digits, end - digits));
        if (number % 2 == 0) continue;
        // The twin keeps the prefix: FT7 / FT8, T9H / T10H, A1 / A2.
        const std::string twin = prefix + std::to_string(number + 1) + label.substr(end);
        const layout::Point q = at(twin);
        EXPECT_EQ(q, (layout::Point{-p.x, p.y, p.z})) << label << " / " << twin;
        EXPECT_LT(p.x, 0.0) << label;
        ++pairs;
    }
    // Without the 15 + 6 = 21 midline labels, 334 remain, which makes 167 pairs. The loop skips
    // even labels, so this total is what ties their number to the odd ones.
    EXPECT_EQ(pairs, (355 - 15 - 6) / 2);
}

TEST(ScalpSphericalLayoutTest, LabelSets) {
    EXPECT_EQ(layout::earLabels(), (layout::LabelSet{"A1", "A2", "M1", "M2"}));
    EXPECT_EQ(layout::tenTenLabels().size(), 95u);
    EXPECT_EQ(layout::tenFiveLabels().size(), 355u);
    for (const char* label : {"AF7", "FT10", "FCZ", "FC6", "T3", "O10", "M2", "NZ", "PO9"})
        EXPECT_EQ(layout::tenTenLabels().count(label), 1u) << label;
    // These belong to the finer 10-5 set only. I1 is among them although O9, at the same point, is
    // an older name for it.
    for (const char* label : {"AFF1H", "NFP1", "I1", "FC5H", "AFP3", "FT9H"}) {
        EXPECT_EQ(layout::tenTenLabels().count(label), 0u) << label;
        EXPECT_EQ(layout::tenFiveLabels().count(label), 1u) << label;
    }
    // Every 10-10 label has a position.
    for (const std::string& label : layout::tenTenLabels())
        EXPECT_EQ(layout::positions().count(label), 1u) << label;
}

}  // namespace
}  // namespace nevo
