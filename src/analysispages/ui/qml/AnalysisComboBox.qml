import QtQuick
import QtQuick.Controls
import Nevoscan.Kit 1.0

// A menu of a module page in the workspace's colours, light or dark: the control and its list.
ComboBox {
    palette.button: KitPalette.workspaceControlFill
    palette.buttonText: KitPalette.workspaceText
    palette.window: KitPalette.cardGround
    palette.windowText: KitPalette.workspaceText
    palette.base: KitPalette.cardGround
    palette.text: KitPalette.workspaceText
    palette.light: KitPalette.workspaceControlFill
    palette.mid: KitPalette.workspaceControlLine
    palette.dark: KitPalette.workspaceControlLine
    palette.highlight: KitPalette.workspaceAccentFill
    palette.highlightedText: KitPalette.workspaceAccentForeground
}
