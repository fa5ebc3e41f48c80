/*
 * Checks small layout and navigation rules that need no window: which tab is selected, when the
 * wide workspace layout applies, and how the welcome pages choose their body and button texts. The
 * functions under test are given plain numbers and flags; only the tab tests carry state from step
 * to step.
 */
#include "app/FirstWindowSize.h"
#include "compact/MainTabs.h"
#include "compact/welcome/PhoneWelcome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nevo::compact {
namespace {

TEST(MainTabsTest, FourTabsInOrderStartingOnHome) {
    const auto& faces = mainTabFaces();
    EXPECT_EQ(faces[0].title, "Home");
    EXPECT_EQ(faces[1].symbol, "chart.xyaxis.line");
    EXPECT_EQ(faces[2].title, "Workspace");
    EXPECT_EQ(faces[3].identifier, "MainTab-settings");
    MainTabState state;
    EXPECT_EQ(state.selected, MainTab::home);
    // select() tells whether the tab changed, so choosing settings a second time gives false.
    EXPECT_TRUE(state.select(MainTab::settings));
    EXPECT_FALSE(state.select(MainTab::settings));
    EXPECT_FALSE(state.recordingToPresentChanged(false));  // a cleared request changes nothing
    EXPECT_EQ(state.selected, MainTab::settings);
    EXPECT_TRUE(state.recordingToPresentChanged(true));
    EXPECT_EQ(state.selected, MainTab::home);
    state.select(MainTab::workspace);
    // dropped() also leads back to home, here from the workspace tab.
    EXPECT_TRUE(state.dropped());
    EXPECT_EQ(state.selected, MainTab::home);
}

TEST(LayoutSwitchTest, WideFromNineHundredBySixHundred) {
    struct Case {
        double width, height;
        bool wide;
    };
    // Both limits are inclusive and both must be met: 900 by 600 is wide, 2000 by 599.9 is not.
    // NaN fails every comparison and so counts as not wide.
    const std::vector<Case> table = {
        {900, 600, true},  {899.5, 600, false},  {900, 599.5, false},
        {1280, 800, true}, {390, 844, false},    {844, 390, false},
        {320, 568, false}, {2000, 599.9, false}, {std::nan(""), 800, false},
    };
    for (const auto& c : table)
        EXPECT_EQ(app::usesWorkspaceLayout(c.width, c.height), c.wide) << c.width << "x" << c.height;
}

TEST(PhoneWelcomeTest, BodyFallsBackFromLargeToSmallToScrolling) {
    // The arguments are the available height, then the heights the large and small bodies need.
    // 700 holds 650; 600 holds only 520; 400 holds neither, so the page scrolls.
    EXPECT_EQ(phoneWelcomeBody(700, 650, 520), PhoneWelcomeBody::large);
    EXPECT_EQ(phoneWelcomeBody(600, 650, 520), PhoneWelcomeBody::small);
    EXPECT_EQ(phoneWelcomeBody(400, 650, 520), PhoneWelcomeBody::scrolling);
    EXPECT_EQ(phoneWelcomeBody(650, 650, 520), PhoneWelcomeBody::large);  // exactly fitting fits
    const auto large = phoneWelcomeBodyLayout(PhoneWelcomeBody::large);
    EXPECT_EQ(large.pictureHeight, 210);
    EXPECT_EQ(large.pictureTop, 46);
    const auto scrolling = phoneWelcomeBodyLayout(PhoneWelcomeBody::scrolling);
    EXPECT_EQ(scrolling.pictureHeight, 150);
    EXPECT_TRUE(scrolling.scrolls);
    EXPECT_DOUBLE_EQ(phoneWelcomeMarkSide(210), 171);
}

TEST(PhoneWelcomeTest, ButtonsAndMarks) {
    // Pages are numbered from 0, so index 3 is the last of 4 and index 1 reads "Page 2 of 4".
    EXPECT_FALSE(phoneWelcomeIsLastPage(2, 4));
    EXPECT_TRUE(phoneWelcomeIsLastPage(3, 4));
    EXPECT_EQ(phoneWelcomePrimaryTitle(true), "Import Recordings");
    EXPECT_EQ(phoneWelcomePrimaryIdentifier(false), "WelcomeContinue");
    EXPECT_EQ(phoneWelcomeMarksLabel(1, 4), "Page 2 of 4");
}

}  // namespace
}  // namespace nevo::compact
