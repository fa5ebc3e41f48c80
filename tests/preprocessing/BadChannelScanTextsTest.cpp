/*
 * Checks the wording that bad channel results are shown with, from a bare number up to a whole
 * summary line. The number format is tested first because the limit and measurement texts tested
 * after it contain numbers shortened in the same way. The cases are tables of literal input and
 * expected text, so a change in wording or rounding has to be made here too.
 */
#include "preprocessing/BadChannelScanTexts.h"

#include <gtest/gtest.h>

#include "preprocessing/BadChannelSuggestions.h"

using namespace nevo;

// Precision depends on size: 0.25 keeps two decimals, 3.14159 one, and 150.4 none. A zero after
// the point is dropped in "13" for 12.96 but stays in "10.0" for 9.96, and a small negative number
// keeps its sign as "-0".
TEST(BadChannelScanTexts, ShortNumbers) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c :
         {Case{0, "0"}, Case{5, "5"}, Case{-7, "-7"}, Case{12.34, "12.3"}, Case{12.96, "13"},
          Case{-12.04, "-12"}, Case{150.4, "150"}, Case{99.97, "100"}, Case{3.14159, "3.1"},
          Case{9.96, "10.0"}, Case{0.5, "0.5"}, Case{0.25, "0.25"}, Case{0.999, "1"}, Case{0.001, "0"},
          Case{-0.004, "-0"}, Case{100, "100"}, Case{20.05, "20.1"}, Case{1000, "1000"}})
        EXPECT_EQ(shortNumberText(c.value), c.text) << c.value;
}

// The criterion picks the unit: seconds for flat, a z value for deviation and the two noise
// criteria, and a percentage for shares. Deviation gets the plus-minus sign because it can fail in
// both directions.
TEST(BadChannelScanTexts, LimitsOfTheStandardColumnAndStrictClipping) {
    struct Case {
        BadChannelCriterion criterion;
        double limit;
        const char* text;
    };
    // Shares are multiplied by 100 before they are shortened. 0.0005 becomes 0.05 and needs both
    // decimals, or the strict clipping limit would read as 0.1%, the same as the standard one.
    for (const Case c :
         {Case{BadChannelCriterion::flat, 5, "5 s"}, Case{BadChannelCriterion::deviation, 5, "z \u00B15"},
          Case{BadChannelCriterion::highFrequencyNoise, 5, "z 5"},
          Case{BadChannelCriterion::uncorrelated, 0.01, "1%"}, Case{BadChannelCriterion::lineNoise, 4, "z 4"},
          Case{BadChannelCriterion::clipping, 0.001, "0.1%"}, Case{BadChannelCriterion::bridged, 0.02, "2%"},
          Case{BadChannelCriterion::clipping, 0.0005, "0.05%"}})
        EXPECT_EQ(limitText(c.criterion, c.limit), c.text) << toRaw(c.criterion);
    // The limits the suggestions use read as listed.
    const auto standard = badChannelLimits(BadChannelSensitivity::standard);
    // Takes the limit from the table the suggestions use instead of a literal, so a changed
    // standard clipping limit shows up here.
    EXPECT_EQ(limitText(BadChannelCriterion::clipping, standard.clippedShare), "0.1%");
}

TEST(BadChannelScanTexts, MeasurementTexts) {
    // A share of 0.015 against a limit of 0.02 reads as 1.5% and 2%. The partner's name appears in
    // the value and the title, while the compact text leaves it out.
    const BadChannelMeasurement bridged{BadChannelCriterion::bridged, 0.015, 0.02, "C4"};
    EXPECT_EQ(valueText(bridged), "with C4, 1.5% of the usual distance");
    EXPECT_EQ(title(bridged), "Bridged with C4");
    EXPECT_EQ(compactValueText(bridged), "distance 1.5%");
    EXPECT_EQ(summaryLine(bridged), "Bridged: with C4, 1.5% of the usual distance (limit 2%)");
    // Without a partner the texts must still read as a sentence, so "a neighbour" stands in for
    // the name.
    const BadChannelMeasurement alone{BadChannelCriterion::bridged, 0.015, 0.02, std::nullopt};
    EXPECT_EQ(valueText(alone), "with a neighbour, 1.5% of the usual distance");
    EXPECT_EQ(title(alone), "Bridged with a neighbour");

    struct Case {
        BadChannelMeasurement measurement;
        const char* value;
        const char* title;
        const char* line;
    };
    // The empty braces leave the partner unset, as these criteria concern one channel alone. The
    // summary line joins title, value and limit, so -6.24 reads "z -6.2" with its sign next to a
    // limit of "z ±5".
    const Case cases[] = {
        {{BadChannelCriterion::flat, 12, 5, {}}, "12 s", "Flat", "Flat: 12 s (limit 5 s)"},
        {{BadChannelCriterion::deviation, -6.24, 5, {}},
         "z -6.2",
         "Amplitude unusual",
         "Amplitude unusual: z -6.2 (limit z \u00B15)"},
        {{BadChannelCriterion::highFrequencyNoise, 7.5, 5, {}},
         "z 7.5",
         "High-frequency noise",
         "High-frequency noise: z 7.5 (limit z 5)"},
        {{BadChannelCriterion::uncorrelated, 0.4, 0.01, {}},
         "40% of windows",
         "Uncorrelated with other channels",
         "Uncorrelated with other channels: 40% of windows (limit 1%)"},
        {{BadChannelCriterion::lineNoise, 4.44, 4, {}},
         "z 4.4",
         "Line noise",
         "Line noise: z 4.4 (limit z 4)"},
        {{BadChannelCriterion::clipping, 0.0123, 0.001, {}},
         "1.2% of samples",
         "Clipping",
         "Clipping: 1.2% of samples (limit 0.1%)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valueText(c.measurement), c.value);
        // Outside bridging the compact text equals the full value text, which is why one expected
        // string serves both checks.
        EXPECT_EQ(compactValueText(c.measurement), c.value);
        EXPECT_EQ(title(c.measurement), c.title);
        EXPECT_EQ(summaryLine(c.measurement), c.line);
    }
}
