/*
 * Checks the texts and checkmarks of the viewer's display menus: window length, amplitude, gain,
 * rows per screen, polarity and paging speed. Stored settings arrive as texts or numbers that may
 * match no menu entry; the functions map them to a known value or a fallback, and titles,
 * identifiers and checkmarks are derived from that. The cases pass in what they need and share no
 * state.
 */
#include "viewer/ViewerDisplayMenus.h"

#include <gtest/gtest.h>

#include <limits>

namespace nevo {
namespace {

TEST(ViewerDisplayMenusTest, WindowLengthEntries) {
    const auto items = viewerWindowLengthItems();
    ASSERT_EQ(items.size(), 7u);
    std::vector<std::string> titles;
    for (const auto& item : items) titles.push_back(item.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"5 s", "10 s", "15 s", "30 s", "1 min", "2 min", "5 min"}));
    // Identifiers carry plain seconds while titles switch to minutes, so the "5 min" entry is
    // ViewerWindow300Seconds.
    EXPECT_EQ(items[1].identifier, "ViewerWindow10Seconds");
    EXPECT_EQ(items[6].identifier, "ViewerWindow300Seconds");
    // Lengths set elsewhere: whole minutes truncated, hours with one decimal.
    EXPECT_EQ(viewerScrollingWindowLabel(90), "Window: 1 min");
    EXPECT_EQ(viewerScrollingWindowLabel(3600), "Window: 1.0 h");
    EXPECT_EQ(viewerScrollingWindowLabel(2.5), "Window: 2.5 s");
}

TEST(ViewerDisplayMenusTest, AmplitudeLabelScaleAndMode) {
    // A stored text that names no scale reads as 100 µV and checks that entry.
    EXPECT_EQ(storedAmplitudeScale("75uV"), WaveformAmplitudeScale::microvolts100);
    EXPECT_EQ(storedAmplitudeScale("1mV"), WaveformAmplitudeScale::millivolts1);
    const auto entries = viewerAmplitudeScaleEntries(storedAmplitudeScale("75uV"));
    ASSERT_EQ(entries.size(), 8u);  // every scale, 200 µV included
    for (const auto& entry : entries) EXPECT_EQ(entry.isChecked, entry.title == "100 \u00b5V") << entry.title;
    EXPECT_EQ(entries[2].title, "200 \u00b5V");
    EXPECT_EQ(entries[7].title, "10 mV");

    EXPECT_EQ(viewerAmplitudeValue(false, false, WaveformAmplitudeScale::microvolts50), "50 \u00b5V");
    // Auto-fit wins when both flags are set; the second flag changes the text only while auto-fit
    // is off.
    EXPECT_EQ(viewerAmplitudeValue(true, true, WaveformAmplitudeScale::microvolts50), "Auto-fit");
    EXPECT_EQ(viewerAmplitudeValue(false, true, WaveformAmplitudeScale::microvolts50), "Uncalibrated");
    EXPECT_NE(viewerAmplitudeModeExplanation(false, true).find("Uncalibrated channels are auto-fit"),
              std::string_view::npos);
    EXPECT_NE(viewerAmplitudeModeExplanation(true, true).find("Each channel fills its row"),
              std::string_view::npos);
    EXPECT_NE(viewerAmplitudeModeExplanation(false, false).find("share the selected calibrated scale"),
              std::string_view::npos);

    const auto modes = viewerAmplitudeModeEntries(true);
    EXPECT_FALSE(modes[0].isChecked);
    EXPECT_TRUE(modes[1].isChecked);
    EXPECT_EQ(modes[1].identifier, "AmplitudeModeAutoFit");
    // The entries offer the opposite of the current state: the ruler is shown, so it gets Hide;
    // the caliper is not, so it gets Show.
    const auto shown = viewerMeasurementEntries(true, false);
    EXPECT_EQ(shown[0].identifier, "ReferenceRulerHide");
    EXPECT_EQ(shown[1].identifier, "CaliperShow");
    EXPECT_EQ(shown[1].title, "Show two-point caliper");
}

TEST(ViewerDisplayMenusTest, GainTexts) {
    std::vector<std::string> choices;
    for (const double gain : viewerGainChoices) choices.push_back(viewerGainChoiceText(gain));
    EXPECT_EQ(choices, (std::vector<std::string>{"0.25\u00d7", "0.5\u00d7", "1\u00d7", "1.5\u00d7", "2\u00d7",
                                                 "3\u00d7", "5\u00d7"}));
    // 1.004 shows no detail and checks 1×; 1.5 shows ×1.5.
    EXPECT_EQ(viewerGainDetail(1.004), "");
    EXPECT_TRUE(viewerGainChoiceChecked(1, 1.004));
    EXPECT_FALSE(viewerGainChoiceChecked(1.5, 1.004));
    EXPECT_EQ(viewerGainDetail(1.5), "\u00d71.5");
    // 0.99 is 0.01 away from 1 and is shown, while 1.004, only 0.004 away, is not: the limit lies
    // between the two.
    EXPECT_EQ(viewerGainDetail(0.99), "\u00d70.99");
    EXPECT_EQ(viewerGainDetail(std::numeric_limits<double>::quiet_NaN()), "");
    // 1.25 is exact in binary and so a tie at one decimal; it goes to the even digit, 1.2, not up
    // to 1.3.
    EXPECT_EQ(viewerGainSliderText(1.25), "1.2x");
    EXPECT_EQ(viewerGainSliderText(5), "5.0x");
}

TEST(ViewerDisplayMenusTest, RowsChoicesTakeAZoomedCount) {
    const std::vector<int> fixed{0, 1, 2, 4, 6, 8, 12, 16, 24, 32, 48, -1};
    EXPECT_EQ(viewerRowsPerScreenChoices(8), fixed);
    // 0 stands for Auto and -1 for All, so -1 keeps the last place although it is the smallest
    // number: 3 goes between 2 and 4, and 60 after 48 but before -1. A count already listed, like
    // 8, is not added twice.
    EXPECT_EQ(viewerRowsPerScreenChoices(3), (std::vector<int>{0, 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, -1}));
    EXPECT_EQ(viewerRowsPerScreenChoices(60),
              (std::vector<int>{0, 1, 2, 4, 6, 8, 12, 16, 24, 32, 48, 60, -1}));
    EXPECT_EQ(viewerRowsValue(-1), "All");
    EXPECT_EQ(viewerRowsValue(0), "Auto");
    EXPECT_EQ(viewerRowsValue(12), "12");
}

TEST(ViewerDisplayMenusTest, PolarityTexts) {
    struct Case {
        const char* stored;
        const char* toggled;
        const char* text;
        const char* shortText;
        const char* tight;
    };
    // An unknown text such as "sideways" counts as negative up, so toggling it gives positiveUp.
    // The tight form uses the real minus sign, U+2212, not a hyphen.
    for (const Case& c : {Case{"negativeUp", "positiveUp", "Negative up", "Neg up", "\u2212 up"},
                          Case{"positiveUp", "negativeUp", "Positive up", "Pos up", "+ up"},
                          Case{"sideways", "positiveUp", "Negative up", "Neg up", "\u2212 up"},
                          Case{"", "positiveUp", "Negative up", "Neg up", "\u2212 up"}}) {
        EXPECT_EQ(toggledPolarity(c.stored), c.toggled) << c.stored;
        EXPECT_EQ(viewerPolarityText(c.stored), c.text) << c.stored;
        EXPECT_EQ(viewerPolarityShortText(c.stored, ViewerToolbarDensity::medium), c.shortText) << c.stored;
        EXPECT_EQ(viewerPolarityShortText(c.stored, ViewerToolbarDensity::tight), c.tight) << c.stored;
    }
    EXPECT_EQ(storedPolarity("positiveUp"), WaveformPolarity::positiveUp);
    // Matching is case-sensitive: the capital P makes this an unknown text, which falls back to
    // negative up.
    EXPECT_EQ(storedPolarity("PositiveUp"), WaveformPolarity::negativeUp);
}

TEST(ViewerDisplayMenusTest, PagingSpeedsAndNumberText) {
    const auto speeds = viewerPagingSpeeds();
    EXPECT_EQ(speeds[0].title, "1 s a page");
    EXPECT_EQ(speeds[3].title, "5 s a page");
    EXPECT_EQ(speeds[4].title, "10 s a page");
    EXPECT_EQ(generalNumberText(0.25, 2), "0.25");
    // The second argument counts significant digits. 1234567 has seven, one more than the six
    // allowed, so it turns to exponent form.
    EXPECT_EQ(generalNumberText(1234567, 6), "1.23457e+06");
    EXPECT_EQ(generalNumberText(std::numeric_limits<double>::infinity(), 2), "inf");
}

}  // namespace
}  // namespace nevo
