/*
 * Drives a LaunchCurtain with made-up time points, so its 800 ms least showing time is checked
 * without sleeping. A curtain is shown, finished once, which returns the wait that remains, and
 * then taken away for good. The step lists of curtainIntro and curtainSkip are checked as plain
 * data, and so is the version line.
 */
#include "app/LaunchCurtain.h"

#include <gtest/gtest.h>

using namespace nevo::app;
using namespace std::chrono_literals;

TEST(LaunchCurtain, FinishingWaitsForTheLeastShowingTimeOnceAndOnlyForAShownCurtain) {
    const auto t0 = LaunchCurtain::Clock::time_point{} + 10s;
    struct Case {
        const char* name;
        bool shown;
        std::chrono::milliseconds askedAfter;
        // Empty means there is nothing to finish, while zero means the curtain may go at once.
        // Asked after 200 ms, the wait is 800 - 200 = 600 ms; from 800 ms on it stays at zero and
        // does not turn negative.
        std::optional<std::chrono::milliseconds> wait;
    };
    const Case cases[] = {
        {"none showing: nothing to do", false, 0ms, std::nullopt},
        {"asked at once", true, 0ms, 800ms},
        {"asked after 0.2 s", true, 200ms, 600ms},
        {"asked just in time", true, 800ms, 0ms},
        {"asked after 1.5 s: at once", true, 1500ms, 0ms},
    };
    for (const auto& c : cases) {
        LaunchCurtain curtain;
        if (c.shown) curtain.shown(t0);
        EXPECT_EQ(curtain.finish(t0 + c.askedAfter), c.wait) << c.name;
        EXPECT_EQ(curtain.isFinishing(), c.shown) << c.name;
        // Later windows ask again: nothing more happens.
        EXPECT_EQ(curtain.finish(t0 + c.askedAfter + 1s), std::nullopt) << c.name;
    }
}

TEST(LaunchCurtain, AFinishedCurtainIsGoneForTheRestOfTheProcess) {
    const auto t0 = LaunchCurtain::Clock::time_point{} + 1s;
    LaunchCurtain curtain;
    curtain.shown(t0);
    EXPECT_TRUE(curtain.isShowing());
    ASSERT_TRUE(curtain.finish(t0 + 100ms));
    curtain.shown(t0 + 200ms);  // a second showing while finishing changes nothing
    curtain.takenAway();
    EXPECT_FALSE(curtain.isShowing());
    // By now takenAway has run, so even a fresh showing leaves isShowing false.
    curtain.shown(t0 + 2s);
    EXPECT_FALSE(curtain.isShowing());
    EXPECT_EQ(curtain.finish(t0 + 3s), std::nullopt);
}

TEST(LaunchCurtain, TheIntroEndsByHidingTheCurtainAfterEveryAnimationHasRun) {
    for (const auto& steps : {curtainIntro(false), curtainIntro(true), curtainSkip()}) {
        ASSERT_FALSE(steps.empty());
        const auto& last = steps.back();
        EXPECT_EQ(last.value, CurtainValue::isShown);
        EXPECT_EQ(last.to, 0);
        for (const auto& step : steps) {
            // Steps other than the ground need only start no later than the hiding step; the list
            // need not be sorted.
            EXPECT_LE(step.startMs, last.startMs);
            // The ground has faded before the curtain goes (reduced motion: 0.3 s fade, gone at 0.32 s).
            if (step.value == CurtainValue::ground) {
                EXPECT_LE(step.startMs + step.durationMs, last.startMs);
            }
        }
    }
    const auto full = curtainIntro(false);
    EXPECT_EQ(full.back().startMs, 930);
    EXPECT_EQ(curtainIntro(true).back().startMs, 320);
    EXPECT_EQ(curtainSkip().back().startMs, 160);
}

TEST(LaunchCurtain, VersionLineNamesTheShortVersionOrIsEmpty) {
    EXPECT_EQ(launchVersionText("1.4"), "Version 1.4");
    EXPECT_EQ(launchVersionText(""), "");
}
