// The workspace palette (names, tokens, values) and the accent colours derived from the accent in
// effect. Expected accent-as-text values come from Python's colorsys (HSV) with the same rule.

#include <gtest/gtest.h>

#include <cmath>

#include "kit/KitPalette.h"

namespace nevo::kit {
namespace {

using app::AppAccent;
using A = KitAppearance;

// The expected values are written with six decimals, so the tolerance of 1e-5 sits above their
// rounding error and well below one step of an 8-bit colour, about 0.004. A NaN component fails
// too, since it is near nothing.
void expectNear(const KitRgb& got, const KitRgb& want, const std::string& what) {
    constexpr double eps = 1e-5;
    EXPECT_NEAR(got.red, want.red, eps) << what;
    EXPECT_NEAR(got.green, want.green, eps) << what;
    EXPECT_NEAR(got.blue, want.blue, eps) << what;
    EXPECT_NEAR(got.opacity, want.opacity, eps) << what;
}

TEST(KitPalette, NamesAreTheTablesNamesAndEachResolvesByAppearance) {
    // The count is fixed, so adding or removing a palette colour means changing this number as
    // well.
    EXPECT_EQ(enums::allCases<KitColor>().size(), 56u);
    EXPECT_EQ(enums::parse<KitColor>("workspaceRaisedBackground"), KitColor::workspaceRaisedBackground);
    EXPECT_FALSE(enums::parse<KitColor>("WorkspaceText").has_value());

    struct Row {
        KitColor name;
        KitRgb dark;
        KitRgb light;
    };
    // Dark comes before light here, the other way round from the token table below. Washes and
    // edges are white or black with an opacity, so they tint whatever lies beneath them.
    const Row rows[] = {
        {KitColor::workspaceWindowBackground, platform::systemBackground().dark, KitRgb::hex(0xFFFFFF)},
        {KitColor::workspaceHoverWash, KitRgb::white(0.025), KitRgb::black(0.035)},
        {KitColor::workspaceTabEdge, KitRgb::white(0.10), KitRgb::black(0.085)},
        {KitColor::workspaceBadFill, KitRgb::hex(0xFF453A, 0.20), KitRgb::hex(0xFDECEB)},
        {KitColor::workspaceRulerRed, KitRgb::hex(0xFF6B6B, 0.60), KitRgb::hex(0xD93A3A, 0.55)},
        {KitColor::workspaceText, KitRgb::hex(0xF2F3F5), KitRgb::hex(0x1C1D21)},
        {KitColor::workspaceViewerNight, KitRgb::hex(0x0E1524), KitRgb::hex(0x16233F)},
    };
    for (const auto& row : rows) {
        const auto& pair = paletteColor(row.name);
        EXPECT_EQ(pair.resolve(A::dark), row.dark) << toRaw(row.name);
        EXPECT_EQ(pair.resolve(A::light), row.light) << toRaw(row.name);
    }
    // Every value is a colour: components and opacity inside 0...1.
    for (const auto name : enums::allCases<KitColor>())
        for (const auto appearance : {A::dark, A::light}) {
            // A NaN component fails the check as well, because both comparisons with it are false.
            const auto c = paletteColor(name).resolve(appearance);
            for (const double v : {c.red, c.green, c.blue, c.opacity})
                EXPECT_TRUE(v >= 0 && v <= 1) << toRaw(name);
        }
}

// The short tokens are stated with values of their own; each equals the palette colour it names.
TEST(KitPalette, TokensEqualThePaletteColoursTheyName) {
    using T = KitPaletteToken;
    // Light comes first in this table; swapping the two columns would still compile, as both have
    // the same type.
    struct Row {
        T token;
        KitRgb light;
        KitRgb dark;
    };
    const auto hex = [](unsigned v) { return KitRgb::hex(v); };
    const Row rows[] = {
        {T::line, hex(0xDCDFE6), KitRgb::white(0.14)},
        {T::rowLine, hex(0xECEEF2), KitRgb::white(0.08)},
        {T::panelGround, hex(0xF4F5F9), hex(0x232323)},
        {T::panelHeaderGround, hex(0xF7F8FB), hex(0x2A2A2A)},
        {T::cardGround, hex(0xFFFFFF), hex(0x2E2E2E)},
        {T::keyGround, hex(0xFFFFFF), hex(0x393939)},
        {T::insetGround, hex(0xECEEF2), hex(0x2A2A2A)},
        {T::hoverGround, hex(0xF6F7FA), KitRgb::white(0.05)},
        {T::toolbarGround, hex(0xFAFBFC), hex(0x242424)},
        {T::inspectorGround, hex(0xFBFBFD), hex(0x242424)},
        {T::rulerGround, hex(0xF7F8FA), hex(0x232323)},
        {T::text, hex(0x1C1D21), hex(0xF2F3F5)},
        {T::mutedText, hex(0x666B78), hex(0xA9ADB8)},
        {T::faintText, hex(0x858A95), hex(0x7B808C)},
        {T::scaleText, hex(0x838A99), hex(0x8E94A0)},
    };
    // Each token needs a row, so a new token fails here until its two colours are stated.
    ASSERT_EQ(std::size(rows), enums::allCases<T>().size());
    for (const auto& row : rows) {
        const auto& pair = paletteColor(tokenColor(row.token));
        EXPECT_EQ(pair.light, row.light) << toRaw(row.token);
        EXPECT_EQ(pair.dark, row.dark) << toRaw(row.token);
    }
}

TEST(WorkspaceAccent, FillIsThePlatformColourOfTheAccent) {
    // Only the system row uses this colour, and it gives the same value in both appearances. That
    // tells it apart from the green accent, whose dark value is 0x30D158. The second member says
    // whether the platform's accent is yellow.
    const KitPlatformAccent platformAccent{KitRgb::hex(0x34C759), false};
    struct Row {
        AppAccent accent;
        unsigned dark;
        unsigned light;
    };
    const Row rows[] = {
        {AppAccent::system, 0x34C759, 0x34C759},   {AppAccent::blue, 0x0A84FF, 0x007AFF},
        {AppAccent::purple, 0xBF5AF2, 0xAF52DE},   {AppAccent::pink, 0xFF375F, 0xFF2D55},
        {AppAccent::red, 0xFF453A, 0xFF3B30},      {AppAccent::orange, 0xFF9F0A, 0xFF9500},
        {AppAccent::yellow, 0xFFD60A, 0xFFCC00},   {AppAccent::green, 0x30D158, 0x34C759},
        {AppAccent::graphite, 0x8E8E93, 0x8E8E93}, {AppAccent::gold, 0xE8C261, 0xA17812},
    };
    ASSERT_EQ(std::size(rows), enums::allCases<AppAccent>().size());
    for (const auto& row : rows) {
        EXPECT_EQ(accentFill(row.accent, A::dark, platformAccent), KitRgb::hex(row.dark))
            << toRaw(row.accent);
        EXPECT_EQ(accentFill(row.accent, A::light, platformAccent), KitRgb::hex(row.light))
            << toRaw(row.accent);
    }
}

// The text keeps the hue of the accent's fill in the same appearance. Dark takes 0.3 of its
// saturation at full brightness: yellow 0xFFD60A has saturation 245 / 255 = 0.9608, times 0.3 is
// 0.2882, so blue becomes 0.7118. Light takes 0.9 of the saturation and caps brightness at 0.42:
// yellow 0xFFCC00 has saturation 1, so blue becomes 0.42 * 0.1 = 0.042. Blue skips this rule and
// uses fixed colours.
TEST(WorkspaceAccent, TextIsAPaleTintInDarkAndADeepShadeInLight) {
    const KitPlatformAccent systemGreen{KitRgb::hex(0x34C759), false};
    struct Row {
        AppAccent accent;
        A appearance;
        KitRgb want;
    };
    const Row rows[] = {
        // graphite: almost no saturation, so almost white in dark and a gray of brightness 0.42.
        {AppAccent::graphite, A::dark, {0.989796, 0.989796, 1.0}},
        {AppAccent::graphite, A::light, {0.407143, 0.407143, 0.42}},
        {AppAccent::yellow, A::dark, {1.0, 0.951765, 0.711765}},
        {AppAccent::yellow, A::light, {0.42, 0.3444, 0.042}},
        {AppAccent::gold, A::dark, {1.0, 0.950862, 0.825431}},
        {AppAccent::gold, A::light, {0.42, 0.323739, 0.084261}},
        {AppAccent::purple, A::dark, {0.936777, 0.811570, 1.0}},
        {AppAccent::purple, A::light, {0.339973, 0.181622, 0.42}},
        {AppAccent::red, A::light, {0.42, 0.129459, 0.113153}},
        // system follows the platform's accent (here green).
        {AppAccent::system, A::light, {0.140774, 0.42, 0.211055}},
        {AppAccent::green, A::dark, {0.7689, 1.0, 0.826316}},
        // blue is the palette's own blue accent text.
        {AppAccent::blue, A::dark, KitRgb::hex(0xCFE0FF)},
        {AppAccent::blue, A::light, KitRgb::hex(0x12325F)},
    };
    for (const auto& row : rows)
        expectNear(accentText(row.accent, row.appearance, systemGreen), row.want,
                   std::string(toRaw(row.accent)) + (row.appearance == A::dark ? " dark" : " light"));

    // A dark platform accent keeps its brightness in light (below 0.42); a broken one falls back.
    const auto deep = KitRgb::hex(0x202040);
    // Dereferencing is allowed because the components are finite and inside 0...1; for others
    // toHsb returns nothing.
    const auto deepHsb = *toHsb(deep);
    // The cap only lowers brightness. This colour's 64 / 255 = 0.251 is under 0.42 and stays,
    // while its saturation still drops from 0.5 to 0.45.
    expectNear(accentText(AppAccent::system, A::light, {deep, false}),
               fromHsb({deepHsb.hue, deepHsb.saturation * 0.9, deepHsb.brightness}), "dark system accent");
    EXPECT_NEAR(deepHsb.brightness, 0x40 / 255.0, 1e-9);
    const KitPlatformAccent broken{{NAN, 0, 0, 1}, false};
    // A NaN has no hue to derive a text from, so the result is the palette's ordinary text colour
    // for the appearance, which stays readable.
    EXPECT_EQ(accentText(AppAccent::system, A::dark, broken), KitRgb::hex(0xF2F3F5));
    EXPECT_EQ(accentText(AppAccent::system, A::light, broken), KitRgb::hex(0x1C1D21));
}

TEST(WorkspaceAccent, ForegroundOnTheFill) {
    // The yellow flag travels with the platform colour and is what the system accent goes by when
    // it chooses dark text.
    const KitPlatformAccent yellowSystem{KitRgb::hex(0xFFCC00), true};
    const KitPlatformAccent blueSystem{KitRgb::hex(0x007AFF), false};
    // Gold changes its foreground with the appearance because its fill does: near-black on the
    // bright 0xE8C261, white on the deeper 0xA17812.
    EXPECT_EQ(accentForeground(AppAccent::gold, A::dark, blueSystem), KitRgb::hex(0x1C1C1E));
    EXPECT_EQ(accentForeground(AppAccent::gold, A::light, blueSystem), KitRgb::white());
    EXPECT_EQ(accentForeground(AppAccent::yellow, A::light, blueSystem), KitRgb::black(0.85));
    EXPECT_EQ(accentForeground(AppAccent::system, A::dark, yellowSystem), KitRgb::black(0.85));
    EXPECT_EQ(accentForeground(AppAccent::system, A::dark, blueSystem), KitRgb::white());
    // Only the system accent follows the platform's yellow.
    EXPECT_EQ(accentForeground(AppAccent::blue, A::light, yellowSystem), KitRgb::white());
    EXPECT_EQ(accentForeground(AppAccent::graphite, A::dark, blueSystem), KitRgb::white());
    EXPECT_TRUE(accentIsYellow(AppAccent::system, yellowSystem));
    // Gold does not count as yellow even on a yellow platform, so it keeps its own foreground rule
    // instead of the black at 0.85.
    EXPECT_FALSE(accentIsYellow(AppAccent::gold, yellowSystem));
}

TEST(WorkspaceAccent, HsbRoundTripsAndRefusesBrokenComponents) {
    // Black, white and gray are the edge cases: their components are equal or nearly so, and with
    // equal ones a hue formula would divide by zero. The pure primaries sit on the boundaries
    // between hue sectors.
    for (const unsigned v :
         {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0xE8C261u, 0x8E8E93u, 0xBF5AF2u}) {
        const auto rgb = KitRgb::hex(v);
        const auto hsb = toHsb(rgb);
        ASSERT_TRUE(hsb);
        expectNear(fromHsb(*hsb), rgb, std::to_string(v));
    }
    // Both an infinite component and a finite one above 1 are refused, so callers must handle an
    // empty result before using the colour.
    EXPECT_FALSE(toHsb({INFINITY, 0, 0, 1}));
    EXPECT_FALSE(toHsb({1.5, 0, 0, 1}));
}

}  // namespace
}  // namespace nevo::kit
