import QtQuick
import Nevoscan.Workspace 1.0

// A named symbol of the kit's list and column components ("chevron.right", "trash", ...): the
// kit's stroke drawing where WorkspaceSymbol has one, otherwise a glyph of the system font.
Item {
    id: symbol
    property string name: ""
    property real size: 13
    property bool bold: false
    property color color: WorkspacePalette.text

    readonly property var glyphs: ({
        "minus": "\u2212", "plus": "+", "xmark": "\u2715", "chevron.right": "\u203A",
        "chevron.left": "\u2039", "magnifyingglass": "\u2315", "xmark.circle.fill": "\u2716",
        "square.and.arrow.up": "\u21EA", "doc": "\u25A1", "folder": "\u25A3", "tray": "\u25AD",
        "waveform": "\u223F", "clock": "\u25F7", "plus.circle": "\u2295", "square.and.arrow.down": "\u21E9",
        "gearshape": "\u2699", "star": "\u2606", "electrodeHead": "\u25CE"
    })
    readonly property bool drawn: stroke.strokes.length > 0

    implicitWidth: drawn ? size : glyph.implicitWidth
    implicitHeight: drawn ? size : glyph.implicitHeight
    Accessible.ignored: true

    WorkspaceSymbol {
        id: stroke
        anchors.centerIn: parent
        visible: symbol.drawn
        name: symbol.name
        size: symbol.size
        color: symbol.color
        weight: symbol.bold ? 2.2 : 1.6
    }
    Text {
        id: glyph
        anchors.centerIn: parent
        visible: !symbol.drawn
        text: symbol.glyphs[symbol.name] !== undefined ? symbol.glyphs[symbol.name]
                                                       : (symbol.name.length > 0 ? "\u25CF" : "")
        textFormat: Text.PlainText
        font.pointSize: WorkspaceKitMetrics.pointSize(symbol.size)
        font.bold: symbol.bold
        color: symbol.color
    }
}
