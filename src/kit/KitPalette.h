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

// Every named colour of the workspace palette, in table order.
enum class KitColor {
    workspaceWindowBackground,
    workspaceHighlight,
    workspaceHoverWash,
    workspacePressedWash,
    workspaceTabEdge,
    workspaceShadow,
    workspaceDeepShadow,
    workspaceSidebarBackground,
    workspacePageBackground,
    workspacePaneBackground,
    workspaceSurfaceFill,
    workspaceControlFill,
    workspaceGroupedBackground,
    workspaceControlLine,
    workspaceDividerLine,
    workspaceText,
    workspaceSecondaryText,
    workspaceTertiaryText,
    workspaceMutedMark,
    workspaceChartLabel,
    workspaceHeadOutline,
    workspaceHeadFill,
    workspaceHeadShade,
    workspaceElectrodeDot,
    workspaceMapLabelGround,
    workspaceBadRed,
    workspaceSuggestedOrange,
    workspaceLabelPurple,
    workspaceLabelRed,
    workspaceLabelOrange,
    workspaceLabelGold,
    workspaceLabelBlue,
    workspaceBlueAccentText,
    workspaceChipLine,
    workspaceTickLine,
    workspaceBadFill,
    workspaceBadLine,
    workspaceBadText,
    workspaceBadMark,
    workspaceSwitchTrack,
    workspaceSoftFill,
    workspaceNeutralFill,
    workspaceWelcomeFill,
    workspaceGreenFill,
    workspaceGreenText,
    workspaceBlueText,
    workspaceOrangeFill,
    workspaceOrangeText,
    workspaceVividBlue,
    workspaceTimelineBackground,
    workspaceRulerWash,
    workspaceRulerRed,
    workspaceViewerNight,
    workspaceTableMark,
    workspaceBarBackground,
    workspaceRaisedBackground,
};

#define NEVO_KIT_COLOR(name) \
    { KitColor::name, #name }
NEVO_ENUM_TEXTS(KitColor, NEVO_KIT_COLOR(workspaceWindowBackground), NEVO_KIT_COLOR(workspaceHighlight),
                NEVO_KIT_COLOR(workspaceHoverWash), NEVO_KIT_COLOR(workspacePressedWash),
                NEVO_KIT_COLOR(workspaceTabEdge), NEVO_KIT_COLOR(workspaceShadow),
                NEVO_KIT_COLOR(workspaceDeepShadow), NEVO_KIT_COLOR(workspaceSidebarBackground),
                NEVO_KIT_COLOR(workspacePageBackground), NEVO_KIT_COLOR(workspacePaneBackground),
                NEVO_KIT_COLOR(workspaceSurfaceFill), NEVO_KIT_COLOR(workspaceControlFill),
                NEVO_KIT_COLOR(workspaceGroupedBackground), NEVO_KIT_COLOR(workspaceControlLine),
                NEVO_KIT_COLOR(workspaceDividerLine), NEVO_KIT_COLOR(workspaceText),
                NEVO_KIT_COLOR(workspaceSecondaryText), NEVO_KIT_COLOR(workspaceTertiaryText),
                NEVO_KIT_COLOR(workspaceMutedMark), NEVO_KIT_COLOR(workspaceChartLabel),
                NEVO_KIT_COLOR(workspaceHeadOutline), NEVO_KIT_COLOR(workspaceHeadFill),
                NEVO_KIT_COLOR(workspaceHeadShade), NEVO_KIT_COLOR(workspaceElectrodeDot),
                NEVO_KIT_COLOR(workspaceMapLabelGround), NEVO_KIT_COLOR(workspaceBadRed),
                NEVO_KIT_COLOR(workspaceSuggestedOrange), NEVO_KIT_COLOR(workspaceLabelPurple),
                NEVO_KIT_COLOR(workspaceLabelRed), NEVO_KIT_COLOR(workspaceLabelOrange),
                NEVO_KIT_COLOR(workspaceLabelGold), NEVO_KIT_COLOR(workspaceLabelBlue),
                NEVO_KIT_COLOR(workspaceBlueAccentText), NEVO_KIT_COLOR(workspaceChipLine),
                NEVO_KIT_COLOR(workspaceTickLine), NEVO_KIT_COLOR(workspaceBadFill),
                NEVO_KIT_COLOR(workspaceBadLine), NEVO_KIT_COLOR(workspaceBadText),
                NEVO_KIT_COLOR(workspaceBadMark), NEVO_KIT_COLOR(workspaceSwitchTrack),
                NEVO_KIT_COLOR(workspaceSoftFill), NEVO_KIT_COLOR(workspaceNeutralFill),
                NEVO_KIT_COLOR(workspaceWelcomeFill), NEVO_KIT_COLOR(workspaceGreenFill),
                NEVO_KIT_COLOR(workspaceGreenText), NEVO_KIT_COLOR(workspaceBlueText),
                NEVO_KIT_COLOR(workspaceOrangeFill), NEVO_KIT_COLOR(workspaceOrangeText),
                NEVO_KIT_COLOR(workspaceVividBlue), NEVO_KIT_COLOR(workspaceTimelineBackground),
                NEVO_KIT_COLOR(workspaceRulerWash), NEVO_KIT_COLOR(workspaceRulerRed),
                NEVO_KIT_COLOR(workspaceViewerNight), NEVO_KIT_COLOR(workspaceTableMark),
                NEVO_KIT_COLOR(workspaceBarBackground), NEVO_KIT_COLOR(workspaceRaisedBackground));
#undef NEVO_KIT_COLOR

// The short token names some screens use for the same colours ("line" is workspaceControlLine).
// They are names only: each resolves through the one table above.
enum class KitPaletteToken {
    line,
    rowLine,
    panelGround,
    panelHeaderGround,
    cardGround,
    keyGround,
    insetGround,
    hoverGround,
    toolbarGround,
    inspectorGround,
    rulerGround,
    text,
    mutedText,
    faintText,
    scaleText,
};
NEVO_ENUM_TEXTS(KitPaletteToken, {KitPaletteToken::line, "line"}, {KitPaletteToken::rowLine, "rowLine"},
                {KitPaletteToken::panelGround, "panelGround"},
                {KitPaletteToken::panelHeaderGround, "panelHeaderGround"},
                {KitPaletteToken::cardGround, "cardGround"}, {KitPaletteToken::keyGround, "keyGround"},
                {KitPaletteToken::insetGround, "insetGround"}, {KitPaletteToken::hoverGround, "hoverGround"},
                {KitPaletteToken::toolbarGround, "toolbarGround"},
                {KitPaletteToken::inspectorGround, "inspectorGround"},
                {KitPaletteToken::rulerGround, "rulerGround"}, {KitPaletteToken::text, "text"},
                {KitPaletteToken::mutedText, "mutedText"}, {KitPaletteToken::faintText, "faintText"},
                {KitPaletteToken::scaleText, "scaleText"});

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
