import QtQuick
import Nevoscan.Kit

// A warning or error kept visible: a symbol and the wrapping text at 11.5 pt, the platform's red
// for an error and workspaceOrangeText for a warning; spoken as "Warning: " or "Error: " and the
// text unless `spokenText` is given.
Item {
    id: line
    property string text
    property bool isError: false
    property var systemImage: undefined
    property var spokenText: undefined
    readonly property color tint: isError ? KitPalette.platformRed : KitPalette.workspaceOrangeText

    Accessible.role: Accessible.StaticText
    Accessible.name: KitMetrics.warningLineSpokenText(text, isError, spokenText)
    implicitWidth: symbol.width + 5 + label.implicitWidth
    implicitHeight: label.implicitHeight

    KitSymbol {
        id: symbol
        objectName: "WarningSymbol"
        property string symbolName: KitMetrics.warningLineSymbol(line.isError, line.systemImage)
        name: symbolName
        y: Math.max(0, label.baselineOffset - size * 0.85)
        size: 13
        weight: 2.04
        color: line.tint
    }
    Text {
        id: label
        x: symbol.width + 5
        width: Math.max(0, line.width - x)
        text: line.text
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11.5)
        color: line.tint
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
