import QtQuick
import Nevoscan.Workspace 1.0
import "qrc:/kit/ui/qml"
import QtQuick.Controls

// The keyboard shortcuts sheet: the window's commands with their keys.
Item {
    id: panel

    // [{title, keys}] in menu order.
    property var commands: []
    property var palette: WorkspacePalette

    signal closeRequested()

    objectName: "KeyboardShortcutsPanel"

    Text {
        id: heading
        x: 24
        y: 20
        text: "Keyboard Shortcuts"
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: panel.palette.workspaceText
    }
    Item {
        objectName: "KeyboardShortcutsClose"
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 16
        width: 24
        height: 24
        Accessible.role: Accessible.Button
        Accessible.name: "Close"
        Accessible.onPressAction: panel.closeRequested()
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(panel.palette.workspaceText.r, panel.palette.workspaceText.g, panel.palette.workspaceText.b, 0.07)
        }
        WorkspaceSymbol {
            anchors.centerIn: parent
            name: "xmark"
            size: 10
            weight: 3
            color: panel.palette.workspaceSecondaryText
        }
        TapHandler { onTapped: panel.closeRequested() }
    }
    ListView {
        anchors.fill: parent
        anchors.topMargin: 60
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 16
        clip: true
        model: panel.commands
        spacing: 0
        delegate: Item {
            required property var modelData
            width: ListView.view.width
            height: 34
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.title
                font.pixelSize: 13
                color: panel.palette.workspaceText
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: keys.implicitWidth + 14
                height: 22
                radius: 5
                color: panel.palette.workspaceSoftFill
                border.width: 1
                border.color: panel.palette.workspaceControlLine
                Text {
                    id: keys
                    anchors.centerIn: parent
                    text: modelData.keys
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: panel.palette.workspaceSecondaryText
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: panel.palette.workspaceDividerLine
            }
        }
    }
}
