#pragma once

// The colours of the wide workspace: one table of named colours, each a pair of values for the
// dark and the light appearance, the accent colours derived from the accent in effect, and the
// platform colours they rest on. Views name these colours and resolve them when they draw, so an
// appearance or accent change shows at the next redraw.

#include <optional>
#include <string_view>

#include "kit/AppAppearance.h"
#include "base/EnumTable.h"

namespace nevo::workspace {

// An sRGB colour, components 0...1, with its opacity.
struct WorkspaceRgb {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;
    bool operator==(const WorkspaceRgb&) const = default;

    // An 8-bit-per-component colour given as 0xRRGGBB.
    static constexpr WorkspaceRgb hex(unsigned rgb, double opacity = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, opacity};
    }
    static constexpr WorkspaceRgb white(double opacity = 1) { return {1, 1, 1, opacity}; }
    static constexpr WorkspaceRgb black(double opacity = 1) { return {0, 0, 0, opacity}; }
    constexpr WorkspaceRgb withOpacity(double value) const { return {red, green, blue, value}; }
};

enum class WorkspaceAppearance { dark, light };

// A colour that resolves by appearance: the first value in the dark appearance, the second in
// every other.
struct WorkspaceColorPair {
    WorkspaceRgb dark;
    WorkspaceRgb light;
    bool operator==(const WorkspaceColorPair&) const = default;
    constexpr const WorkspaceRgb& resolve(WorkspaceAppearance appearance) const {
        return appearance == WorkspaceAppearance::dark ? dark : light;
    }
};

// Every named colour of the workspace palette, in table order.
enum class WorkspaceColor {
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

#define NEVO_WORKSPACE_COLOR(name) \
    { WorkspaceColor::name, #name }
NEVO_ENUM_TEXTS(WorkspaceColor, NEVO_WORKSPACE_COLOR(workspaceWindowBackground),
                NEVO_WORKSPACE_COLOR(workspaceHighlight), NEVO_WORKSPACE_COLOR(workspaceHoverWash),
                NEVO_WORKSPACE_COLOR(workspacePressedWash), NEVO_WORKSPACE_COLOR(workspaceTabEdge),
                NEVO_WORKSPACE_COLOR(workspaceShadow), NEVO_WORKSPACE_COLOR(workspaceDeepShadow),
                NEVO_WORKSPACE_COLOR(workspaceSidebarBackground),
                NEVO_WORKSPACE_COLOR(workspacePageBackground), NEVO_WORKSPACE_COLOR(workspacePaneBackground),
                NEVO_WORKSPACE_COLOR(workspaceSurfaceFill), NEVO_WORKSPACE_COLOR(workspaceControlFill),
                NEVO_WORKSPACE_COLOR(workspaceGroupedBackground), NEVO_WORKSPACE_COLOR(workspaceControlLine),
                NEVO_WORKSPACE_COLOR(workspaceDividerLine), NEVO_WORKSPACE_COLOR(workspaceText),
                NEVO_WORKSPACE_COLOR(workspaceSecondaryText), NEVO_WORKSPACE_COLOR(workspaceTertiaryText),
                NEVO_WORKSPACE_COLOR(workspaceMutedMark), NEVO_WORKSPACE_COLOR(workspaceChartLabel),
                NEVO_WORKSPACE_COLOR(workspaceHeadOutline), NEVO_WORKSPACE_COLOR(workspaceHeadFill),
                NEVO_WORKSPACE_COLOR(workspaceHeadShade), NEVO_WORKSPACE_COLOR(workspaceElectrodeDot),
                NEVO_WORKSPACE_COLOR(workspaceMapLabelGround), NEVO_WORKSPACE_COLOR(workspaceBadRed),
                NEVO_WORKSPACE_COLOR(workspaceSuggestedOrange), NEVO_WORKSPACE_COLOR(workspaceLabelPurple),
                NEVO_WORKSPACE_COLOR(workspaceLabelRed), NEVO_WORKSPACE_COLOR(workspaceLabelOrange),
                NEVO_WORKSPACE_COLOR(workspaceLabelGold), NEVO_WORKSPACE_COLOR(workspaceLabelBlue),
                NEVO_WORKSPACE_COLOR(workspaceBlueAccentText), NEVO_WORKSPACE_COLOR(workspaceChipLine),
                NEVO_WORKSPACE_COLOR(workspaceTickLine), NEVO_WORKSPACE_COLOR(workspaceBadFill),
                NEVO_WORKSPACE_COLOR(workspaceBadLine), NEVO_WORKSPACE_COLOR(workspaceBadText),
                NEVO_WORKSPACE_COLOR(workspaceBadMark), NEVO_WORKSPACE_COLOR(workspaceSwitchTrack),
                NEVO_WORKSPACE_COLOR(workspaceSoftFill), NEVO_WORKSPACE_COLOR(workspaceNeutralFill),
                NEVO_WORKSPACE_COLOR(workspaceWelcomeFill), NEVO_WORKSPACE_COLOR(workspaceGreenFill),
                NEVO_WORKSPACE_COLOR(workspaceGreenText), NEVO_WORKSPACE_COLOR(workspaceBlueText),
                NEVO_WORKSPACE_COLOR(workspaceOrangeFill), NEVO_WORKSPACE_COLOR(workspaceOrangeText),
                NEVO_WORKSPACE_COLOR(workspaceVividBlue), NEVO_WORKSPACE_COLOR(workspaceTimelineBackground),
                NEVO_WORKSPACE_COLOR(workspaceRulerWash), NEVO_WORKSPACE_COLOR(workspaceRulerRed),
                NEVO_WORKSPACE_COLOR(workspaceViewerNight), NEVO_WORKSPACE_COLOR(workspaceTableMark),
                NEVO_WORKSPACE_COLOR(workspaceBarBackground),
                NEVO_WORKSPACE_COLOR(workspaceRaisedBackground));
#undef NEVO_WORKSPACE_COLOR

// The short token names some screens use for the same colours ("line" is workspaceControlLine).
// They are names only: each resolves through the one table above.
enum class WorkspacePaletteToken {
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
NEVO_ENUM_TEXTS(
    WorkspacePaletteToken, {WorkspacePaletteToken::line, "line"}, {WorkspacePaletteToken::rowLine, "rowLine"},
    {WorkspacePaletteToken::panelGround, "panelGround"},
    {WorkspacePaletteToken::panelHeaderGround, "panelHeaderGround"},
    {WorkspacePaletteToken::cardGround, "cardGround"}, {WorkspacePaletteToken::keyGround, "keyGround"},
    {WorkspacePaletteToken::insetGround, "insetGround"}, {WorkspacePaletteToken::hoverGround, "hoverGround"},
    {WorkspacePaletteToken::toolbarGround, "toolbarGround"},
    {WorkspacePaletteToken::inspectorGround, "inspectorGround"},
    {WorkspacePaletteToken::rulerGround, "rulerGround"}, {WorkspacePaletteToken::text, "text"},
    {WorkspacePaletteToken::mutedText, "mutedText"}, {WorkspacePaletteToken::faintText, "faintText"},
    {WorkspacePaletteToken::scaleText, "scaleText"});

// The two values of a named colour.
const WorkspaceColorPair& paletteColor(WorkspaceColor name);
// The palette colour a token stands for.
WorkspaceColor tokenColor(WorkspacePaletteToken token);

// The platform colours the palette and the accents rest on (the values of the system this
// application's look follows).
namespace platform {
WorkspaceColorPair systemBackground();
// Text and symbol colours of the platform's hierarchical foreground styles.
WorkspaceColorPair primary();
WorkspaceColorPair secondary();
WorkspaceColorPair tertiary();
WorkspaceColorPair red();
WorkspaceColorPair orange();
WorkspaceColorPair yellow();
WorkspaceColorPair gray();
// The named system colour of an accent: blue, purple, pink, red, orange, yellow and green by
// name, graphite as gray; none for system and gold.
std::optional<WorkspaceColorPair> accentColor(app::AppAccent accent);
}  // namespace platform

// The application's gold: dark #E8C261, light #A17812.
WorkspaceColorPair appGold();

// Hue (0...1, a fraction of the full turn), saturation and brightness of an opaque colour.
struct WorkspaceHsb {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
};
// None when a component is not a finite number in 0...1.
std::optional<WorkspaceHsb> toHsb(const WorkspaceRgb& colour);
WorkspaceRgb fromHsb(const WorkspaceHsb& hsb, double opacity = 1);

// What the accent colours need of the platform besides the accent setting: its accent colour
// (the one the `system` accent shows, resolved for the appearance asked for) and whether that
// accent is yellow.
struct WorkspacePlatformAccent {
    WorkspaceRgb colour = WorkspaceRgb::hex(0x007AFF);
    bool isYellow = false;
};

// True when the accent in effect is yellow: the `yellow` accent, or `system` while the platform's
// accent is yellow.
bool accentIsYellow(app::AppAccent accent, const WorkspacePlatformAccent& platformAccent);

// The accent as a plain fill.
WorkspaceRgb accentFill(app::AppAccent accent, WorkspaceAppearance appearance,
                        const WorkspacePlatformAccent& platformAccent);
// The accent as text or symbols on a neutral ground: workspaceBlueAccentText for blue, else the
// fill's hue as a pale tint (dark) or a deep shade (light).
WorkspaceRgb accentText(app::AppAccent accent, WorkspaceAppearance appearance,
                        const WorkspacePlatformAccent& platformAccent);
// Text and symbols drawn on an accent fill.
WorkspaceRgb accentForeground(app::AppAccent accent, WorkspaceAppearance appearance,
                              const WorkspacePlatformAccent& platformAccent);

// The weight of emphasised text: the mean of semibold (600) and bold (700) on the 1...1000 scale.
inline constexpr int workspaceStrongWeight = 650;

}  // namespace nevo::workspace
