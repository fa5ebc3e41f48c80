/*
 * Checks the arithmetic behind two touch controls without building any view: a strip on which a
 * time range is picked, and a list row that is swiped aside to show a delete button. For the
 * strip, seconds are mapped to points and back, a press is assigned to an edge or the whole box,
 * and a drag is turned into a new range within its limits. For the row, the name of the open row
 * and the current pull go in as a state, and each gesture phase gives the next state.
 */
#include "kit/RangeStrip.h"
#include "kit/SwipeRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo::kit {
namespace {

TEST(RangeStripTest, ClockTexts) {
    const std::vector<std::pair<double, std::string>> cases = {
        {59.5, "01:00"}, {3599.4, "59:59"}, {3600, "1:00:00"},       {36000, "10:00:00"},   {-3, "00:00"},
        {0.4, "00:00"},  {754.5, "12:35"},  {std::nan(""), "00:00"}, {360000, "100:00:00"},
    };
    // Halves round up before the split, so 59.5 s is a full minute. Hours get no leading zero and
    // run past 99.
    for (const auto& [seconds, text] : cases) EXPECT_EQ(stripTimeText(seconds), text) << seconds;
    EXPECT_EQ(stripAccessibilityValue({10, 20}, 25), "00:10 to 00:20 of 00:25");
    EXPECT_EQ(stripAccessibilityValue({0, 0}, 0), "00:00 to 00:00 of 00:00");  // zero length: 0.001 s
}

TEST(RangeStripTest, BoxNeverNarrowerThanSixPointsAndStaysInside) {
    // Seconds become points by 400 / 100 = 4 points per second: 25 s starts at 100 and the 25 s
    // length is 100 wide.
    EXPECT_EQ(stripBox(25, 50, 100, 400), (StripBox{100, 100}));
    EXPECT_EQ(stripBox(30, 30, 100, 400), (StripBox{120, 6}));    // zero length
    // The box would start at 400, so it is moved left by its minimum width to 394 and stays whole
    // on the strip.
    EXPECT_EQ(stripBox(100, 100, 100, 400), (StripBox{394, 6}));  // at the very end
    EXPECT_EQ(stripBox(-5, 200, 100, 400), (StripBox{0, 400}));   // clamped to the strip
    // A duration of zero must not end up as a division by zero.
    EXPECT_EQ(stripBox(0, 0, 0, 400), (StripBox{0, 6}));
}

TEST(RangeStripTest, HitTestGrabZones) {
    // Box from 100 to 200 points on a 400-point strip of 100 s.
    const StripEnds ends{25, 50};
    struct Case {
        double p;
        StripPart part;
    };
    // An edge is grabbed within 9 points on either side, the outer limit included and the inner
    // one not: 91 takes the leading edge and 109 no longer does. A press elsewhere, even outside
    // the box, takes the whole range.
    const std::vector<Case> cases = {
        {80, StripPart::whole},    // 20 points left of the box
        {95, StripPart::leading},  // 5 points left of it
        {91, StripPart::leading},     {90.5, StripPart::whole},   {108.9, StripPart::leading},
        {109, StripPart::whole},      {150, StripPart::whole},    {191, StripPart::whole},
        {191.5, StripPart::trailing}, {209, StripPart::trailing}, {209.5, StripPart::whole},
    };
    for (const Case& c : cases) EXPECT_EQ(stripHitTest(c.p, ends, 100, 400), c.part) << c.p;
    // A narrow box (8 points) keeps only a quarter of itself for the middle.
    EXPECT_EQ(stripHitTest(102, {25, 27}, 100, 400), StripPart::whole);
    // The box runs from 100 to 108, so the inward reach shrinks from 9 points to 8 / 4 = 2: 101.9
    // is within it, 102 is not.
    EXPECT_EQ(stripHitTest(101.9, {25, 27}, 100, 400), StripPart::leading);
}

TEST(RangeStripTest, DragsKeepTheirLimits) {
    const double D = 100;
    const double W = 400;  // 4 points per second
    struct Case {
        StripPart part;
        StripEnds from;
        double translation;
        StripEnds result;
    };
    // With 4 points per second, 40 points move the range by 10 s. Moving the whole range keeps its
    // length at both limits, while an edge stops 0.1 s before the other one.
    const std::vector<Case> cases = {
        {StripPart::whole, {12.34, 22.34}, 0, {12.3, 22.3}},  // a press without movement rounds
        {StripPart::whole, {10, 20}, 40, {20, 30}},
        {StripPart::whole, {10, 20}, -400, {0, 10}},      // stops at 0
        {StripPart::whole, {10, 20}, 4000, {90, 100}},    // and at D, keeping the length
        {StripPart::leading, {10, 20}, 200, {19.9, 20}},  // stops 0.1 s before the end
        {StripPart::leading, {10, 20}, -400, {0, 20}},
        {StripPart::trailing, {10, 20}, -200, {10, 10.1}},  // 0.1 s after the start
        {StripPart::trailing, {10, 20}, 4000, {10, 100}},
    };
    // Results are rounded to tenths, which doubles cannot hold exactly, hence the tolerance.
    for (const Case& c : cases) {
        const StripEnds out = stripDrag(c.part, c.from, c.from, c.translation, D, W);
        EXPECT_NEAR(out.start, c.result.start, 1e-9) << static_cast<int>(c.part) << " " << c.translation;
        EXPECT_NEAR(out.end, c.result.end, 1e-9) << static_cast<int>(c.part) << " " << c.translation;
    }
    // A range already shorter than 0.1 s is left as it is, not forced to the minimum length.
    EXPECT_EQ(stripDrag(StripPart::leading, {0, 0.05}, {0, 0.05}, 100, D, W), (StripEnds{0, 0.05}));
    // On a strip without width points cannot be turned into seconds, so the range stays.
    EXPECT_EQ(stripDrag(StripPart::whole, {10, 20}, {10, 20}, 40, D, 0), (StripEnds{10, 20}));
}

TEST(RangeStripTest, AccessibilitySteps) {
    // The range keeps its 10 s length at both limits, and a step from the limit itself changes
    // nothing.
    EXPECT_EQ(stripAdjust({10, 20}, true, 25), (StripEnds{15, 25}));
    EXPECT_EQ(stripAdjust({15, 25}, true, 25), (StripEnds{15, 25}));
    EXPECT_EQ(stripAdjust({5, 15}, false, 25), (StripEnds{0, 10}));
}

TEST(SwipeRowTest, OffsetProgressAndDeleteButton) {
    EXPECT_DOUBLE_EQ(swipeOffset(false, 30), 0);  // never to the right
    // The pull stops at 126 points, one and a half times the 84 an open row rests at.
    EXPECT_DOUBLE_EQ(swipeOffset(false, -200), -126);
    // An open row starts from -84 and the finger's movement is added to that: 20 to the right
    // leaves -64.
    EXPECT_DOUBLE_EQ(swipeOffset(true, 0), -84);
    EXPECT_DOUBLE_EQ(swipeOffset(true, 20), -64);
    EXPECT_DOUBLE_EQ(swipeProgress(0), 0);
    // Progress is the offset's share of the 84 points, 42 / 84 = 0.5, and is capped at 1 when
    // pulled further.
    EXPECT_DOUBLE_EQ(swipeProgress(-42), 0.5);
    EXPECT_DOUBLE_EQ(swipeProgress(-126), 1);
    EXPECT_DOUBLE_EQ(swipeDeleteOpacity(0.2), 0);
    EXPECT_DOUBLE_EQ(swipeDeleteOpacity(0.5), 0.5);
    EXPECT_DOUBLE_EQ(swipeDeleteOpacity(0.8), 1);
    EXPECT_DOUBLE_EQ(swipeDeleteScale(0), 0.7);
    EXPECT_DOUBLE_EQ(swipeDeleteScale(1), 1);
}

TEST(SwipeRowTest, ReleaseOpensPastHalfTheRevealWidth) {
    using Ph = KitSwipePhase;
    struct Case {
        std::optional<std::string> open;
        Ph phase;
        double translation;
        SwipeState result;
    };
    // On release the resting offset plus the movement must lie beyond -42. A closed row opens at
    // -42.5 but not at -42. An open one counts from -84, so 41 leaves it at -43 and open, and 42
    // closes it. A cancelled gesture keeps the open row as it was, however far it went.
    const std::vector<Case> cases = {
        {std::nullopt, Ph::moved, -30, {std::nullopt, -30}},
        {std::nullopt, Ph::ended, -42, {std::nullopt, 0}},  // exactly half stays closed
        {std::nullopt, Ph::ended, -42.5, {"r1", 0}},
        {std::nullopt, Ph::ended, -300, {"r1", 0}},
        {std::nullopt, Ph::ended, 50, {std::nullopt, 0}},
        {"r1", Ph::ended, 41, {"r1", 0}},  // an open row pushed right by less than 42
        {"r1", Ph::ended, 42, {std::nullopt, 0}},
        {"r2", Ph::ended, -60, {"r1", 0}},  // opening this row closes the other
        {"r2", Ph::ended, -10, {"r2", 0}},  // a short pull leaves the other open
        {"r1", Ph::cancelled, 30, {"r1", 0}},
        {std::nullopt, Ph::cancelled, -90, {std::nullopt, 0}},
    };
    for (const Case& c : cases) {
        // The state goes in with an old pull of -5, which the new movement replaces: a move of -30
        // gives -30, not -35.
        EXPECT_EQ(swipeChanged({c.open, -5}, "r1", c.phase, c.translation), c.result)
            << c.open.value_or("-") << " " << static_cast<int>(c.phase) << " " << c.translation;
    }
    EXPECT_TRUE(swipeShouldBegin(100, 50));
    // The first movement has to exceed 1.3 times the second; at just that ratio the swipe does not
    // begin.
    EXPECT_FALSE(swipeShouldBegin(100, 100 / 1.3));
    EXPECT_FALSE(swipeShouldBegin(0, 0));
}

}  // namespace
}  // namespace nevo::kit
