import QtQuick
import Nevoscan.Workspace 1.0

// A named symbol of the kit's list and column components, drawn as a glyph of the system font
// until the bundled symbol images arrive. `name` is the symbol's name ("chevron.right", ...).
Text {
    id: symbol
    property string name: ""
    property real size: 13
    property bool bold: false

    readonly property var glyphs: ({
        "minus": "\u2212", "plus": "+", "xmark": "\u2715", "chevron.right": "\u203A",
        "chevron.left": "\u2039", "magnifyingglass": "\u2315", "xmark.circle.fill": "\u2716",
        "trash": "\u2327", "square.and.arrow.up": "\u21EA", "doc": "\u25A1", "folder": "\u25A3",
        "tray": "\u25AD", "info.circle": "\u2139", "waveform": "\u223F", "clock": "\u25F7",
        "exclamationmark.triangle": "\u26A0", "checkmark": "\u2713", "plus.circle": "\u2295",
        "square.and.arrow.down": "\u21E9", "gearshape": "\u2699", "star": "\u2606", "electrodeHead": "\u25CE"
    })

    text: glyphs[name] !== undefined ? glyphs[name] : (name.length > 0 ? "\u25CF" : "")
    textFormat: Text.PlainText
    font.pointSize: WorkspaceKitMetrics.pointSize(size)
    font.bold: bold
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
