/*
 * Fixes the exact wording of the texts shown for numbers, times, units, channel matches and chart
 * captions. The number formatters share one signature, so a single table drives them all, and it
 * runs under a changed process locale to show that the output stays the same. The process locale
 * is shared state, so the test puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <limits>

#include "model/common/ModelTexts.h"

namespace nevo {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct NumberCase {
    std::function<std::string(double)> f;
    double value;
    const char* text;
};

TEST(ModelTexts, NumberAndTimeTexts) {
    // The rows sit on the switch points. A clock time is rounded to whole seconds before it is
    // split, so 3599.4 stays 59:59 and 3599.5 becomes 01:00:00, while the duration summary cuts
    // minutes down, so 119.9 is still 1 min. In compactNumberText, 0.0999 and -5 get three fixed
    // decimals, while 0.1 is written as short as possible.
    const std::vector<NumberCase> cases = {
        {hertzText, 60, "60 Hz"},
        {hertzText, 0.5, "0.5 Hz"},
        {hertzText, -0.0, "0 Hz"},
        {hertzText, nan, "nan Hz"},
        {hertzText, 8.1777, "8.2 Hz"},
        {clockText, 3599.4, "59:59"},
        {clockText, 3599.5, "01:00:00"},
        {clockText, -1, "00:00"},
        {clockText, 360000, "100:00:00"},
        {clockText, 65, "01:05"},
        {durationSummaryText, 59.999, "59.999 s"},
        {durationSummaryText, 60, "1 min"},
        {durationSummaryText, 119.9, "1 min"},
        {durationSummaryText, 3600, "1.0 h"},
        {durationSummaryText, -0.5, "Unavailable"},
        {durationSummaryText, nan, "Unavailable"},
        {durationSummaryText, 0.1, "0.1 s"},
        {durationText, 0.0125, "12.5 ms"},
        {durationText, 0.2, "200 ms"},
        {durationText, 1, "1 s"},
        {durationText, 1.5, "1.5 s"},
        {durationText, -1, "0 ms"},
        {durationText, inf, "0 ms"},
        {compactNumberText, 0.1, "0.1"},
        {compactNumberText, 0.0999, "0.100"},
        {compactNumberText, -5, "-5.000"},
        {compactNumberText, 1, "1"},
        {compactNumberText, 1.5, "1.5"},
        {compactNumberText, 1200, "1200"},
        {integerOrOneDecimalText, 0.0004, "0"},
        {integerOrOneDecimalText, 2.9996, "3"},
        {integerOrOneDecimalText, 2.5, "2.5"},
        {integerOrOneDecimalText, -3, "-3"},
    };
    // The texts never depend on the process locale.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the string behind the returned pointer, so the name is
    // copied before the locale changes.
    const std::string saved = old ? old : "C";
    // German formatting uses a decimal comma, which would turn 0.5 Hz into 0,5 Hz in
    // locale-dependent code. If the locale is not installed, the call returns null and changes
    // nothing.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    for (const auto& c : cases) EXPECT_EQ(c.f(c.value), c.text) << c.value;
    std::setlocale(LC_ALL, saved.c_str());
    // Outside the quantities' domain some text is still returned.
    EXPECT_FALSE(hertzText(inf).empty());
    EXPECT_FALSE(clockText(nan).empty());
    EXPECT_FALSE(clockText(inf).empty());
    EXPECT_FALSE(compactNumberText(inf).empty());
}

TEST(ModelTexts, UnitTexts) {
    EXPECT_EQ(unitDescription("  "), "blank unit");
    EXPECT_EQ(unitDescription(" mV "), "unit:  mV ");
    EXPECT_EQ(channelPrefixMatchText(0, "F"), "No channel starts with \u201CF\u201D.");
    EXPECT_EQ(channelPrefixMatchText(1, "F"), "1 channel starts with \u201CF\u201D.");
    EXPECT_EQ(channelPrefixMatchText(2, "F"), "2 channels start with \u201CF\u201D.");
    // Micro sign, small Greek mu and capital Mu are different code points that all have to end up
    // as uV. Case, inner spaces and a final dot are ignored too, but uVs below shows that extra
    // letters are not.
    for (const char* u : {"\u00B5V", "\u03BCV", "uV.", "Microvolts", " u V ", "\u039CV", "microV"})
        EXPECT_EQ(normalizedMicrovoltUnit(u), "uV") << u;
    for (const char* u : {"mV", "V", "nV", "", "uVs"}) EXPECT_FALSE(normalizedMicrovoltUnit(u)) << u;
}

TEST(ModelTexts, ChartCaptionLines) {
    ChartAxisSummary s{
        "Frequency", "Hz", "Power", "uV\u00B2/Hz", std::string("   "), {"  Welch  ", " ", "n = 3"}, ""};
    EXPECT_EQ(s.summaryLines(), (std::vector<std::string>{"x-axis Frequency (Hz);",
                                                          "y-axis Power (uV\u00B2/Hz)", "Welch", "n = 3"}));
    // The legend is printed untrimmed, hence two spaces after the colon, whereas additional lines
    // are trimmed and dropped when blank.
    s.legend = " Fp1 ";
    s.additionalLines.clear();
    EXPECT_EQ(s.summaryLines(), (std::vector<std::string>{"x-axis Frequency (Hz);",
                                                          "y-axis Power (uV\u00B2/Hz)", "Legend:  Fp1 "}));
}

}  // namespace
}  // namespace nevo
