/*
 * Checks how arrangeFlow breaks sizes into rows, and how flowLayoutSize and placeFlow turn that
 * into an overall size and into positions. The expected arrangements list the points first, then
 * the width and height used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "workspace/WorkspaceFlowLayout.h"

using namespace nevo::workspace;

namespace {

TEST(FlowLayout, Arrangements) {
    struct Case {
        const char* what;
        std::vector<FlowSize> sizes;
        std::optional<double> width;
        double spacing;
        FlowArrangement expected;
    };
    // For three of 40 in 100: two take 40 + 8 + 40 = 88, a third would need 136, so it starts a
    // new row at 20 + 8 = 28 and the height ends at 48.
    const std::vector<Case> cases = {
        {"nothing", {}, 100, 8, {{}, 0, 0}},
        {"three of 40 in 100", {{40, 20}, {40, 20}, {40, 20}}, 100, 8, {{{0, 0}, {48, 0}, {0, 28}}, 88, 48}},
        {"exact fit stays", {{40, 10}, {52, 10}}, 100, 8, {{{0, 0}, {48, 0}}, 100, 10}},
        {"one point more wraps", {{40, 10}, {53, 10}}, 100, 8, {{{0, 0}, {0, 18}}, 53, 28}},
        {"first of a row never wraps",
         {{150, 10}, {20, 10}, {200, 12}},
         100,
         4,
         {{{0, 0}, {0, 14}, {0, 28}}, 200, 40}},
        {"rows top-aligned below the tallest",
         {{30, 10}, {30, 40}, {30, 5}},
         70,
         6,
         {{{0, 0}, {36, 0}, {0, 46}}, 66, 51}},
        {"open width: one row",
         {{40, 20}, {40, 30}, {40, 20}},
         std::nullopt,
         8,
         {{{0, 0}, {48, 0}, {96, 0}}, 136, 30}},
        {"no spacing", {{50, 10}, {50, 10}, {1, 10}}, 100, 0, {{{0, 0}, {50, 0}, {0, 10}}, 100, 20}},
        {"width 0 puts each alone", {{10, 10}, {10, 10}}, 0, 2, {{{0, 0}, {0, 12}}, 10, 22}},
    };
    for (const auto& c : cases) EXPECT_EQ(arrangeFlow(c.sizes, c.width, c.spacing), c.expected) << c.what;
}

TEST(FlowLayout, SizeIsTheProposedWidthOrTheWidestRow) {
    const std::vector<FlowSize> chips = {{40, 20}, {40, 20}, {40, 20}};
    // The widest row is 88, but a finite proposal is reported back in full, even with nothing to
    // place.
    EXPECT_EQ(flowLayoutSize(chips, 100, 8), (FlowSize{100, 48}));
    EXPECT_EQ(flowLayoutSize(chips, std::nullopt, 8), (FlowSize{136, 20}));
    EXPECT_EQ(flowLayoutSize({}, std::nullopt, 8), (FlowSize{0, 0}));
    EXPECT_EQ(flowLayoutSize({}, 250, 8), (FlowSize{250, 0}));
    // An unbounded proposal behaves like an open one.
    EXPECT_EQ(flowLayoutSize(chips, std::numeric_limits<double>::infinity(), 8).height, 20);
}

TEST(FlowLayout, PlacingOffsetsByTheBoundsAndSurvivesSizesThatAreNoNumbers) {
    const std::vector<FlowSize> chips = {{40, 20}, {40, 20}, {40, 20}};
    // The points of the arrangement are shifted by the origin (10, 5), so (48, 0) becomes (58, 5)
    // and (0, 28) becomes (10, 33).
    EXPECT_EQ(placeFlow(chips, 10, 5, 100, 8), (std::vector<FlowPoint>{{10, 5}, {58, 5}, {10, 33}}));

    // NaN would spread through every sum that uses it. Such a size counts as 0 but keeps its place
    // and its spacing, so the next item starts at 4 and the row is 34 wide.
    const double nan = std::nan("");
    const FlowArrangement a = arrangeFlow({{nan, nan}, {30, 10}}, 100, 4);
    EXPECT_EQ(a, (FlowArrangement{{{0, 0}, {4, 0}}, 34, 10}));
}

}  // namespace
