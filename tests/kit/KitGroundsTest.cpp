/*
 * Fixes how the choice between glass and solid becomes what a control draws. A stored setting is
 * read into a style, the layout and the reduce-transparency flag can turn that style back to
 * solid, and controlGround maps the style, the control's flags and the presence of a glass effect
 * to a drawing. Each step takes its inputs as arguments, so each is checked alone. The table of
 * grounds shows which flag wins when several are set.
 */
#include "kit/KitGrounds.h"

#include <gtest/gtest.h>

using namespace nevo::kit;
using nevo::app::AppControlStyle;
using nevo::app::controlStyleInEffect;

TEST(ControlStyle, GlassIsInEffectOnlyWhenChosenInTheWideLayoutWithoutReduceTransparency) {
    // This is the one combination that gives glass; from here, changing any one of the three
    // arguments gives solid.
    EXPECT_EQ(controlStyleInEffect(AppControlStyle::glass, true, false), AppControlStyle::glass);
    EXPECT_EQ(controlStyleInEffect(AppControlStyle::glass, true, true), AppControlStyle::solid);
    EXPECT_EQ(controlStyleInEffect(AppControlStyle::glass, false, false), AppControlStyle::solid);
    EXPECT_EQ(controlStyleInEffect(AppControlStyle::solid, true, false), AppControlStyle::solid);
}

TEST(ControlStyle, StoredStylesOtherThanGlassReadAsSolid) {
    for (const char* stored : {"Glass", "", "frosted", "solid"}) {
        nevo::InMemorySettings settings;
        // The stored word has to match exactly, so a capital letter is enough to lose glass, and
        // an unknown word falls back to solid instead of failing.
        settings.setValue("appControlStyle", std::string(stored));
        EXPECT_EQ(nevo::app::readControlStyle(settings), AppControlStyle::solid) << stored;
    }
    nevo::InMemorySettings none;
    // A key that was not set also reads as solid. The same store then receives the exact word, so
    // the second read has to see the new value.
    EXPECT_EQ(nevo::app::readControlStyle(none), AppControlStyle::solid);
    none.setValue("appControlStyle", std::string("glass"));
    EXPECT_EQ(nevo::app::readControlStyle(none), AppControlStyle::glass);
}

TEST(ControlGround, EachStyleDrawsItsRule) {
    struct Case {
        const char* name;
        AppControlStyle style;
        ControlGroundInput input;
        bool glassEffectExists;
        // The values stand in this order: fill, line, line width, shadow, glass effect.
        ControlGroundDrawing drawing;
    };
    using F = GroundFill;
    using L = GroundLine;
    // In solid, a filled control draws no line, and the interactive, kept and frosted flags leave
    // no trace. In glass, a kept fill comes first and gets the white rim and a shadow, even
    // unfilled. Next comes a filled control, which takes the accent. An unfilled one turns to
    // frosted material when that is asked for or when no glass effect exists; otherwise it is
    // clear, and only an interactive one gets the faint line.
    const auto solid = AppControlStyle::solid;
    const auto glass = AppControlStyle::glass;
    // isFilled, showsLine, isInteractive, hasTint, keepsFill, isFrosted
    const Case cases[] = {
        {"solid unfilled with a line",
         solid,
         {false, true, false, false, false, false},
         false,
         {F::fill, L::controlLine, 1, false, false}},
        {"solid filled: no line",
         solid,
         {true, true, false, false, false, false},
         false,
         {F::accent, L::none, 0, false, false}},
        {"solid filled with a tint",
         solid,
         {true, false, true, true, true, true},
         false,
         {F::tint, L::none, 0, false, false}},
        {"glass kept, not filled: the fill with the white rim",
         glass,
         {false, true, false, false, true, false},
         false,
         {F::fill, L::whiteGradient, 1, true, false}},
        {"glass kept and filled: the tint",
         glass,
         {true, true, false, true, true, false},
         false,
         {F::tint, L::whiteGradient, 1, true, false}},
        {"glass filled, interactive, no glass effect: the shadow",
         glass,
         {true, true, true, false, false, false},
         false,
         {F::accent, L::whiteGradient, 1, true, false}},
        {"glass filled, interactive, with the glass effect",
         glass,
         {true, true, true, false, false, false},
         true,
         {F::accent, L::whiteGradient, 1, false, true}},
        {"glass unfilled without the glass effect: frosted",
         glass,
         {false, true, true, false, false, false},
         false,
         {F::material, L::white35, 0.75, true, false}},
        {"glass frosted asked for",
         glass,
         {false, true, false, false, false, true},
         true,
         {F::material, L::white35, 0.75, true, false}},
        {"glass interactive",
         glass,
         {false, true, true, false, false, false},
         true,
         {F::clear, L::faintControlLine, 0.5, false, true}},
        {"glass plain",
         glass,
         {false, true, false, false, false, false},
         true,
         {F::clear, L::none, 0, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlGround(c.style, c.input, c.glassEffectExists), c.drawing) << c.name;
}

TEST(ControlGround, StyledAndPopoverGroundsFollowTheStyle) {
    // A filled styled ground in glass shows the accent, an unfilled one the styled colour framed.
    EXPECT_EQ(controlGround(AppControlStyle::glass, styledGroundInput(true, false)).fill, GroundFill::accent);
    EXPECT_EQ(controlGround(AppControlStyle::glass, styledGroundInput(false, false)).fill,
              GroundFill::material);
    // Only solid gives a popover an opaque ground; whoever draws a glass popover must expect what
    // lies behind it to show through.
    EXPECT_TRUE(popoverGroundIsOpaque(AppControlStyle::solid));
    EXPECT_FALSE(popoverGroundIsOpaque(AppControlStyle::glass));
}
