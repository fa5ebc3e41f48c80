/*
 * Pins the colours of the compact pages to exact values in light and dark: the named palette, the
 * accent choices, and the tints for annotations and component labels. Expected colours are mostly
 * written as a hex number with an alpha and compared through a helper that rounds the components
 * to bytes. Where one colour is defined by another, the tests compare the two colour values
 * directly, so the relation is held rather than a number. A deliberate change to a tone therefore
 * has to be made here as well.
 */
#include "compact/kit/PhoneAccent.h"
#include "compact/kit/PhoneDomainColours.h"
#include "compact/kit/PhonePalette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace nevo::compact {
namespace {

using app::AppAccent;
constexpr auto dark = KitAppearance::dark;
constexpr auto light = KitAppearance::light;

// An sRGB colour as 0xRRGGBB (components rounded to bytes) and its alpha.
struct Hex {
    // Red sits in the highest of the three bytes and blue in the lowest, the order in which the
    // expected values are written.
    unsigned rgb;
    double alpha;
};
// Expects components from 0 to 1, where each fills one byte: 0.5 gives 127.5 and rounds to 128, or
// 0x80. A component above 1 would spill into the neighbouring byte.
Hex hexOf(const KitRgb& c) {
    const auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255)); };
    return {(byte(c.red) << 16) | (byte(c.green) << 8) | byte(c.blue), c.opacity};
}
::testing::AssertionResult is(const KitRgb& c, unsigned rgb, double alpha = 1) {
    const Hex h = hexOf(c);
    // The colour must match after rounding to bytes, but the alpha is compared almost exactly, so
    // values such as 0.085 or 0.156 are not blurred to the nearest byte step.
    if (h.rgb == rgb && std::abs(h.alpha - alpha) < 1e-9) return ::testing::AssertionSuccess();
    char text[96];
    // A failure prints both colours and alphas, which a bare true or false from the comparison
    // could not show.
    std::snprintf(text, sizeof text, "#%06X at %.3f, wanted #%06X at %.3f", h.rgb, h.alpha, rgb, alpha);
    return ::testing::AssertionFailure() << text;
}

TEST(PhonePaletteTest, TwoToneOverlayAndFixedColoursResolveByAppearance) {
    const auto& page = phoneColor(PhoneColor::pageGround);
    EXPECT_TRUE(is(page.resolve(light), 0xF5F6F8));
    EXPECT_TRUE(is(page.resolve(dark), 0x0C0C0D));
    EXPECT_TRUE(is(resolved(page, std::nullopt), 0xF5F6F8));  // unspecified: light
    const auto& hairline = phoneColor(PhoneColor::hairline);
    EXPECT_TRUE(is(hairline.resolve(dark), 0xFFFFFF, 0.16));
    EXPECT_TRUE(is(hairline.resolve(light), 0x111827, 0.09));
    EXPECT_TRUE(is(phoneColor(PhoneColor::emptyStateIcon).resolve(dark), 0x8A93A3));
    EXPECT_TRUE(is(phoneColor(PhoneColor::emptyStateIcon).resolve(light), 0x8A93A3));
    // The launch colours keep one tone in both appearances, so the two variants are compared with
    // each other.
    EXPECT_EQ(phoneColor(PhoneColor::launchGradientTop).dark,
              phoneColor(PhoneColor::launchGradientTop).light);
    EXPECT_TRUE(is(phoneColor(PhoneColor::launchGridLine).dark, 0x5982FF, 0.085));
    // An alpha of 0 makes the tile fill invisible in the dark; the colour beneath it is still
    // checked as black.
    EXPECT_TRUE(is(phoneColor(PhoneColor::icaTileFill).resolve(dark), 0x000000, 0));
    EXPECT_TRUE(is(phoneColor(PhoneColor::icaTileFill).resolve(light), 0x111827, 0.05));
    EXPECT_TRUE(is(phoneColor(PhoneColor::launchSubtitle).light, 0xFFFFFF, 0.62));
    EXPECT_TRUE(is(phoneColor(PhoneColor::buttonStroke).resolve(dark), 0xFFFFFF, 0.156));
}

TEST(PhonePaletteTest, SharedColoursAreTheColoursTheyName) {
    // Compares whole colours, light and dark together, so retuning one of a pair without the other
    // fails here.
    EXPECT_EQ(phoneColor(PhoneColor::numberedLabelTone), phoneColor(PhoneColor::primaryText));
    EXPECT_EQ(phoneColor(PhoneColor::numberedLabelText), phoneColor(PhoneColor::sheetGround));
    EXPECT_EQ(phoneColor(PhoneColor::viewerTopBarTone), phoneColor(PhoneColor::chipSelectedGround));
    EXPECT_EQ(phoneColor(PhoneColor::viewerGapBandFill3), phoneColor(PhoneColor::buttonStroke));
}

TEST(PhonePaletteTest, NamesAreUniqueAndFindTheirColours) {
    std::set<std::string_view> seen(phoneColorNames.begin(), phoneColorNames.end());
    // A set drops repeats, so its size equals the number of colours only if no name occurs twice.
    EXPECT_EQ(seen.size(), phoneColorCount);
    for (std::size_t i = 0; i < phoneColorCount; ++i) {
        const auto found = phoneColorNamed(phoneColorNames[i]);
        ASSERT_TRUE(found) << phoneColorNames[i];
        // The position of a name must equal the enum value it finds. Inserting a colour in the
        // enum without inserting its name at the same place breaks this.
        EXPECT_EQ(static_cast<std::size_t>(*found), i);
    }
    // The lookup is case-sensitive: "pageGround" exists, but not with a capital P.
    EXPECT_FALSE(phoneColorNamed("PageGround"));
    EXPECT_EQ(phoneColorName(PhoneColor::destructiveRed), "destructiveRed");
}

TEST(PhonePaletteTest, ListsAndCardShadow) {
    const auto& series = phoneSeriesColors();
    // Checking the first and last series colours catches a change at either end of the list; the
    // ones between are not pinned here.
    EXPECT_TRUE(is(series.front().light, 0x2F6BFF));
    EXPECT_TRUE(is(series.front().dark, 0x6C9BFF));
    EXPECT_TRUE(is(series.back().light, 0x9A6B3F));
    EXPECT_TRUE(is(series.back().dark, 0xCF9F6F));
    EXPECT_TRUE(is(phoneRecordingTraceColors()[1].dark, 0x86D4FF));
    const auto& shadow = phoneCardShadow();
    // The card shadow has more than one layer, and their order matters because they are read by
    // index.
    EXPECT_TRUE(is(shadow[0].color.light, 0x111827, 0.04));
    EXPECT_TRUE(is(shadow[1].color.light, 0x111827, 0.045));
    EXPECT_TRUE(is(shadow[1].color.dark, 0x000000, 0.25));
    EXPECT_EQ(shadow[1].radius, 10);
    EXPECT_EQ(shadow[1].offsetY, 6);
}

TEST(PhoneAccentTest, BlueIsTheDefaultAndSystemIsBlue) {
    const PhoneAccent none;
    EXPECT_TRUE(is(none.color().light, 0x007AFF));
    EXPECT_TRUE(is(none.color().dark, 0x0A84FF));
    const PhoneAccent system{AppAccent::system};
    const PhoneAccent blue{AppAccent::blue};
    EXPECT_EQ(system.color(), blue.color());
    EXPECT_EQ(system.textColor(), blue.textColor());
    EXPECT_EQ(system.softFill(), blue.softFill());
    EXPECT_EQ(system.faintFill(), blue.faintFill());
    EXPECT_EQ(system.fill(0.3), blue.fill(0.3));
    EXPECT_EQ(system.onAccentColor(), blue.onAccentColor());
    // An unknown stored name falls back to blue, while a known one such as "gold" keeps its own
    // kind.
    EXPECT_EQ(PhoneAccent::fromRaw("mauve"), blue);
    EXPECT_EQ(PhoneAccent::fromRaw("gold").kind, AppAccent::gold);
    EXPECT_FALSE(system == blue);  // equal by raw text, and "system" is not "blue"
}

TEST(PhoneAccentTest, FixedTonesOfBlueAndGold) {
    const PhoneAccent blue{AppAccent::blue};
    EXPECT_TRUE(is(blue.textColor().light, 0x0A5CD6));
    EXPECT_TRUE(is(blue.textColor().dark, 0xA8C8FF));
    EXPECT_TRUE(is(blue.softFill().light, 0x007AFF, 0.10));
    EXPECT_TRUE(is(blue.softFill().dark, 0x0A84FF, 0.17));
    EXPECT_TRUE(is(blue.faintFill().light, 0x007AFF, 0.04));
    EXPECT_TRUE(is(blue.faintFill().dark, 0x0A84FF, 0.12));
    // The fill has a tone of its own: at full opacity blue gives 0x006EFF in the light, not the
    // accent colour 0x007AFF.
    EXPECT_TRUE(is(blue.fill(1).light, 0x006EFF));
    EXPECT_TRUE(is(blue.fill(1).dark, 0x5A9EF6));
    const PhoneAccent gold{AppAccent::gold};
    EXPECT_TRUE(is(gold.color().light, 0xA17812));
    EXPECT_TRUE(is(gold.color().dark, 0xE8C261));
    EXPECT_TRUE(is(gold.textColor().light, 0x8A6A14));
    EXPECT_TRUE(is(gold.textColor().dark, 0xE9C668));
    EXPECT_TRUE(is(gold.softFill().light, 0xA17812, 0.10));
    // The opacity passed to fill becomes the alpha unchanged, in both appearances, and the tone
    // underneath stays the same.
    EXPECT_TRUE(is(gold.fill(0.5).light, 0x966E14, 0.5));
    EXPECT_TRUE(is(gold.fill(0.5).dark, 0xEBC266, 0.5));
    EXPECT_TRUE(is(gold.onAccentColor().light, 0xFFFFFF));
    EXPECT_TRUE(is(gold.onAccentColor().dark, 0x1C1C1E));
}

TEST(PhoneAccentTest, OtherKindsDeriveTheirFillsFromTheSystemColour) {
    const PhoneAccent red{AppAccent::red};
    // Calling value() throws if the platform offers no colour for red, so the test fails here
    // instead of comparing with nothing.
    const auto base = kit::platform::accentColor(AppAccent::red).value();
    EXPECT_EQ(red.color(), base);
    // The dark variant of the system red with the dark alpha, not the light red.
    EXPECT_EQ(red.softFill().dark, base.dark.withOpacity(0.17));
    EXPECT_EQ(red.softFill().light, base.light.withOpacity(0.10));
    EXPECT_EQ(red.faintFill().dark, base.dark.withOpacity(0.12));
    const PhoneAccent graphite{AppAccent::graphite};
    // Graphite takes the system gray, and its fill is that same gray with the requested opacity.
    EXPECT_EQ(graphite.color(), kit::platform::gray());
    EXPECT_EQ(graphite.fill(0.4).light, kit::platform::gray().light.withOpacity(0.4));
    // Text takes the workspace's accent text colour of the same choice.
    const PhoneAccent purple{AppAccent::purple};
    // Each appearance has to be resolved separately, since the text colour for light and for dark
    // comes from its own call.
    EXPECT_EQ(purple.textColor().light, kit::accentText(AppAccent::purple, light, {}));
    EXPECT_EQ(purple.textColor().dark, kit::accentText(AppAccent::purple, dark, {}));
    // Transparent at opacity 0 whatever the kind; a bad opacity is 0.
    for (const auto kind : {AppAccent::blue, AppAccent::gold, AppAccent::green}) {
        EXPECT_EQ(PhoneAccent{kind}.fill(0).light.opacity, 0);
        // NaN compares false with everything, so limiting an opacity by comparisons alone could
        // let it through; it must end up as 0.
        EXPECT_EQ(PhoneAccent{kind}.fill(std::nan("")).dark.opacity, 0);
    }
    // Black at 0.85 on the accent only for yellow.
    EXPECT_TRUE(is(PhoneAccent{AppAccent::yellow}.onAccentColor().dark, 0x000000, 0.85));
    // Orange stands for the kinds that keep white on the accent in the dark, in contrast to the
    // black on yellow.
    EXPECT_TRUE(is(PhoneAccent{AppAccent::orange}.onAccentColor().dark, 0xFFFFFF));
}

TEST(PhoneDomainColoursTest, AnnotationKindsAndComponentLabels) {
    // note and muscle share their text tones, event and eye, artifact and heart.
    EXPECT_EQ(annotationTint(AnnotationKind::note), icaLabelText(ICAComponentLabel::muscle));
    EXPECT_EQ(annotationTint(AnnotationKind::event), icaLabelText(ICAComponentLabel::eye));
    EXPECT_EQ(annotationTint(AnnotationKind::artifact), icaLabelText(ICAComponentLabel::heart));
    EXPECT_TRUE(is(annotationTint(AnnotationKind::note).light, 0xA8600D));
    EXPECT_TRUE(is(annotationMark(AnnotationKind::note).light, 0xE0851A));
    // For notes the text tone and the mark differ in the light, 0xA8600D against 0xE0851A, but are
    // one colour in the dark.
    EXPECT_EQ(annotationTint(AnnotationKind::note).dark, annotationMark(AnnotationKind::note).dark);
    EXPECT_TRUE(is(annotationTint(AnnotationKind::stimulus).light, 0x177A44));
    EXPECT_TRUE(is(annotationMark(AnnotationKind::stimulus).light, 0x1F9D57));
    EXPECT_TRUE(is(annotationFill(AnnotationKind::other).dark, 0x2C2C2E));
    // In the dark the brain chip is opaque; the other five are 20 % tints of their text.
    EXPECT_TRUE(is(icaLabelFill(ICAComponentLabel::brain).dark, 0x3A3A3C));
    for (const auto label : {ICAComponentLabel::eye, ICAComponentLabel::heart, ICAComponentLabel::muscle,
                             ICAComponentLabel::lineNoise, ICAComponentLabel::oneChannel}) {
        // The dark fill is derived from the label's text colour, so changing that text tone
        // changes the chip as well. In the light the fills are opaque colours.
        EXPECT_EQ(icaLabelFill(label).dark, icaLabelText(label).dark.withOpacity(0.2));
        EXPECT_EQ(icaLabelFill(label).light.opacity, 1);
    }
}

}  // namespace
}  // namespace nevo::compact
