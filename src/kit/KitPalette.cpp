/*
 * Holds the workspace colours as compile-time tables and derives the accent colours from the
 * accent in effect. A token leads through tokenColor to a colour name, the name through
 * paletteColor to a dark and light pair, and resolve picks one of the two. Both tables are indexed
 * by enum value, which the static assertions check, so a new enum entry needs a row in the same
 * position. Accent text starts from accentFill, goes through toHsb and comes back through fromHsb
 * with its saturation and brightness changed. No mutable state is kept, so the functions can be
 * called in any order.
 */
#include "kit/KitPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nevo::kit {

namespace {

using C = KitColor;
using Rgb = KitRgb;

constexpr Rgb hex(unsigned rgb, double opacity = 1) {
    return Rgb::hex(rgb, opacity);
}
constexpr Rgb white(double opacity) {
    return Rgb::white(opacity);
}
constexpr Rgb black(double opacity) {
    return Rgb::black(opacity);
}

// The platform's system background: white in the light appearance and the desktop's dark window
// ground in the dark one.
constexpr KitColorPair systemBackgroundPair{hex(0x1E1E1E), hex(0xFFFFFF)};

// The name sits beside its pair for rowsInOrder to check; paletteColor finds a row by position and
// does not read it.
struct Row {
    KitColor name;
    KitColorPair pair;
};

// dark, light
constexpr std::array rows{
    Row{C::workspaceWindowBackground, systemBackgroundPair},
    Row{C::workspaceHighlight, {hex(0x2A2A2A), hex(0xECEEF2)}},
    Row{C::workspaceHoverWash, {white(0.025), black(0.035)}},
    Row{C::workspacePressedWash, {white(0.06), black(0.07)}},
    Row{C::workspaceTabEdge, {white(0.10), black(0.085)}},
    Row{C::workspaceShadow, {black(0.30), black(0.11)}},
    Row{C::workspaceDeepShadow, {black(0.40), black(0.15)}},
    Row{C::workspaceSidebarBackground, {hex(0x252525), hex(0xF3F4F7)}},
    Row{C::workspacePageBackground, {hex(0x242424), hex(0xFBFBFD)}},
    Row{C::workspacePaneBackground, {hex(0x242424), hex(0xFAFBFC)}},
    Row{C::workspaceSurfaceFill, {hex(0x2E2E2E), hex(0xFFFFFF)}},
    Row{C::workspaceControlFill, {hex(0x393939), hex(0xFFFFFF)}},
    Row{C::workspaceGroupedBackground, {hex(0x1E1E1E), hex(0xF4F5F8)}},
    Row{C::workspaceControlLine, {white(0.14), hex(0xDCDFE6)}},
    Row{C::workspaceDividerLine, {white(0.08), hex(0xECEEF2)}},
    Row{C::workspaceText, {hex(0xF2F3F5), hex(0x1C1D21)}},
    Row{C::workspaceSecondaryText, {hex(0xA9ADB8), hex(0x666B78)}},
    Row{C::workspaceTertiaryText, {hex(0x7B808C), hex(0x858A95)}},
    Row{C::workspaceMutedMark, {hex(0x8E94A0), hex(0x838A99)}},
    Row{C::workspaceChartLabel, {hex(0xA4AAB6), hex(0x6B7385)}},
    Row{C::workspaceHeadOutline, {hex(0x5E646F), hex(0xB9C0CD)}},
    Row{C::workspaceHeadFill, {hex(0x26272B), hex(0xFBFCFE)}},
    Row{C::workspaceHeadShade, {hex(0x303237), hex(0xF4F5F9)}},
    Row{C::workspaceElectrodeDot, {hex(0xA0A7B4), hex(0x8A93A5)}},
    Row{C::workspaceMapLabelGround, {hex(0x1C1C1E), hex(0xFFFFFF)}},
    Row{C::workspaceBadRed, {hex(0xFF6961), hex(0xE5534B)}},
    Row{C::workspaceSuggestedOrange, {hex(0xFFB340), hex(0xE8890C)}},
    Row{C::workspaceLabelPurple, {hex(0xC9A2FF), hex(0x7A3FC6)}},
    Row{C::workspaceLabelRed, {hex(0xFF8E8E), hex(0xC62F2F)}},
    Row{C::workspaceLabelOrange, {hex(0xFFB55C), hex(0xC26A0A)}},
    Row{C::workspaceLabelGold, {hex(0xE9CF6E), hex(0x9A7A14)}},
    Row{C::workspaceLabelBlue, {hex(0x8DB4FF), hex(0x2F64C8)}},
    Row{C::workspaceBlueAccentText, {hex(0xCFE0FF), hex(0x12325F)}},
    Row{C::workspaceChipLine, {white(0.14), hex(0xDFE2EA)}},
    Row{C::workspaceTickLine, {white(0.34), hex(0xC3C9D6)}},
    Row{C::workspaceBadFill, {hex(0xFF453A, 0.20), hex(0xFDECEB)}},
    Row{C::workspaceBadLine, {hex(0xFF453A, 0.50), hex(0xF3B6B1)}},
    Row{C::workspaceBadText, {hex(0xFFA39B), hex(0x9C2B23)}},
    Row{C::workspaceBadMark, {hex(0xFF5A50), hex(0xE5534B)}},
    Row{C::workspaceSwitchTrack, {white(0.22), hex(0xD9DDE6)}},
    Row{C::workspaceSoftFill, {white(0.05), hex(0xF6F7FA)}},
    Row{C::workspaceNeutralFill, {white(0.10), hex(0xEEF0F4)}},
    Row{C::workspaceWelcomeFill, {white(0.06), hex(0xF6F7F9)}},
    Row{C::workspaceGreenFill, {hex(0x34C759, 0.20), hex(0xE3F4EA)}},
    Row{C::workspaceGreenText, {hex(0x73D994), hex(0x177A44)}},
    Row{C::workspaceBlueText, {hex(0x8CB8FF), hex(0x1552C9)}},
    Row{C::workspaceOrangeFill, {hex(0xFF9F0A, 0.22), hex(0xFDF0DE)}},
    Row{C::workspaceOrangeText, {hex(0xFFBD6B), hex(0xA8600D)}},
    Row{C::workspaceVividBlue, {hex(0x6C9BFF), hex(0x1E5EFF)}},
    Row{C::workspaceTimelineBackground, {hex(0x232323), hex(0xF7F8FA)}},
    Row{C::workspaceRulerWash, {white(0.07), hex(0xE7E9EE)}},
    Row{C::workspaceRulerRed, {hex(0xFF6B6B, 0.60), hex(0xD93A3A, 0.55)}},
    Row{C::workspaceViewerNight, {hex(0x0E1524), hex(0x16233F)}},
    Row{C::workspaceTableMark, {white(0.24), hex(0xC3C8D3)}},
    Row{C::workspaceBarBackground, {hex(0x232323), hex(0xF4F5F9)}},
    Row{C::workspaceRaisedBackground, {hex(0x2A2A2A), hex(0xF7F8FB)}},
};

// The table lists every name once, in the enum's order, so a name indexes its row.
constexpr bool rowsInOrder() {
    const auto names = enums::allCases<KitColor>();
    // Equal sizes let one index serve both arrays, and they catch rows missing at the end, which
    // the loop alone would pass over.
    if (names.size() != rows.size()) return false;
    // The name must match the enum's list, and its numeric value must be the index itself, because
    // paletteColor casts the one to the other. workspaceHighlight has the value 1 and so must be
    // the second row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name != names[i] || static_cast<std::size_t>(rows[i].name) != i) return false;
    return true;
}
static_assert(rowsInOrder(), "one palette row per colour name, in order");

using T = KitPaletteToken;
// Maps to a palette name instead of a pair, so a changed palette row shows under its tokens too.
struct TokenRow {
    KitPaletteToken token;
    KitColor colour;
};
constexpr std::array tokens{
    TokenRow{T::line, C::workspaceControlLine},
    TokenRow{T::rowLine, C::workspaceDividerLine},
    TokenRow{T::panelGround, C::workspaceBarBackground},
    TokenRow{T::panelHeaderGround, C::workspaceRaisedBackground},
    TokenRow{T::cardGround, C::workspaceSurfaceFill},
    TokenRow{T::keyGround, C::workspaceControlFill},
    TokenRow{T::insetGround, C::workspaceHighlight},
    TokenRow{T::hoverGround, C::workspaceSoftFill},
    TokenRow{T::toolbarGround, C::workspacePaneBackground},
    TokenRow{T::inspectorGround, C::workspacePageBackground},
    TokenRow{T::rulerGround, C::workspaceTimelineBackground},
    TokenRow{T::text, C::workspaceText},
    TokenRow{T::mutedText, C::workspaceSecondaryText},
    TokenRow{T::faintText, C::workspaceTertiaryText},
    TokenRow{T::scaleText, C::workspaceMutedMark},
};
// Guards the cast in tokenColor the way rowsInOrder guards the one in paletteColor: a token added
// or moved without its row stops the build.
constexpr bool tokensInOrder() {
    const auto names = enums::allCases<KitPaletteToken>();
    if (names.size() != tokens.size()) return false;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].token != names[i] || static_cast<std::size_t>(tokens[i].token) != i) return false;
    return true;
}
static_assert(tokensInOrder(), "one row per palette token, in order");

// Both ends count as valid, so pure black and pure white pass. NaN and the infinities fail, which
// keeps them out of the hue arithmetic in toHsb.
bool unitComponent(double value) {
    return std::isfinite(value) && value >= 0 && value <= 1;
}

}  // namespace

// The reference points into the static table and stays valid for the whole run. A value outside
// the enum makes at throw std::out_of_range.
const KitColorPair& paletteColor(KitColor name) {
    return rows.at(static_cast<std::size_t>(name)).pair;
}

KitColor tokenColor(KitPaletteToken token) {
    return tokens.at(static_cast<std::size_t>(token)).colour;
}

namespace platform {
// Shares its pair with the workspaceWindowBackground row, so a change to the constant moves both.
KitColorPair systemBackground() {
    return systemBackgroundPair;
}
KitColorPair primary() {
    return {white(1), black(1)};
}
KitColorPair secondary() {
    // At 0.6 opacity the drawn colour depends on the ground beneath it; tertiary uses the same two
    // bases at 0.3.
    return {Rgb::hex(0xEBEBF5, 0.6), Rgb::hex(0x3C3C43, 0.6)};
}
KitColorPair tertiary() {
    return {Rgb::hex(0xEBEBF5, 0.3), Rgb::hex(0x3C3C43, 0.3)};
}
KitColorPair red() {
    return {hex(0xFF453A), hex(0xFF3B30)};
}
KitColorPair orange() {
    return {hex(0xFF9F0A), hex(0xFF9500)};
}
KitColorPair yellow() {
    return {hex(0xFFD60A), hex(0xFFCC00)};
}
KitColorPair gray() {
    return {hex(0x8E8E93), hex(0x8E8E93)};
}

// The empty result for system and gold tells the caller to find the colour elsewhere, as
// accentFill does before it calls here.
std::optional<KitColorPair> accentColor(app::AppAccent accent) {
    using app::AppAccent;
    switch (accent) {
        case AppAccent::blue:
            return KitColorPair{hex(0x0A84FF), hex(0x007AFF)};
        case AppAccent::purple:
            return KitColorPair{hex(0xBF5AF2), hex(0xAF52DE)};
        case AppAccent::pink:
            return KitColorPair{hex(0xFF375F), hex(0xFF2D55)};
        case AppAccent::red:
            return red();
        case AppAccent::orange:
            return orange();
        case AppAccent::yellow:
            return yellow();
        case AppAccent::green:
            return KitColorPair{hex(0x30D158), hex(0x34C759)};
        case AppAccent::graphite:
            return gray();
        case AppAccent::system:
        case AppAccent::gold:
            return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace platform

KitColorPair appGold() {
    return {hex(0xE8C261), hex(0xA17812)};
}

// Opacity is not carried into the result, so a caller that needs it must pass it to fromHsb
// itself.
std::optional<KitHsb> toHsb(const KitRgb& colour) {
    if (!unitComponent(colour.red) || !unitComponent(colour.green) || !unitComponent(colour.blue))
        return std::nullopt;
    const double maximum = std::max({colour.red, colour.green, colour.blue});
    const double minimum = std::min({colour.red, colour.green, colour.blue});
    const double range = maximum - minimum;
    KitHsb out;
    out.brightness = maximum;
    // Black has a maximum of 0; the test avoids dividing by it and gives saturation 0.
    out.saturation = maximum > 0 ? range / maximum : 0;
    // A grey has no spread between its components, so its hue stays 0 and the divisions by range
    // are skipped.
    if (range > 0) {
        double sixths;
        // Hue is counted in sixths of a turn from the largest component: red at 0, green at 2,
        // blue at 4, moved by at most 1 either way. For 0x007AFF blue is largest, so 4 + (0 -
        // 0.478) / 1 = 3.522 sixths, a hue of 0.587.
        if (maximum == colour.red)
            sixths = (colour.green - colour.blue) / range;
        else if (maximum == colour.green)
            sixths = 2 + (colour.blue - colour.red) / range;
        else
            sixths = 4 + (colour.red - colour.green) / range;
        out.hue = sixths / 6;
        // Only the red branch can go below 0, when blue exceeds green. 0xFF375F gives (55 - 95) /
        // 200 = -0.2 sixths, a hue of -0.033, which wraps to 0.967.
        if (out.hue < 0) out.hue += 1;
    }
    return out;
}

// Undoes toHsb up to rounding. Saturation and brightness are not clamped here, so the caller must
// keep them in 0...1.
KitRgb fromHsb(const KitHsb& hsb, double opacity) {
    const double v = hsb.brightness;
    const double s = hsb.saturation;
    // fmod drops whole turns but keeps the sign: a hue of -0.25 becomes -1.5 and then 4.5. A hue
    // of exactly 1 lands on 0, the same red.
    double h = std::fmod(hsb.hue, 1.0) * 6;
    if (h < 0) h += 6;
    // Adding 6 to a tiny negative h can round to exactly 6; the remainder sends that to sector 0.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const double f = h - std::floor(h);
    // Across a sector one component stays at v, one at p, and the third falls as q or rises as t.
    // With v = 1, s = 0.5 and f = 0.25, p is 0.5, q is 0.875 and t is 0.625.
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, opacity};
        case 1:
            return {q, v, p, opacity};
        case 2:
            return {p, v, t, opacity};
        case 3:
            return {p, q, v, opacity};
        case 4:
            return {t, p, v, opacity};
        default:
            return {v, p, q, opacity};
    }
}

// The platform's yellow counts only under the system accent; with another accent chosen the flag
// has no effect.
bool accentIsYellow(app::AppAccent accent, const KitPlatformAccent& platformAccent) {
    return accent == app::AppAccent::yellow || (accent == app::AppAccent::system && platformAccent.isYellow);
}

KitRgb accentFill(app::AppAccent accent, KitAppearance appearance, const KitPlatformAccent& platformAccent) {
    // The appearance argument is not applied here, so the caller must supply a platform colour
    // already resolved for it.
    if (accent == app::AppAccent::system) return platformAccent.colour;
    if (accent == app::AppAccent::gold) return appGold().resolve(appearance);
    // Blue stands in for an accent without a pair. resolve refers into a temporary pair, so the
    // colour has to be returned by value.
    return platform::accentColor(accent)
        .value_or(platform::accentColor(app::AppAccent::blue).value())
        .resolve(appearance);
}

KitRgb accentText(app::AppAccent accent, KitAppearance appearance, const KitPlatformAccent& platformAccent) {
    // Applies to the blue setting alone; a blue platform accent under system takes the derived
    // path below.
    if (accent == app::AppAccent::blue) return paletteColor(C::workspaceBlueAccentText).resolve(appearance);
    const bool dark = appearance == KitAppearance::dark;
    const auto hsb = toHsb(accentFill(accent, appearance, platformAccent));
    // Reached when the fill has a component outside 0...1, which a platform colour may have. The
    // two values are those of workspaceText.
    if (!hsb) return dark ? hex(0xF2F3F5) : hex(0x1C1D21);
    if (dark) return fromHsb({hsb->hue, hsb->saturation * 0.3, 1.0});
    // The cap at 0.42 darkens bright accents and leaves darker ones as they are. Light red
    // 0xFF3B30 goes from saturation 0.81 and brightness 1 to 0.73 and 0.42.
    return fromHsb({hsb->hue, std::min(hsb->saturation * 0.9, 1.0), std::min(hsb->brightness, 0.42)});
}

KitRgb accentForeground(app::AppAccent accent, KitAppearance appearance,
                        const KitPlatformAccent& platformAccent) {
    // Gold's dark-appearance fill is the brighter 0xE8C261 and takes near-black text; its
    // light-appearance fill 0xA17812 takes white.
    if (accent == app::AppAccent::gold)
        return appearance == KitAppearance::dark ? hex(0x1C1C1E) : Rgb::white();
    if (accentIsYellow(accent, platformAccent)) return black(0.85);
    return Rgb::white();
}

}  // namespace nevo::kit
