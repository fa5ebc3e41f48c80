#pragma once

// The colours of the wide workspace: one table of named colours, each a pair of values for the
// dark and the light appearance, the accent colours derived from the accent in effect, and the
// platform colours they rest on. Views name these colours and resolve them when they draw, so an
// appearance or accent change shows at the next redraw.

#include <optional>
#include <string_view>

#include "kit/AppAppearance.h"
#include "base/EnumTable.h"

namespace nevo::kit {

// An sRGB colour, components 0...1, with its opacity.
struct KitRgb {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;
    bool operator==(const KitRgb&) const = default;

    // An 8-bit-per-component colour given as 0xRRGGBB.
    static constexpr KitRgb hex(unsigned rgb, double opacity = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, opacity};
    }
    static constexpr KitRgb white(double opacity = 1) { return {1, 1, 1, opacity}; }
    static constexpr KitRgb black(double opacity = 1) { return {0, 0, 0, opacity}; }
    constexpr KitRgb withOpacity(double value) const { return {red, green, blue, value}; }
};

enum class KitAppearance { dark, light };

// A colour that resolves by appearance: the first value in the dark appearance, the second in
// every other.
struct KitColorPair {
    KitRgb dark;
    KitRgb light;
    bool operator==(const KitColorPair&) const = default;
    constexpr const KitRgb& resolve(KitAppearance appearance) const {
        return appearance == KitAppearance::dark ? dark : light;
    }
};

// Every named colour of the workspace palette, in table order: one list, which makes the enum, its
// texts and the Qt palette's properties (kit/ui/KitPaletteObject.h).
// clang-format off
#define NEVO_KIT_COLORS(X) \
    X(workspaceWindowBackground) X(workspaceHighlight) X(workspaceHoverWash) X(workspacePressedWash) \
    X(workspaceTabEdge) X(workspaceShadow) X(workspaceDeepShadow) X(workspaceSidebarBackground) \
    X(workspacePageBackground) X(workspacePaneBackground) X(workspaceSurfaceFill) X(workspaceControlFill) \
    X(workspaceGroupedBackground) X(workspaceControlLine) X(workspaceDividerLine) X(workspaceText) \
    X(workspaceSecondaryText) X(workspaceTertiaryText) X(workspaceMutedMark) X(workspaceChartLabel) \
    X(workspaceHeadOutline) X(workspaceHeadFill) X(workspaceHeadShade) X(workspaceElectrodeDot) \
    X(workspaceMapLabelGround) X(workspaceBadRed) X(workspaceSuggestedOrange) X(workspaceLabelPurple) \
    X(workspaceLabelRed) X(workspaceLabelOrange) X(workspaceLabelGold) X(workspaceLabelBlue) \
    X(workspaceBlueAccentText) X(workspaceChipLine) X(workspaceTickLine) X(workspaceBadFill) \
    X(workspaceBadLine) X(workspaceBadText) X(workspaceBadMark) X(workspaceSwitchTrack) X(workspaceSoftFill) \
    X(workspaceNeutralFill) X(workspaceWelcomeFill) X(workspaceGreenFill) X(workspaceGreenText) \
    X(workspaceBlueText) X(workspaceOrangeFill) X(workspaceOrangeText) X(workspaceVividBlue) \
    X(workspaceTimelineBackground) X(workspaceRulerWash) X(workspaceRulerRed) X(workspaceViewerNight) \
    X(workspaceTableMark) X(workspaceBarBackground) X(workspaceRaisedBackground)
// clang-format on

#define NEVO_KIT_COLOR_CASE(name) name,
enum class KitColor { NEVO_KIT_COLORS(NEVO_KIT_COLOR_CASE) };
#undef NEVO_KIT_COLOR_CASE

#define NEVO_KIT_COLOR_TEXT(name) {KitColor::name, #name},
NEVO_ENUM_TEXTS(KitColor, NEVO_KIT_COLORS(NEVO_KIT_COLOR_TEXT));
#undef NEVO_KIT_COLOR_TEXT

// The short token names some screens use for the same colours ("line" is workspaceControlLine).
// They are names only: each resolves through the one table above.
// clang-format off
#define NEVO_KIT_PALETTE_TOKENS(X) \
    X(line) X(rowLine) X(panelGround) X(panelHeaderGround) X(cardGround) X(keyGround) X(insetGround) \
    X(hoverGround) X(toolbarGround) X(inspectorGround) X(rulerGround) X(text) X(mutedText) X(faintText) \
    X(scaleText)
// clang-format on

#define NEVO_KIT_TOKEN_CASE(name) name,
enum class KitPaletteToken { NEVO_KIT_PALETTE_TOKENS(NEVO_KIT_TOKEN_CASE) };
#undef NEVO_KIT_TOKEN_CASE

#define NEVO_KIT_TOKEN_TEXT(name) {KitPaletteToken::name, #name},
NEVO_ENUM_TEXTS(KitPaletteToken, NEVO_KIT_PALETTE_TOKENS(NEVO_KIT_TOKEN_TEXT));
#undef NEVO_KIT_TOKEN_TEXT

// The two values of a named colour.
const KitColorPair& paletteColor(KitColor name);
// The palette colour a token stands for.
KitColor tokenColor(KitPaletteToken token);

// The platform colours the palette and the accents rest on (the values of the system this
// application's look follows).
namespace platform {
KitColorPair systemBackground();
// Text and symbol colours of the platform's hierarchical foreground styles.
KitColorPair primary();
KitColorPair secondary();
KitColorPair tertiary();
KitColorPair red();
KitColorPair orange();
KitColorPair yellow();
KitColorPair gray();
// The named system colour of an accent: blue, purple, pink, red, orange, yellow and green by
// name, graphite as gray; none for system and gold.
std::optional<KitColorPair> accentColor(app::AppAccent accent);
}  // namespace platform

// The application's gold: dark #E8C261, light #A17812.
KitColorPair appGold();

// Hue (0...1, a fraction of the full turn), saturation and brightness of an opaque colour.
struct KitHsb {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
};
// None when a component is not a finite number in 0...1.
std::optional<KitHsb> toHsb(const KitRgb& colour);
KitRgb fromHsb(const KitHsb& hsb, double opacity = 1);

// What the accent colours need of the platform besides the accent setting: its accent colour
// (the one the `system` accent shows, resolved for the appearance asked for) and whether that
// accent is yellow.
struct KitPlatformAccent {
    KitRgb colour = KitRgb::hex(0x007AFF);
    bool isYellow = false;
};

// True when the accent in effect is yellow: the `yellow` accent, or `system` while the platform's
// accent is yellow.
bool accentIsYellow(app::AppAccent accent, const KitPlatformAccent& platformAccent);

// The accent as a plain fill.
KitRgb accentFill(app::AppAccent accent, KitAppearance appearance, const KitPlatformAccent& platformAccent);
// The accent as text or symbols on a neutral ground: workspaceBlueAccentText for blue, else the
// fill's hue as a pale tint (dark) or a deep shade (light).
KitRgb accentText(app::AppAccent accent, KitAppearance appearance, const KitPlatformAccent& platformAccent);
// Text and symbols drawn on an accent fill.
KitRgb accentForeground(app::AppAccent accent, KitAppearance appearance,
                        const KitPlatformAccent& platformAccent);

// The weight of emphasised text: the mean of semibold (600) and bold (700) on the 1...1000 scale.
inline constexpr int workspaceStrongWeight = 650;

}  // namespace nevo::kit
