/*
 * Pins the number and text rules behind the compact phone controls: type sizes, row swipes,
 * sheets, launch artwork, small drawings and spoken labels. Most checks hand plain values to a
 * free function and compare the result, so no view or window is needed. Three pieces carry state
 * across calls: the swipe state, which is passed in and returned anew, and the name prompt and
 * status bar counter, which change in place. In those tests each step builds on the one before, so
 * reordering lines changes what is being checked.
 */
#include "compact/kit/PhoneControls.h"
#include "compact/kit/PhoneDrawings.h"
#include "compact/kit/PhoneLaunch.h"
#include "compact/kit/PhoneSheets.h"
#include "compact/kit/PhoneSwipe.h"
#include "compact/kit/PhoneType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo::compact {
namespace {

TEST(PhoneTypeTest, LineBoxesRoundHalvesAwayFromZero) {
    // Expected boxes are written as whole thirds because the height is rounded at three pixels per
    // point and then divided back. The table fits a default factor of 1.3: size 15 gives 15 x 1.3
    // x 3 = 58.5, which rounds to 59, so the box is 59/3.
    const std::vector<std::pair<double, double>> table = {
        {11, 43.0 / 3}, {12, 47.0 / 3}, {12.5, 49.0 / 3}, {13, 17},       {13.5, 53.0 / 3}, {14, 55.0 / 3},
        {15, 59.0 / 3}, {15.5, 20},     {16.5, 64.0 / 3}, {18, 70.0 / 3}, {20, 26},         {29, 113.0 / 3},
    };
    for (const auto& [size, box] : table) EXPECT_DOUBLE_EQ(phoneLineBox(size), box) << size;
    // 3 x 1.25 x 2 = 7.5 exactly: the half goes up.
    EXPECT_DOUBLE_EQ(phoneLineBox(2, 1.25), 8.0 / 3);
}

TEST(PhoneTypeTest, FontsByName) {
    EXPECT_EQ(phoneFont(PhoneFont::rowName), (PhoneFontSpec{15.5, PhoneWeight::semibold, false}));
    EXPECT_EQ(phoneFont(PhoneFont::numberBoxMedium14_5Digits),
              (PhoneFontSpec{14.5, PhoneWeight::medium, true}));
    EXPECT_EQ(phoneFont(PhoneFont::caption), phoneFont(PhoneFont::rowSubtitleAlt));  // equal, separate tokens
    EXPECT_NE(PhoneFont::caption, PhoneFont::rowSubtitleAlt);
    EXPECT_EQ(phoneFont(PhoneFont::launchTitle), (PhoneFontSpec{34, PhoneWeight::bold, false}));
    EXPECT_EQ(phoneFont(PhoneFont::workspaceTileHeavy28).weight, PhoneWeight::heavy);
    EXPECT_EQ(phoneFontNamed("sheetHeaderConfirm"), PhoneFont::sheetHeaderConfirm);
    // An unknown name yields an empty result instead of falling back to some default font.
    EXPECT_FALSE(phoneFontNamed("nope"));
    EXPECT_EQ(phoneChartFont(PhoneChartFont::figureCardRegular11),
              (PhoneFontSpec{11, PhoneWeight::regular, true}));
    // The count is fixed here, so adding or removing a chart font name means updating this number
    // too.
    EXPECT_EQ(phoneChartFontNames.size(), 16u);
    EXPECT_EQ(weightValue(PhoneWeight::semibold), 600);
}

// Spacing is the wanted line height minus the font's own, floored at zero, and the padding is half
// of that gap. A 19 point font in a 16 point line would give -3, so it gets 0. A height that is
// not a number also ends at 0 and cannot spread into layout.
TEST(PhoneTypeTest, WrappedLinesNeverGetNegativeSpacing) {
    EXPECT_EQ(phoneWrappedLines(21.75, 17.9).lineSpacing, 21.75 - 17.9);
    EXPECT_EQ(phoneWrappedLines(21.75, 17.9).padding, (21.75 - 17.9) / 2);
    EXPECT_EQ(phoneWrappedLines(16, 19).lineSpacing, 0);
    EXPECT_EQ(phoneWrappedLines(16, std::nan("")).lineSpacing, 0);
}

TEST(PhoneTypeTest, HitTargetsPadToFortyFourAndNeverShrink) {
    // Each axis is padded by half of what it lacks to 44: (44 - 30) / 2 = 7 and (44 - 18) / 2 =
    // 13. The axes are independent, so an unusable width below still leaves the height its 3.
    EXPECT_EQ(phoneHitPadding(30, 18), (PhoneHitPadding{7, 13}));
    EXPECT_EQ(phoneHitPadding(50, 50), (PhoneHitPadding{0, 0}));
    EXPECT_EQ(phoneHitPadding(14, 14), (PhoneHitPadding{15, 15}));
    EXPECT_EQ(phoneHitPadding(std::nan(""), 38), (PhoneHitPadding{0, 3}));
}

TEST(PhoneTypeTest, PressedAndDisabledLooks) {
    EXPECT_EQ(phonePressedOpacity(PhonePressLook::button, true, true), 0.8);
    EXPECT_EQ(phonePressedOpacity(PhonePressLook::smallButton, true, true), 0.7);
    EXPECT_EQ(phonePressedOpacity(PhonePressLook::pressed, true, true), 0.75);
    EXPECT_EQ(phonePressedOpacity(PhonePressLook::round, true, true), 0.7);
    // The second argument is the enabled flag, and disabled wins over pressed: the look is 0.4
    // whether or not a finger is down.
    EXPECT_EQ(phonePressedOpacity(PhonePressLook::button, false, true), 0.4);
    EXPECT_EQ(phonePressedOpacity(PhonePressLook::smallButton, false, false), 0.4);
    // The pressed style has no disabled look of its own.
    EXPECT_EQ(phonePressedOpacity(PhonePressLook::pressed, false, false), 1.0);
}

TEST(PhoneTypeTest, ProgressReadsWholePercentOrInProgress) {
    // The fraction is clamped to 0 through 1 before rounding, and halves go up: 0.125 is 12.5 and
    // reads as 13. Infinity reads as 0 percent, not 100, so non-finite input has to be caught
    // before the clamp.
    const std::vector<std::pair<double, std::string>> table = {
        {-0.2, "0 percent"},
        {1.7, "100 percent"},
        {0.456, "46 percent"},
        {0.125, "13 percent"},
        {0.005, "1 percent"},
        {std::nan(""), "0 percent"},
        {std::numeric_limits<double>::infinity(), "0 percent"},
    };
    for (const auto& [fraction, text] : table) EXPECT_EQ(phoneProgressValueText(fraction), text) << fraction;
    EXPECT_EQ(phoneProgressValueText(std::nullopt), "In progress");
    EXPECT_EQ(phoneProgressFraction(1.7), 1);
    EXPECT_EQ(phoneProgressFraction(-3), 0);
}

TEST(PhoneSwipeTest, ReleaseOpensPastFiftyPointsAndOneRowStaysOpen) {
    PhoneSwipeState s;
    // A move only records the drag; which row is open is decided on release. The offset is the
    // resting place, 0 when closed or -100 when open, plus the drag.
    s = phoneSwipeChanged(s, "a", PhoneSwipePhase::moved, -49);
    EXPECT_EQ(phoneSwipeOffset(s.openID == "a", s.drag), -49);
    s = phoneSwipeChanged(s, "a", PhoneSwipePhase::ended, -49);
    EXPECT_EQ(s, (PhoneSwipeState{std::nullopt, 0}));
    // The release carries its own distance, so it opens the row even with no move before it. The
    // mark is strict: the total must be below -50.
    s = phoneSwipeChanged(s, "a", PhoneSwipePhase::ended, -51);
    EXPECT_EQ(s.openID, "a");
    EXPECT_EQ(phoneSwipeOffset(true, 0), -100);
    // An open row pulled further stops at -150 and stays open at -100 when let go.
    s = phoneSwipeChanged(s, "a", PhoneSwipePhase::moved, -200);
    EXPECT_EQ(phoneSwipeOffset(true, s.drag), -150);
    s = phoneSwipeChanged(s, "a", PhoneSwipePhase::ended, -200);
    EXPECT_EQ(s.openID, "a");
    // Right by 49 keeps it open (-51 total), by 50 closes it (-50 is not past the mark).
    EXPECT_EQ(phoneSwipeChanged(s, "a", PhoneSwipePhase::ended, 49).openID, "a");
    EXPECT_EQ(phoneSwipeChanged(s, "a", PhoneSwipePhase::ended, 50).openID, std::nullopt);
    // Never right of its resting place.
    EXPECT_EQ(phoneSwipeOffset(false, 80), 0);
    // Opening row B closes row A; a cancel keeps the open row and drops the drag.
    s = phoneSwipeChanged(s, "b", PhoneSwipePhase::ended, -80);
    EXPECT_EQ(s.openID, "b");
    s = phoneSwipeChanged(s, "a", PhoneSwipePhase::moved, -30);
    s = phoneSwipeChanged(s, "a", PhoneSwipePhase::cancelled, -30);
    EXPECT_EQ(s, (PhoneSwipeState{"b", 0}));
    EXPECT_TRUE(phoneSwipeTapCloses(s, "b"));
    EXPECT_FALSE(phoneSwipeTapCloses(s, "a"));
}

TEST(PhoneSwipeTest, DeleteButtonRevealsWithTheOffset) {
    EXPECT_EQ(phoneSwipeReveal(0), 0);
    EXPECT_EQ(phoneSwipeReveal(-100), 1);
    EXPECT_EQ(phoneSwipeReveal(-150), 1);
    // The three points fit a straight ramp from 0.2 to 0.8: at 0.5 it gives (0.5 - 0.2) / 0.6 =
    // 0.5. The button stays invisible for the first fifth of the reveal.
    EXPECT_EQ(phoneSwipeDeleteOpacity(0.2), 0);
    EXPECT_DOUBLE_EQ(phoneSwipeDeleteOpacity(0.5), 0.5);
    EXPECT_EQ(phoneSwipeDeleteOpacity(0.8), 1);
    EXPECT_DOUBLE_EQ(phoneSwipeDeleteScale(0), 0.7);
    EXPECT_DOUBLE_EQ(phoneSwipeDeleteScale(1), 1);
}

TEST(PhoneSwipeTest, SwipeBackNeedsTwoPagesAndHalfASecond) {
    EXPECT_FALSE(phoneSwipeBackMayBegin(1, 10));
    // Exactly half a second is still too early, and a time that is not a number must refuse the
    // gesture.
    EXPECT_FALSE(phoneSwipeBackMayBegin(2, 0.5));
    EXPECT_TRUE(phoneSwipeBackMayBegin(2, 0.51));
    EXPECT_TRUE(phoneSwipeBackMayBegin(5, 3));
    EXPECT_FALSE(phoneSwipeBackMayBegin(2, std::nan("")));
}

TEST(PhoneSheetsTest, FittedAndFullHeights) {
    EXPECT_EQ(phoneFittedSheetHeight(std::nullopt, 844), 320);  // before the first measurement
    EXPECT_EQ(phoneFittedSheetHeight(406, 844), 406);
    // Content is capped at three quarters of the window: 844 x 0.75 = 633. A window height of 0
    // counts as no window, so the cap falls back to 874 x 0.75 = 655.5.
    EXPECT_EQ(phoneFittedSheetHeight(900, 844), 633);
    EXPECT_EQ(phoneFittedSheetHeight(900, std::nullopt), 655.5);  // no window: 874
    EXPECT_EQ(phoneFittedSheetHeight(900, 0), 655.5);
    EXPECT_EQ(phoneFullSheetHeight(std::nullopt, 844), 844);
    EXPECT_EQ(phoneFullSheetHeight(130, 844), 714);
    // The inset is subtracted, but the sheet keeps at least half the window: 844 - 600 = 244 is
    // raised to 422.
    EXPECT_EQ(phoneFullSheetHeight(600, 844), 422);
}

TEST(PhoneSheetsTest, HeaderPrecedence) {
    EXPECT_EQ(phoneSheetLeading(true, true), PhoneSheetLeading::menu);
    EXPECT_EQ(phoneSheetLeading(false, true), PhoneSheetLeading::cancel);
    EXPECT_EQ(phoneSheetLeading(false, false), PhoneSheetLeading::none);
    // Confirm outranks guide, and the first flag alone shows nothing.
    EXPECT_EQ(phoneSheetTrailing(true, true, true), PhoneSheetTrailing::confirm);
    EXPECT_EQ(phoneSheetTrailing(true, false, true), PhoneSheetTrailing::guide);
    EXPECT_EQ(phoneSheetTrailing(true, false, false), PhoneSheetTrailing::none);
    EXPECT_EQ(phoneSheetHeaderHeight(true) + phoneSheetHeaderTopPadding(true), 67);
    EXPECT_EQ(phoneSheetHeaderHeight(false) + phoneSheetHeaderTopPadding(false), 61);
}

TEST(PhoneSheetsTest, NamePromptPrefillsEachNewRequestAndSavesAsTyped) {
    PhoneNamePrompt prompt;
    // The return value tells whether the request id differs from the last one, and only then is
    // the text replaced. Blank prefill is kept as given; blankness matters only to canSave, which
    // does not trim the text.
    EXPECT_TRUE(prompt.requestChanged("1", "  \n "));
    EXPECT_EQ(prompt.text, "  \n ");
    EXPECT_FALSE(prompt.canSave());
    prompt.text = "  x ";
    EXPECT_TRUE(prompt.canSave());
    EXPECT_FALSE(prompt.requestChanged("1", "other"));  // the same request keeps what was typed
    EXPECT_EQ(prompt.text, "  x ");
    EXPECT_TRUE(prompt.requestChanged("2", "Run 2"));
    EXPECT_EQ(prompt.text, "Run 2");
    // Losing the request clears the field and disregards the offered name.
    EXPECT_TRUE(prompt.requestChanged(std::nullopt, "ignored"));
    EXPECT_EQ(prompt.text, "");
    // A right-to-left name and a no-break space alone.
    EXPECT_TRUE(phoneNameCanSave("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"));
    EXPECT_FALSE(phoneNameCanSave("\xC2\xA0\xE2\x80\xA8"));
}

TEST(PhoneLaunchTest, CanvasGridPlacementAndScale) {
    const auto columns = phoneLaunchGridColumns();
    ASSERT_EQ(columns.size(), 15u);
    EXPECT_EQ(columns.front(), 17.5);
    // From 17.5 to 437.5 is 420 across 14 gaps, an average step of 30.
    EXPECT_EQ(columns.back(), 437.5);
    const auto rows = phoneLaunchGridRows();
    EXPECT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows.back(), 951.5);
    const auto placed = phoneLaunchPlacement(390, 844);
    // Negative origins are expected on a screen smaller than the canvas. They fit centring a 440 x
    // 956 canvas: (390 - 440) / 2 = -25 and (844 - 956) / 2 = -56.
    EXPECT_EQ(placed.x, -25);
    EXPECT_EQ(placed.y, -56);
    EXPECT_DOUBLE_EQ(phoneLaunchGroupScale(0), 1.06);
    EXPECT_DOUBLE_EQ(phoneLaunchGroupScale(1), 1);
}

TEST(PhoneLaunchTest, StatusBarWordsCountRequests) {
    PhoneStatusBarWords words;
    EXPECT_FALSE(words.request(false));  // an unmatched withdrawal stays at 0
    EXPECT_EQ(words.requests(), 0);
    EXPECT_TRUE(words.request(true));
    EXPECT_TRUE(words.request(true));
    // The result says whether any request is still outstanding, so the first withdrawal after two
    // requests still answers true.
    EXPECT_TRUE(words.request(false));
    EXPECT_FALSE(words.request(false));
}

TEST(PhoneDrawingsTest, AppearancePictureSplitsSystemAndScalesWithWidth) {
    const auto system = phoneAppearancePicture(app::AppAppearance::system, 72, 46);
    // Stops the test here if the count is wrong, since the lines below index both halves.
    ASSERT_EQ(system.size(), 2u);
    EXPECT_FALSE(system[0].dark);
    EXPECT_EQ(system[0].clipWidth, 36);
    EXPECT_TRUE(system[1].dark);
    EXPECT_EQ(system[1].clipX, 36);
    // Both screens lie over the whole width, so the halves join.
    EXPECT_EQ(system[1].rects[2].x, system[0].rects[2].x);
    const auto narrow = phoneAppearancePicture(app::AppAppearance::light, 60, 40);
    const auto wide = phoneAppearancePicture(app::AppAppearance::light, 120, 40);
    ASSERT_EQ(narrow.size(), 1u);
    // Starts at 2 because the first two rectangles follow the picture height, which is 40 in both
    // pictures. The rest scale with width alone, so doubling 60 to 120 doubles even their heights.
    for (std::size_t i = 2; i < narrow[0].rects.size(); ++i) {
        EXPECT_DOUBLE_EQ(wide[0].rects[i].x, 2 * narrow[0].rects[i].x);
        EXPECT_DOUBLE_EQ(wide[0].rects[i].height, 2 * narrow[0].rects[i].height);
    }
    EXPECT_EQ(wide[0].rects[1].height, 40);  // the height only stretches the ground and sidebar
    EXPECT_TRUE(phoneDarkGroundGridLines(0).empty());
    // Lines fall every 24 points from 0, and the next one at 72 would lie beyond 50.
    EXPECT_EQ(phoneDarkGroundGridLines(50), (std::vector<double>{0, 24, 48}));
}

TEST(PhoneControlsTest, SegmentedMeasuresBottomBarAndSpokenTexts) {
    const auto small = phoneSegmentedMeasures(PhoneSegmentedSize::small, std::nullopt);
    EXPECT_EQ(small.outerHeight, 30);
    EXPECT_EQ(small.segmentHeight, 26);
    // Tap padding brings the segment, not the outer track, up to 44: (44 - 26) / 2 = 9, and for
    // the card (44 - 32) / 2 = 6.
    EXPECT_EQ(small.tapPadding, 9);
    const auto card = phoneSegmentedMeasures(PhoneSegmentedSize::card, std::nullopt);
    EXPECT_EQ(card.segmentHeight, 32);
    EXPECT_EQ(card.tapPadding, 6);
    EXPECT_EQ(phoneSegmentedMeasures(PhoneSegmentedSize::card, 44).segmentHeight, 38);
    EXPECT_EQ(phoneBottomBarTopPadding(true, true), 8);
    EXPECT_EQ(phoneBottomBarTopPadding(false, true), 12);
    EXPECT_EQ(phoneBottomBarTopPadding(false, false), 14);
    EXPECT_EQ(phoneBottomBarFadeStop(true), 0.3);
    // Current wins when a step is both current and done.
    EXPECT_EQ(phoneStepLook(true, true), PhoneStepLook::current);
    EXPECT_EQ(phoneStepSpokenValue(phoneStepLook(false, true)), "Done");
    EXPECT_EQ(phoneStepSpokenValue(phoneStepLook(false, false)), "");
    EXPECT_EQ(phoneGroupSpokenValue(false), "Closed");
    EXPECT_EQ(phoneInfoMarkLabel(std::nullopt), "About");
    EXPECT_EQ(phoneInfoMarkLabel("Range"), "About Range");
    EXPECT_EQ(phoneNumberBoxValue("12", "s", std::nullopt), "12 s");
    EXPECT_EQ(phoneNumberBoxValue("12", std::nullopt, std::nullopt), "12");
    // When a spoken text is given it becomes the label and the value goes empty, so the number is
    // not read out a second time.
    EXPECT_EQ(phoneNumberBoxValue("12", "s", "twelve seconds"), "");
    EXPECT_EQ(phoneNumberBoxLabel("12", "twelve seconds"), "twelve seconds");
    // An explicit identifier is used as it is; otherwise the prefix and label are joined with the
    // label's spaces kept.
    EXPECT_EQ(phoneIdentifier(std::nullopt, "PhoneChip-", "Alpha band"), "PhoneChip-Alpha band");
    EXPECT_EQ(phoneIdentifier("Given", "PhoneChip-", "Alpha band"), "Given");
}

}  // namespace
}  // namespace nevo::compact
