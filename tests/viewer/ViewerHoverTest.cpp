#include "viewer/ViewerHover.h"

#include <gtest/gtest.h>

#include <limits>

namespace nevo {
namespace {

SignalTrace ramp() {
    SignalTrace t;
    t.label = "Cz";
    t.unit = "uV";
    t.sampleRate = 100;
    for (int i = 0; i < 1000; ++i) t.samples.push_back(i * 0.5);  // 10 s
    return t;
}

TEST(ViewerHoverTest, ThePointUnderThePointer) {
    const SignalTrace t = ramp();
    // A 1000-point plot over 0 ... 10 s: x 250 is 2.5 s, sample 250.
    auto p = viewerHoverPoint(t, 250, 12, 1000, 0, 10, 10, false, 40);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->time, 2.5);
    EXPECT_EQ(p->channelLabel, "Cz");
    ASSERT_TRUE(p->valueText);
    EXPECT_EQ(viewerHoverReadoutText(*p), "00:02.50   Cz   " + *p->valueText);
    EXPECT_NE(p->valueText->find("125"), std::string::npos) << *p->valueText;
    EXPECT_FALSE(p->y);  // only while annotating
    p = viewerHoverPoint(t, 250, 12, 1000, 0, 10, 10, true, 40);
    ASSERT_TRUE(p && p->y);
    EXPECT_EQ(*p->y, 52);

    struct None {
        const char* name;
        double x, plotWidth, end;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const None& n : {None{"no plot", 10, 0, 10}, None{"left of the plot", -1, 1000, 10},
                          None{"right of the plot", 1001, 1000, 10}, None{"after the end", 900, 1000, 8},
                          None{"NaN x", nan, 1000, 10}})
        EXPECT_FALSE(viewerHoverPoint(t, n.x, 0, n.plotWidth, 0, 10, n.end, false, 0)) << n.name;

    // Over a gap in the samples there is a time but no value.
    SignalTrace empty = t;
    empty.samples.clear();
    p = viewerHoverPoint(empty, 100, 0, 1000, 0, 10, 10, false, 0);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->valueText);
    EXPECT_EQ(viewerHoverReadoutText(*p), "00:01.00   Cz");
}

TEST(ViewerHoverTest, TheLabelSitsBesideTheCursor) {
    struct Case {
        double x;
        bool annotating;
        ViewerHoverLabelPlacement placement;
    };
    // A 1000-point plot and a 150-point label: right of the cursor up to x 760, then left of it.
    for (const Case& c : {Case{100, false, {false, 108, 8}}, Case{760, false, {false, 768, 8}},
                          Case{761, true, {true, 603, 50}}, Case{5, false, {false, 13, 8}}})
        EXPECT_EQ(viewerHoverLabelPlacement(c.x, 1000, 150, c.annotating), c.placement) << c.x;
    // Left of a cursor near the leading edge the frame has no room: it ends at 0.
    EXPECT_EQ(viewerHoverLabelPlacement(4, 200, 150, false), (ViewerHoverLabelPlacement{true, -150, 8}));
}

}  // namespace
}  // namespace nevo
