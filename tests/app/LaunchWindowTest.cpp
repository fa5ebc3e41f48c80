#include "app/FirstWindowSize.h"
#include "app/LaunchCurtain.h"
#include "app/LaunchSplash.h"

#include <gtest/gtest.h>

#include <limits>

using namespace nevo::app;
using namespace std::chrono_literals;

TEST(FirstWindowSize, TheScreenChoosesTheFirstFrameWithinItsLimits) {
    struct Case {
        double w, h;
        WindowFrame frame;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1440, 900, {60, 44, 1320, 770}},
        {1280, 720, {40, 44, 1200, 600}},
        {1024, 640, {40, 40, 944, 600}},
        {2560, 1440, {620, 44, 1320, 880}},
        // A screen smaller than the least size: the least size, in the corner.
        {800, 500, {0, 0, 900, 600}},
        // A size that is not a number loses to the limit.
        {nan, 900, {0, 44, 900, 770}},
    };
    for (const auto& c : cases) {
        const WindowFrame frame = initialWindowFrame(c.w, c.h);
        EXPECT_EQ(frame.width, c.frame.width) << c.w << "x" << c.h;
        EXPECT_EQ(frame.height, c.frame.height) << c.w << "x" << c.h;
        EXPECT_EQ(frame.y, c.frame.y) << c.w << "x" << c.h;
        EXPECT_EQ(frame.x, c.frame.x) << c.w << "x" << c.h;
    }
}

// A frame larger than the screen's free area (a first frame on a phone-sized screen, a frame
// stored on a larger screen) is cut to the area and moved into it; one that fits stays.
TEST(FirstWindowSize, AFrameIsFittedToTheScreensFreeArea) {
    struct Case {
        WindowFrame frame, area, fitted;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        // The first frame on a 390 x 844 screen (900 x 714 at 0, 44).
        {{0, 44, 900, 714}, {0, 0, 390, 844}, {0, 44, 390, 714}},
        // A stored 1100 x 700 frame on a 1024 x 600 area below a 32-point panel.
        {{300, 100, 1100, 700}, {0, 32, 1024, 600}, {0, 32, 1024, 600}},
        // Fits, but hangs off the right and the bottom: moved in, its size kept.
        {{900, 500, 400, 600}, {0, 0, 1280, 800}, {880, 200, 400, 600}},
        // Fits and lies inside: as it was, on a second screen too.
        {{1500, 60, 800, 600}, {1280, 0, 1920, 1080}, {1500, 60, 800, 600}},
        // An area below the window's least size: the least size, at the area's corner.
        {{0, 0, 900, 600}, {10, 20, 300, 400}, {10, 20, 320, 568}},
        // An area that is not a number leaves the frame alone.
        {{5, 6, 900, 600}, {0, 0, nan, 800}, {5, 6, 900, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedWindowFrame(c.frame, c.area), c.fitted)
            << c.frame.width << "x" << c.frame.height << " in " << c.area.width << "x" << c.area.height;
}

TEST(FirstWindowSize, OnlyTheFirstLaunchSizesTheWindow) {
    nevo::InMemorySettings settings;
    EXPECT_TRUE(takeInitialWindowSizeTurn(settings));
    EXPECT_EQ(settings.boolValue("macWindowInitialSizeApplied"), true);
    EXPECT_FALSE(takeInitialWindowSizeTurn(settings));
}

TEST(LaunchSplash, AutomationLeavesTheSplashOut) {
    EXPECT_TRUE(shouldShowSplash({"eeg-nevoscan", "recording.edf"}, false));
    EXPECT_FALSE(shouldShowSplash({"eeg-nevoscan", "--ui-testing"}, false));
    EXPECT_FALSE(shouldShowSplash({"eeg-nevoscan", "--review-script"}, false));
    EXPECT_FALSE(shouldShowSplash({"eeg-nevoscan"}, true));
    // Exact arguments only.
    EXPECT_TRUE(shouldShowSplash({"eeg-nevoscan", "--ui-testing=1", "-ui-testing"}, false));
}

TEST(LaunchSplash, AFinishBeforeTheLeastShowingTimeWaitsThenTheBarCompletesAndTheWindowFades) {
    // The root view appears 0.2 s after the splash was shown: the curtain holds it until 0.8 s.
    const auto t0 = LaunchSplashTimeline::Clock::time_point{} + 5s;
    LaunchCurtain curtain;
    curtain.shown(t0);
    LaunchSplashTimeline splash(t0);
    EXPECT_DOUBLE_EQ(splash.at(t0).fillScale, 0.12);
    const auto wait = curtain.finish(t0 + 200ms);
    ASSERT_EQ(wait, 600ms);
    // Still growing while it waits, and nothing fades.
    const SplashFrame waiting = splash.at(t0 + 500ms);
    EXPECT_GT(waiting.fillScale, splash.at(t0 + 200ms).fillScale);
    EXPECT_LT(waiting.fillScale, 0.85);
    EXPECT_EQ(waiting.opacity, 1);
    EXPECT_FALSE(splash.closesAt());

    const auto taken = t0 + 200ms + *wait;
    splash.complete(taken);
    const double from = LaunchSplashTimeline::grownScaleAt(800ms);
    EXPECT_NEAR(splash.at(taken).fillScale, from, 1e-12);
    EXPECT_NEAR(splash.at(taken + 90ms).fillScale, from + (1 - from) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(splash.at(taken + 180ms).fillScale, 1);
    EXPECT_EQ(splash.at(taken + 199ms).opacity, 1);
    // Twelve steps of 1/48 s from 0.2 s after the completion began: 11/12, 10/12, ... 0, then gone.
    for (int k = 1; k <= 12; ++k) {
        const auto stepAt = taken + 200ms + (k - 1) * LaunchSplashTimeline::fadeStep + 1ms;
        EXPECT_NEAR(splash.at(stepAt).opacity, 1.0 - k / 12.0, 1e-12) << k;
        EXPECT_FALSE(splash.at(stepAt).closed) << k;
    }
    ASSERT_TRUE(splash.closesAt());
    EXPECT_TRUE(splash.at(*splash.closesAt()).closed);
    EXPECT_NEAR(std::chrono::duration<double>(*splash.closesAt() - taken).count(), 0.45, 1e-5);
    // A second completion changes nothing.
    splash.complete(taken + 1s);
    EXPECT_EQ(splash.closesAt(), taken + 200ms + 12 * LaunchSplashTimeline::fadeStep);
}

TEST(LaunchSplash, TheFillGrowsWithAnEaseOutAndHoldsAtItsGrownScale) {
    EXPECT_DOUBLE_EQ(LaunchSplashTimeline::grownScaleAt(0ms), 0.12);
    // Ease-out: past the linear share early on.
    EXPECT_GT(LaunchSplashTimeline::grownScaleAt(275ms), 0.12 + 0.73 * 0.25);
    EXPECT_NEAR(LaunchSplashTimeline::grownScaleAt(1100ms), 0.85, 1e-9);
    EXPECT_NEAR(LaunchSplashTimeline::grownScaleAt(3s), 0.85, 1e-9);
    // A late finish completes at once from the grown scale.
    const auto t0 = LaunchSplashTimeline::Clock::time_point{};
    LaunchCurtain curtain;
    curtain.shown(t0);
    EXPECT_EQ(curtain.finish(t0 + 1500ms), 0ms);
    LaunchSplashTimeline splash(t0);
    splash.complete(t0 + 1500ms);
    EXPECT_NEAR(splash.at(t0 + 1500ms).fillScale, 0.85, 1e-9);
}
