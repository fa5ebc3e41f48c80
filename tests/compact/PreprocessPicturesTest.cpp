/*
 * Tests the geometry and texts of two small pictures used in preprocessing: a head seen from above
 * with its bad channels marked, and a bar that shows bad stretches along the recording. The head
 * tests begin with the projection of single points, then check whole maps built from labels, where
 * a channel's position comes from its name or from a given layout. The bar tests check how seconds
 * become points. Results are plain numbers and strings, so nothing is drawn.
 */
#include "compact/preprocess/PhoneBadChannelMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo::compact::preprocess {
namespace {

RecordingElectrodeLayout layoutOf(std::vector<RecordingElectrodeLayout::Position> positions) {
    RecordingElectrodeLayout layout;
    layout.positions = std::move(positions);
    return layout;
}

TEST(PhoneBadChannelMapTest, HeadAndPointsFollowTheProjection) {
    const PhoneHeadGeometry head = phoneHeadGeometry(250);
    EXPECT_DOUBLE_EQ(head.radius, 105);
    EXPECT_DOUBLE_EQ(head.centreX, 125);
    EXPECT_DOUBLE_EQ(head.centreY, 131);  // 6 below the square's middle
    struct Case {
        double x, y, z;
        double px, py;
    };
    const double s = std::sqrt(0.5);
    // The distance from the centre grows with the angle from the vertex, acos(z), and reaches the
    // radius at 90 degrees: 45 degrees gives 105 / 2 = 52.5, and 180 gives 210. Head y points to
    // the nose while screen y grows downwards, so y is subtracted. A coordinate that is not a
    // number lands on the centre.
    const std::vector<Case> cases = {
        {0, 0, 1, 125, 131},         // the vertex: the centre
        {0, 1, 0, 125, 131 - 105},   // straight up, under the nose
        {1, 0, 0, 125 + 105, 131},   // on the outline to the right
        {-1, 0, 0, 125 - 105, 131},  // to the left
        {0, -1, 0, 125, 131 + 105},  // at the back
        {s, 0, s, 125 + 52.5, 131},  // 45 degrees from the vertex: half way out
        {0, 0, -1, 125 + 210, 131},  // the far pole: azimuth 0, twice the radius
        {std::numeric_limits<double>::quiet_NaN(), 0, 1, 125, 131},
    };
    for (const auto& c : cases) {
        const PhoneMapPoint p = phoneMapPoint(c.x, c.y, c.z, head);
        EXPECT_NEAR(p.x, c.px, 1e-9) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(p.y, c.py, 1e-9) << c.x << " " << c.y << " " << c.z;
    }
    // z held to -1 ... 1 before the arc cosine
    EXPECT_NEAR(phoneMapPoint(0, 0, 1.5, head).x, 125, 1e-9);
}

TEST(PhoneBadChannelMapTest, MarksRankBadBeforeSuggestedAndDimOnlyTheOthers) {
    const std::vector<std::string> labels = {"Fp1", "T7", "O2", "Cz", "EKG", "Xyz"};
    for (const bool dimmed : {false, true}) {
        // T7 is in both lists to test the ranking. No layout is given, so positions come from the
        // labels, and EKG and Xyz have none.
        const auto map = phoneBadChannelMap(labels, {"T7", "Fp1"}, {"O2", "T7"}, std::nullopt, dimmed, 250);
        ASSERT_EQ(map.size(), 4u) << "labels without a position are left out";
        // The map follows the order of the labels, not that of the bad list, where T7 comes first.
        EXPECT_EQ(map[0].label, "Fp1");
        EXPECT_EQ(map[0].mark, PhoneMapMark::bad);
        EXPECT_DOUBLE_EQ(map[0].labelBelow, 11.8);
        EXPECT_EQ(map[1].mark, PhoneMapMark::bad) << "bad and suggested is bad";
        EXPECT_EQ(map[2].mark, PhoneMapMark::suggested);
        EXPECT_DOUBLE_EQ(map[2].labelBelow, 15.5);
        EXPECT_EQ(map[3].label, "Cz");
        // Dimming touches channels without a mark; bad and suggested ones look the same in both
        // passes.
        EXPECT_EQ(map[3].mark, dimmed ? PhoneMapMark::dimmed : PhoneMapMark::plain);
        EXPECT_NEAR(map[3].at.x, 125, 1e-6);
        EXPECT_NEAR(map[3].at.y, 131, 1e-6);
    }
    EXPECT_TRUE(phoneBadChannelMap({"EKG", "Resp"}, {}, {}, std::nullopt, false, 250).empty());
}

TEST(PhoneBadChannelMapTest, APlacedLayoutPutsSitesBelowTheEquatorOutsideTheHead) {
    // Low has z = -0.43, about 115 degrees from the vertex, so it lies about 1.28 radii out. Top
    // has z = 5, which has no arc cosine unless it is held to 1 first.
    const auto layout = layoutOf({{"Fz", 0, 0.7, 0.7, {}}, {"Low", 0.9, 0, -0.43, {}}, {"Top", 0, 0, 5, {}}});
    const auto map = phoneBadChannelMap({"Fz", "Low", "Top", "Gone"}, {}, {}, layout, false, 232);
    // Gone has no position in the layout and is left out, so the map can be shorter than the label
    // list.
    ASSERT_EQ(map.size(), 3u);
    const PhoneHeadGeometry head = phoneHeadGeometry(232);
    EXPECT_NEAR(map[0].at.x, head.centreX, 1e-9);
    EXPECT_LT(map[0].at.y, head.centreY);  // Fz: straight up
    EXPECT_GT(std::hypot(map[1].at.x - head.centreX, map[1].at.y - head.centreY), head.radius);
    EXPECT_NEAR(map[2].at.x, head.centreX, 1e-9);
    EXPECT_NEAR(map[2].at.y, head.centreY, 1e-9);
}

TEST(PhoneBadChannelMapTest, AccessibilityLabel) {
    EXPECT_EQ(phoneBadChannelMapLabel({}, {}), "Head from above");
    // Names are sorted within each list, so the spoken text does not depend on the order in which
    // channels were marked.
    EXPECT_EQ(phoneBadChannelMapLabel({"T7", "Fp1"}, {"O2"}), "Head from above, bad: Fp1, T7, suggested: O2");
    EXPECT_EQ(phoneBadChannelMapLabel({}, {"O2", "F3"}), "Head from above, suggested: F3, O2");
    // A channel in both lists is named once, as bad, and the suggested part disappears when
    // nothing else is in it.
    EXPECT_EQ(phoneBadChannelMapLabel({"T7"}, {"T7"}), "Head from above, bad: T7") << "read as it is drawn";
}

TEST(PhoneStretchBarTest, MarksScaleToTheRecordingAndStayVisible) {
    // The first two numbers of a stretch are its start and length in seconds. On 300 points for
    // 3600 s, 1800 lands at 150 and a length of 360 becomes 30.
    const std::vector<BadStretch> stretches = {{0, 1, 0, 0}, {1800, 360, 0, 0}, {3599, 10, 0, 0}};
    const auto marks = phoneStretchMarks(stretches, 3600, 300);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_DOUBLE_EQ(marks[0].x, 0);
    EXPECT_DOUBLE_EQ(marks[0].width, 4);  // about 0.08 points, held to 4
    EXPECT_DOUBLE_EQ(marks[1].x, 150);
    EXPECT_DOUBLE_EQ(marks[1].width, 30);
    // The last stretch keeps its true start, 3599 / 3600 of 300; it is not moved left to make room
    // for the minimum width.
    EXPECT_NEAR(marks[2].x, 299.9166666, 1e-6);
    // a recording of 1 s or less scales to 1 s; a nonsense length too
    for (const double d : {0.0, 0.5, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        // With the scale held to 1 s over 100 points, a start of 0.5 is at 50 and a length of 0.25
        // is 25 wide, for all four lengths.
        const auto short_ = phoneStretchMarks({{0.5, 0.25, 0, 0}}, d, 100);
        ASSERT_EQ(short_.size(), 1u);
        EXPECT_DOUBLE_EQ(short_[0].x, 50) << d;
        EXPECT_DOUBLE_EQ(short_[0].width, 25) << d;
    }
    EXPECT_TRUE(phoneStretchMarks({}, 60, 300).empty());
    EXPECT_EQ(phoneStretchCountText(0), "0 stretches");
    EXPECT_EQ(phoneStretchCountText(1), "1 stretch");
    EXPECT_EQ(phoneStretchCountText(5), "5 stretches");
}

}  // namespace
}  // namespace nevo::compact::preprocess
