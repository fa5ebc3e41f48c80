#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/TabDrag.h"

using namespace nevo::workspace;

namespace {

// A row of cells of one width with the bar's 3-pt spacing, named by the given keys.
std::vector<TabFrameReport> row(const std::vector<std::string>& tabs, double width) {
    std::vector<TabFrameReport> out;
    double x = 0;
    for (const auto& t : tabs) {
        out.push_back({t, {x, 0, width, 30}});
        x += width + kTabSpacing;
    }
    return out;
}

TabDragState bar(const std::vector<std::string>& pinned, const std::vector<std::string>& unpinned) {
    TabDragState s;
    s.reportFrames(TabRow::pinned, row(pinned, 40));
    s.reportFrames(TabRow::unpinned, row(unpinned, 96));
    return s;
}

TEST(TabDrag, PassedTabsSlideAsideAndLettingGoMovesByThePlacesPassed) {
    struct Case {
        const char* what;
        std::string tab;
        double translation;
        double clamped;
        int steps;
        std::vector<double> offsets;  // of a, b, c, d
    };
    const std::vector<Case> cases = {
        {"60 right passes the next", "b", 60, 60, 1, {0, 60, -99, 0}},
        {"50 right passes nothing", "b", 50, 50, 0, {0, 50, 0, 0}},
        {"far right stops at the last trailing edge", "b", 1000, 198, 2, {0, 198, -99, -99}},
        {"first cannot go left of itself", "a", -80, 0, 0, {0, 0, 0, 0}},
        {"left past two", "d", -200, -200, -2, {0, 99, 99, -200}},
        {"left to the leading edge", "d", -1000, -297, -3, {99, 99, 99, -297}},
    };
    for (const auto& c : cases) {
        TabDragState s = bar({}, {"a", "b", "c", "d"});
        EXPECT_EQ(s.dragChanged(c.tab, c.translation), c.clamped) << c.what;
        EXPECT_EQ(s.steps(), c.steps) << c.what;
        std::vector<double> offsets;
        for (const char* t : {"a", "b", "c", "d"}) offsets.push_back(s.offset(t));
        EXPECT_EQ(offsets, c.offsets) << c.what;

        const auto end = s.dragEnded({10, 10});
        ASSERT_TRUE(end) << c.what;
        EXPECT_EQ(*end, (TabDragEnd{c.tab, c.steps, false})) << c.what;
        EXPECT_FALSE(s.isDragging());
        EXPECT_EQ(s.offset(c.tab), 0);
    }
}

TEST(TabDrag, EachRowKeepsItsOwnTabs) {
    TabDragState s = bar({"p1", "p2"}, {"a", "b", "c"});
    // A pinned tab travels only across the pinned row (0...83).
    EXPECT_EQ(s.dragChanged("p1", 500), 43);
    EXPECT_EQ(s.steps(), 1);
    EXPECT_EQ(s.displacement("p2"), -43);
    for (const char* other : {"a", "b", "c"}) EXPECT_EQ(s.displacement(other), 0) << other;
    EXPECT_EQ(s.dragEnded({50, 10})->steps, 1);

    // The unpinned row reorders too while the pinned frames are known.
    EXPECT_EQ(s.dragChanged("c", -500), -198);
    EXPECT_EQ(s.steps(), -2);
    EXPECT_EQ(s.displacement("p1"), 0);
    EXPECT_EQ(s.dragEnded({50, 10})->steps, -2);
}

TEST(TabDrag, TheDragKeepsTheFramesOfItsStart) {
    TabDragState s = bar({}, {"a", "b", "c"});
    EXPECT_EQ(s.dragChanged("a", 60), 60);
    // Frames reported while dragging (the bar relaid out) change nothing of this drag.
    s.reportFrames(TabRow::unpinned, row({"b", "c", "a"}, 50));
    EXPECT_EQ(s.dragChanged("a", 60), 60);
    EXPECT_EQ(s.steps(), 1);
    EXPECT_EQ(s.displacement("b"), -99);
    EXPECT_EQ(s.dragEnded({0, 0})->steps, 1);
    // The next drag takes the new frames.
    EXPECT_EQ(s.dragChanged("a", 60), 0);
}

TEST(TabDrag, ACancelledDragDropsTheTabBack) {
    TabDragState s = bar({}, {"a", "b", "c"});
    s.dragChanged("b", 70);
    EXPECT_EQ(s.displacement("c"), -99);
    s.dragCancelled();
    EXPECT_FALSE(s.isDragging());
    for (const char* t : {"a", "b", "c"}) EXPECT_EQ(s.offset(t), 0) << t;
    EXPECT_EQ(s.steps(), 0);
    EXPECT_EQ(s.dragEnded({0, 0}), std::nullopt);  // nothing to move afterwards
}

TEST(TabDrag, TabsWithoutFramesStayPut) {
    TabDragState s;
    // No frames at all: the translation is used as it is and nothing moves.
    EXPECT_EQ(s.dragChanged("x", -40), -40);
    EXPECT_EQ(s.steps(), 0);
    EXPECT_EQ(s.offset("x"), -40);
    EXPECT_EQ(s.displacement("y"), 0);
    EXPECT_EQ(s.dragEnded({0, 0}), (TabDragEnd{"x", 0, true}));

    s.reportFrames(TabRow::unpinned, row({"a", "b"}, 96));
    s.dragChanged("a", 200);
    EXPECT_EQ(s.displacement("ghost"), 0);
}

TEST(TabDrag, ATabReportedTwiceTakesItsLastFrameAndRowsReplaceTheirOwnEntries) {
    TabDragState s;
    s.reportFrames(TabRow::unpinned,
                   {{"a", {0, 0, 96, 30}}, {"b", {99, 0, 96, 30}}, {"a", {300, 0, 96, 30}}});
    ASSERT_EQ(s.frames(TabRow::unpinned).size(), 2u);
    EXPECT_EQ(s.frames(TabRow::unpinned)[0].frame.x, 300);
    s.reportFrames(TabRow::pinned, row({"p"}, 40));
    s.reportFrames(TabRow::unpinned, row({"b"}, 96));  // a left the row
    EXPECT_EQ(s.frames(TabRow::unpinned).size(), 1u);
    EXPECT_EQ(s.frames(TabRow::pinned).size(), 1u);
}

TEST(TabDrag, WindowHoldIsReleasedOnceThePointerLeavesTheTabs) {
    TabDragState s = bar({}, {"a", "b"});  // 0...195 wide, 30 tall
    EXPECT_TRUE(s.hover(TabPoint{50, 10}));
    EXPECT_FALSE(s.reportFrames(TabRow::unpinned, row({"a", "b"}, 96)));
    // Between the tabs and up to 3 pt beyond either end still counts as over them.
    s.hover(TabPoint{197, 10});
    EXPECT_FALSE(s.reportFrames(TabRow::unpinned, row({"a", "b"}, 96)));
    s.hover(TabPoint{199, 10});
    EXPECT_TRUE(s.reportFrames(TabRow::unpinned, row({"a", "b"}, 96)));
    // While a drag is under way the frames never release the hold.
    s.dragChanged("a", 10);
    EXPECT_FALSE(s.reportFrames(TabRow::unpinned, row({"a", "b"}, 96)));
    // The drag's end outside the tabs (widened only sideways) releases it; inside it does not.
    EXPECT_FALSE(s.dragEnded({-2.5, 29})->releaseWindow);
    s.dragChanged("a", 10);
    EXPECT_TRUE(s.dragEnded({-3.5, 10})->releaseWindow);
    s.dragChanged("a", 10);
    EXPECT_TRUE(s.dragEnded({50, 31})->releaseWindow);
    // Without a hover position frame reports release nothing.
    EXPECT_FALSE(s.hover(std::nullopt));
    EXPECT_FALSE(s.reportFrames(TabRow::unpinned, row({"a", "b"}, 96)));
}

}  // namespace
