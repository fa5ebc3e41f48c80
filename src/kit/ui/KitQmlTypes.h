#pragma once

// The workspace kit's C++ types for QML. After registerKitTypes() (the app's central registration
// calls it; tests call it before loading QML):
//
//     import Nevoscan.Kit 1.0                // the C++ types below
//     import "qrc:/kit/ui/qml"     // the kit's QML controls (KitButton, ...)
//
// Palette — singleton `KitPalette`, every colour a property resolved for the appearance
// and accent in effect, updated when either changes:
//     color: KitPalette.workspaceText                  // any name of the palette table
//     color: KitPalette.line                           // the short tokens (line, rowLine,
//                                                      // cardGround, keyGround, text, ...)
//     color: KitPalette.workspaceAccentFill            // also workspaceAccentTint (same)
//     color: KitPalette.workspaceAccentColor           // accent as text
//     color: KitPalette.workspaceAccentForeground      // text on an accent fill
//     appGold, platformPrimary, platformSecondary, platformTertiary, platformRed, platformOrange
//     KitPalette.withOpacity(c, 0.11)                  // c at 11 % of its opacity
//     KitPalette.isDark, .appearance ("system"/"light"/"dark", writable), .accent (case
//     name, writable), .systemAccent, .systemAccentIsYellow, .accentIsYellow, .strongWeight (650)
//
// Control environment — attached `KitEnvironment`, inherited from the nearest ancestor
// item that sets a value:
//     KitEnvironment.workspaceControlHeight   (var: number or undefined = absent)
//     KitEnvironment.controlHeight            (read only: the height, 28 when absent)
//     KitEnvironment.workspaceControlsAreCompact / workspaceIsInPanel /
//         workspaceSegmentsAreTight / usesWorkspacePanels   (bool, default false)
//     KitEnvironment.workspaceColumnMargin    (real, default 16)
//     KitEnvironment.compactControls: true    (height 24, compact)
//     KitEnvironment.regularControls: true    (height absent, not compact)
// A control reads its own attached values (`KitEnvironment.controlHeight` inside it).
//
// Symbols — singleton `KitSymbols`: the bundled SVG symbol set by name; the component
// `KitSymbol { name: "house"; size: 13; color: ...; weight: 2 }` (qml/kit) shows one.
//
// Kit metrics — singleton `KitMetrics`: the control chrome, sheet sizes, channel grid
// and number formatting maths for the QML controls.

inline constexpr const char* kitQmlUri = "Nevoscan.Kit";

void registerKitTypes();
