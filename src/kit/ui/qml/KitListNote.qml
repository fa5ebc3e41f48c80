import QtQuick
import Nevoscan.Kit

// A note card above a list: an optional tertiary symbol and the text, never truncated.
KitPanelCard {
    id: note
    property string text: ""
    property var systemImage: undefined
    readonly property bool hasSymbol: systemImage !== undefined && systemImage !== null
    padding: 12

    Item {
        width: note.width - 24
        height: Math.max(noteText.implicitHeight, symbol.implicitHeight)
        KitSymbol {
            id: symbol
            objectName: "WorkspaceListNoteSymbol"
            visible: note.hasSymbol
            anchors.verticalCenter: parent.verticalCenter
            name: note.hasSymbol ? note.systemImage : ""
            size: 13
            color: KitPalette.platformTertiary
        }
        Text {
            id: noteText
            objectName: "WorkspaceListNoteText"
            x: note.hasSymbol ? symbol.implicitWidth + 8 : 0
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter
            text: note.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.platformSecondary
        }
    }
}
