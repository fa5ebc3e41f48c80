/*
 * Compares the tint of each accent listed in a table with its expected pair of colours, the dark
 * one first and the light one second. The system accent has no pair, which leaves the tint to the
 * platform.
 */
#include "kit/AppAccentTint.h"

#include <gtest/gtest.h>

#include <optional>

using namespace nevo::app;
using nevo::kit::KitColorPair;
using nevo::kit::KitRgb;

TEST(AppAccentTint, EachAccentTintsWithItsColourAndSystemKeepsThePlatformsOwn) {
    // The pair is wrapped in an optional so that it can stand beside std::nullopt in the table and
    // be compared directly with the result.
    const auto pair = [](unsigned dark, unsigned light) {
        return std::optional(KitColorPair{KitRgb::hex(dark), KitRgb::hex(light)});
    };
    struct Case {
        AppAccent accent;
        std::optional<KitColorPair> colour;
    };
    const Case cases[] = {
        {AppAccent::system, std::nullopt},
        {AppAccent::blue, pair(0x0A84FF, 0x007AFF)},
        {AppAccent::purple, pair(0xBF5AF2, 0xAF52DE)},
        {AppAccent::pink, pair(0xFF375F, 0xFF2D55)},
        {AppAccent::red, pair(0xFF453A, 0xFF3B30)},
        {AppAccent::orange, pair(0xFF9F0A, 0xFF9500)},
        {AppAccent::yellow, pair(0xFFD60A, 0xFFCC00)},
        {AppAccent::green, pair(0x30D158, 0x34C759)},
        {AppAccent::graphite, pair(0x8E8E93, 0x8E8E93)},
        {AppAccent::gold, pair(0xE8C261, 0xA17812)},
    };
    for (const Case& c : cases) EXPECT_EQ(accentTintColour(c.accent), c.colour) << toRaw(c.accent);
    // The root shows the effective accent: a chosen gold tints as blue.
    EXPECT_EQ(accentTintColour(effectiveAccent(AppAccent::gold)), pair(0x0A84FF, 0x007AFF));
}
