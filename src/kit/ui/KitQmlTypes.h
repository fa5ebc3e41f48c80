#pragma once

// The workspace kit's C++ types for QML. After registerKitTypes() (the app's central registration
// calls it; tests call it before loading QML):
//
//     import Nevoscan.Workspace 1.0          // the C++ types below
//     import "qrc:/kit/ui/qml"     // the kit's QML controls (WorkspaceButton, ...)
//
// Palette — singleton `WorkspacePalette`, every colour a property resolved for the appearance
// and accent in effect, updated when either changes:
//     color: WorkspacePalette.workspaceText                  // any name of the palette table
//     color: WorkspacePalette.line                           // the short tokens (line, rowLine,
//                                                            // cardGround, keyGround, text, ...)
//     color: WorkspacePalette.workspaceAccentFill            // also workspaceAccentTint (same)
//     color: WorkspacePalette.workspaceAccentColor           // accent as text
//     color: WorkspacePalette.workspaceAccentForeground      // text on an accent fill
//     appGold, platformPrimary, platformSecondary, platformTertiary, platformRed, platformOrange
//     WorkspacePalette.withOpacity(c, 0.11)                  // c at 11 % of its opacity
//     WorkspacePalette.isDark, .appearance ("system"/"light"/"dark", writable), .accent (case
//     name, writable), .systemAccent, .systemAccentIsYellow, .accentIsYellow, .strongWeight (650)
//
// Control environment — attached `WorkspaceEnvironment`, inherited from the nearest ancestor
// item that sets a value:
//     WorkspaceEnvironment.workspaceControlHeight   (var: number or undefined = absent)
//     WorkspaceEnvironment.controlHeight            (read only: the height, 28 when absent)
//     WorkspaceEnvironment.workspaceControlsAreCompact / workspaceIsInPanel /
//         workspaceSegmentsAreTight / usesWorkspacePanels   (bool, default false)
//     WorkspaceEnvironment.workspaceColumnMargin    (real, default 16)
//     WorkspaceEnvironment.compactControls: true    (height 24, compact)
//     WorkspaceEnvironment.regularControls: true    (height absent, not compact)
// A control reads its own attached values (`WorkspaceEnvironment.controlHeight` inside it).
//
// Symbols — singleton `WorkspaceSymbols`: the bundled SVG symbol set by name; the component
// `WorkspaceSymbol { name: "house"; size: 13; color: ...; weight: 2 }` (qml/kit) shows one.
//
// Kit metrics — singleton `WorkspaceKitMetrics`: the control chrome, sheet sizes, channel grid
// and number formatting maths for the QML controls.

inline constexpr const char* workspaceQmlUri = "Nevoscan.Workspace";

void registerKitTypes();
