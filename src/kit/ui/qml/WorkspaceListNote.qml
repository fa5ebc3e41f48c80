import QtQuick
import Nevoscan.Workspace 1.0

// A note card above a list: an optional tertiary symbol and the text, never truncated.
WorkspacePanelCard {
    id: note
    property string text: ""
    property var systemImage: undefined
    readonly property bool hasSymbol: systemImage !== undefined && systemImage !== null
    padding: 12

    Item {
        width: note.width - 24
        height: Math.max(noteText.implicitHeight, symbol.implicitHeight)
        WorkspaceSymbol {
            id: symbol
            objectName: "WorkspaceListNoteSymbol"
            visible: note.hasSymbol
            anchors.verticalCenter: parent.verticalCenter
            name: note.hasSymbol ? note.systemImage : ""
            size: 13
            color: WorkspacePalette.platformTertiary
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
            font.pointSize: WorkspaceKitMetrics.pointSize(13)
            color: WorkspacePalette.platformSecondary
        }
    }
}
