/*
 * Puts one table of texts through both the onset parser and the duration parser, so each row also
 * shows what the other one makes of the same text. A leading sign makes a text an onset, no sign
 * makes it a duration.
 */
#include "model/edf/TALGrammar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nevo {
namespace {

// An empty optional means that parser must refuse the text; no row has both set.
struct Case {
    std::string text;
    std::optional<double> onset;
    std::optional<double> duration;
};

TEST(TALGrammar, OnsetsNeedASignAndDecimalDigitsDurationsHaveNoSign) {
    // Digits are needed before the point but not after it: +3. reads as 3.0, while +.5 is refused.
    const Case cases[] = {
        {"+0", 0.0, std::nullopt},
        {"+12.5", 12.5, std::nullopt},
        {"-0.25", -0.25, std::nullopt},
        {"+3.", 3.0, std::nullopt},
        {"12.5", std::nullopt, 12.5},
        {"60", std::nullopt, 60.0},
        {"", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"+.5", std::nullopt, std::nullopt},
        {"+0x1p0", std::nullopt, std::nullopt},
        {"+1e3", std::nullopt, std::nullopt},
        {"+ 1", std::nullopt, std::nullopt},
        {"+1 ", std::nullopt, std::nullopt},
        {"++1", std::nullopt, std::nullopt},
        {"+inf", std::nullopt, std::nullopt},
        {"+nan", std::nullopt, std::nullopt},
        {"+1,5", std::nullopt, std::nullopt},
        {"+" + std::string(400, '9'), std::nullopt, std::nullopt},  // beyond a double
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tal::parseOnset(c.text), c.onset) << c.text;
        EXPECT_EQ(tal::parseDuration(c.text), c.duration) << c.text;
    }
}

}  // namespace
}  // namespace nevo
