/*
 * Checks how two recordings shown side by side move together. A ViewerCompareLink holds the active
 * side and the sync switch; comparePane reads them for one side, compareStepToSend lets a step out
 * only from the active, synced pane, and followCompareStep turns that step into the other pane's
 * new length and start. ViewerCompareSteps delivers steps to its subscribers. A step holds a
 * change of time, not a position, so the panes may sit at different times.
 */
#include "viewer/ViewerCompareSteps.h"

#include "workspace/ViewerSession.h"

#include <gtest/gtest.h>

#include <limits>

namespace nevo {
namespace {

constexpr auto left = ViewerCompareSide::left;
constexpr auto right = ViewerCompareSide::right;

TEST(ViewerCompareStepsTest, OnlyTheActiveSyncedPaneSends) {
    ViewerCompareLink link;
    EXPECT_EQ(comparePane(link, left), (ViewerComparePane{left, true, true}));
    EXPECT_EQ(comparePane(link, right), (ViewerComparePane{right, false, true}));
    EXPECT_EQ(compareStepToSend(comparePane(link, left), 10, 10), (ViewerCompareStep{left, 10, 10}));
    EXPECT_EQ(compareStepToSend(comparePane(link, right), 10, 10), std::nullopt);
    EXPECT_EQ(compareStepToSend(std::nullopt, 10, 10), std::nullopt);

    EXPECT_FALSE(activateComparePane(link, left));  // already active: no change to observe
    EXPECT_TRUE(activateComparePane(link, right));
    EXPECT_EQ(link.activeSide, right);
    EXPECT_EQ(compareStepToSend(comparePane(link, right), -5, 20), (ViewerCompareStep{right, -5, 20}));
    link.isSyncOn = false;
    EXPECT_EQ(compareStepToSend(comparePane(link, right), -5, 20), std::nullopt);
}

TEST(ViewerCompareStepsTest, ThePassiveSideFollows) {
    const ViewerComparePane passive{right, false, true};
    struct Case {
        const char* name;
        std::optional<ViewerComparePane> pane;
        ViewerCompareStep step;
        double start, length, end;
        ViewerCompareFollow expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The three numbers are the follower's start, length and recording end; the result is its new
    // length, then its new start. 86 + 10 = 96 is held at 100 - 10 = 90, and 4 - 10 = -6 at 0. A
    // length equal to the current one is left out of the result. A NaN time change drops the whole
    // step, its valid length 20 included.
    const std::vector<Case> cases = {
        {"pages by the same step", passive, {left, 10, 10}, 30, 10, 200, {std::nullopt, 40}},
        {"stopped by its recording's end", passive, {left, 10, 10}, 86, 10, 100, {std::nullopt, 90}},
        {"stopped by the start", passive, {left, -10, 10}, 4, 10, 100, {std::nullopt, 0}},
        {"length only", passive, {left, 0, 20}, 30, 10, 100, {20, std::nullopt}},
        {"length and start, bounded by the new length", passive, {left, 10, 20}, 70, 10, 100, {20, 80}},
        {"length within 1e-9", passive, {left, 0, 10 + 1e-10}, 30, 10, 100, {}},
        {"from its own side", passive, {right, 10, 20}, 30, 10, 100, {}},
        {"the active side", ViewerComparePane{right, true, true}, {left, 10, 20}, 30, 10, 100, {}},
        {"sync off", ViewerComparePane{right, false, false}, {left, 10, 20}, 30, 10, 100, {}},
        {"no comparison", std::nullopt, {left, 10, 20}, 30, 10, 100, {}},
        {"a broken step", passive, {left, nan, 20}, 30, 10, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(followCompareStep(c.pane, c.step, c.start, c.length, c.end), c.expected) << c.name;
}

TEST(ViewerCompareStepsTest, StepsReachEverySubscriberOnlyAfterItSubscribed) {
    ViewerCompareSteps steps;
    std::vector<std::string> seen;
    steps.send({left, 1, 10});  // nobody listens yet: not replayed
    const auto a = steps.subscribe(
        [&](const ViewerCompareStep& s) { seen.push_back("a" + std::to_string(int(s.timeDelta))); });
    // Declared before subscribing because the callback captures it by reference: it holds the
    // token once subscribe has returned, in time for the first delivery.
    std::size_t b = 0;
    b = steps.subscribe([&](const ViewerCompareStep& s) {
        seen.push_back("b" + std::to_string(int(s.timeDelta)));
        steps.unsubscribe(b);  // leaving while the step is delivered
    });
    steps.send({left, 2, 10});
    steps.send({left, 3, 10});
    steps.unsubscribe(a);
    steps.send({left, 4, 10});
    // Delivery follows the order of subscription, a before b, and b leaving in the middle of a
    // delivery does not disturb a, which still gets 3.
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2", "a3"}));
}

TEST(ViewerCompareStepsTest, HeaderTexts) {
    EXPECT_EQ(compareSyncCaption(true), "both sides move by the same step");
    EXPECT_EQ(compareSyncCaption(false), "each side moves on its own");
    EXPECT_EQ(compareSyncAccessibilityValue(true), "On");
    EXPECT_EQ(compareSyncAccessibilityValue(false), "Off");
    EXPECT_EQ(compareSideRecordingName(std::nullopt), "Recording");
    EXPECT_EQ(compareSideRecordingName(std::string("Sleep night 2")), "Sleep night 2");
}

}  // namespace
}  // namespace nevo
