import QtQuick
import QtQuick.Layouts
import Nevoscan.Workspace 1.0

// A note card above a list: an optional tertiary symbol and the text, never truncated.
WorkspacePanelCard {
    id: note
    property string text: ""
    property var systemImage: undefined
    padding: 12

    RowLayout {
        width: note.width - 24
        spacing: 8
        KitSymbol {
            objectName: "WorkspaceListNoteSymbol"
            visible: note.systemImage !== undefined && note.systemImage !== null
            name: visible ? note.systemImage : ""
            size: 13
            color: WorkspacePalette.platformTertiary
        }
        Text {
            objectName: "WorkspaceListNoteText"
            Layout.fillWidth: true
            text: note.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: WorkspacePalette.platformSecondary
        }
    }
}
