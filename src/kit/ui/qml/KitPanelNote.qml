import QtQuick
import Nevoscan.Kit

// A short note of a panel. A neutral note without a keep reason draws nothing and hands its text
// ("title: text") up to the nearest information host; a caution note, or one that keeps a
// reason, draws a box tinted orange (caution) or with the accent (neutral) at 8 %.
Item {
    id: note
    property string systemImage: "info.circle"
    property var title: undefined
    property string text
    property string tone: "neutral"   // "neutral" or "caution"
    property var keeps: undefined       // a visible reason ("statement", "warning", ...) or undefined
    readonly property bool drawsBox: KitMetrics.panelNoteDrawsBox(tone, keeps)
    readonly property color tint: tone === "caution" ? KitPalette.platformOrange
                                                     : KitPalette.workspaceAccentFill

    implicitWidth: drawsBox ? 280 : 0
    implicitHeight: drawsBox ? Math.max(18, textColumn.implicitHeight) + 20 : 0
    visible: drawsBox

    KitInfoText {
        text: note.drawsBox ? "" : KitMetrics.foldedPanelNoteText(note.title, note.text)
    }

    Rectangle {
        objectName: "PanelNoteBox"
        anchors.fill: parent
        radius: 9
        color: KitPalette.withOpacity(note.tint, 0.08)
    }
    KitSymbol {
        x: 10 + (18 - 15) / 2
        y: 10 + 1
        name: note.systemImage
        size: 15
        weight: 1.92
        color: note.tint
    }
    Column {
        id: textColumn
        x: 10 + 18 + 9
        y: 10
        width: Math.max(0, note.width - x - 10)
        spacing: 2
        Text {
            visible: note.title !== undefined && note.title !== ""
            width: parent.width
            text: note.title !== undefined ? note.title : ""
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(13)
            font.weight: Font.DemiBold
            color: KitPalette.workspaceText
            wrapMode: Text.Wrap
        }
        Text {
            visible: note.text !== ""
            width: parent.width
            text: note.text
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.workspaceSecondaryText
            wrapMode: Text.Wrap
        }
    }
}
