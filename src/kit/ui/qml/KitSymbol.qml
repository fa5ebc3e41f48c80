import QtQuick
import Nevoscan.Kit

// A symbol of the bundled set by its name ("house", "xmark.circle.fill", ...; an unknown name
// shows "questionmark"), drawn from its SVG file in `color` at `size` points. `weight` is the
// stroke width on the symbols' 24-unit grid: 2 reads as regular, 2.6 (`bold`) as bold.
Item {
    id: symbol

    property string name
    property real size: 13
    property color color: KitPalette.text
    property bool bold: false
    property real weight: bold ? 2.6 : 2

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        objectName: "WorkspaceSymbolImage"
        anchors.centerIn: parent
        width: symbol.size
        height: symbol.size
        visible: symbol.name.length > 0
        opacity: symbol.color.a
        // Rendered at twice the size, so that it stays sharp on dense screens.
        // Qt 6.4's qmllint refuses Qt.size() for a QSize property (the engine converts it).
        // qmllint disable type
        sourceSize: Qt.size(Math.max(1, Math.ceil(symbol.size * 2)), Math.max(1, Math.ceil(symbol.size * 2)))
        // qmllint enable type
        smooth: true
        mipmap: true
        source: symbol.name.length > 0 ? KitSymbols.source(symbol.name, symbol.color, symbol.weight) : ""
    }
}
