/*
 * Holds the accent picker's order and the exact English words for accents and appearances to fixed
 * values, so a change of wording or of enum order shows up here. The functions are called with
 * plain arguments and share no state between the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/AppAppearance.h"

using namespace nevo::app;

TEST(AppAppearanceTexts, PickerOffersNineAccentsSystemFirstAndNeverGold) {
    EXPECT_EQ(accentPickerChoices.front(), AppAccent::system);
    // Gold stays a valid accent with a title of its own, checked below; it is only kept out of the
    // picker.
    EXPECT_EQ(std::count(accentPickerChoices.begin(), accentPickerChoices.end(), AppAccent::gold), 0);
    // Declaration order, every case but gold.
    for (std::size_t i = 1; i < accentPickerChoices.size(); ++i)
        EXPECT_LT(static_cast<int>(accentPickerChoices[i - 1]), static_cast<int>(accentPickerChoices[i]));
    EXPECT_EQ(accentPickerChoices.back(), AppAccent::graphite);
}

TEST(AppAppearanceTexts, TitlesAndCaptionsUseThisPlatformsWords) {
    EXPECT_EQ(accentTitle(AppAccent::system), "Match System");
    EXPECT_EQ(accentTitle(AppAccent::graphite), "Graphite");
    EXPECT_EQ(accentTitle(AppAccent::gold), "Gold");
    EXPECT_EQ(appearanceTitle(AppAppearance::system), "Match System");
    EXPECT_EQ(appearanceTitle(AppAppearance::dark), "Dark");
    // The second argument lands after "this" in the sentence, so it must be a bare noun, such as
    // "computer" here or "Mac" below.
    EXPECT_EQ(appearanceCaption(AppAppearance::system, "computer"),
              "The app is light or dark as this computer is, and changes with it.");
    EXPECT_EQ(appearanceCaption(AppAppearance::light, "computer"),
              "The app stays light, whatever this computer is set to.");
    EXPECT_EQ(appearanceCaption(AppAppearance::dark, "Mac"),
              "The app stays dark, whatever this Mac is set to.");
    EXPECT_EQ(accentCaption(AppAccent::system),
              "Match System. The colour of selections, buttons and icons. Traces, figures and exports keep "
              "their own colours.");
}
