import QtQuick
import Nevoscan.Workspace 1.0
import QtQuick.Controls

// The single-line search box of the tab bar. It only edits its text.
Item {
    id: root

    property alias text: field.text
    property string prompt
    property real controlHeight: 28
    property var palette: WorkspacePalette
    readonly property bool isFocused: field.activeFocus

    signal edited(string text)

    implicitHeight: controlHeight
    implicitWidth: 230

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: root.palette.workspaceControlFill
        border.width: root.isFocused ? 1.5 : 1
        border.color: root.isFocused ? root.palette.workspaceAccentFill : root.palette.workspaceControlLine
    }
    Row {
        id: row
        x: 8
        spacing: 6
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 16
        ShellSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "magnifyingglass"
            size: 13
            color: root.palette.workspaceSecondaryText
        }
        TextInput {
            id: field
            objectName: "WorkspaceSearchField"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 13 - 6 - (clear.visible ? clear.width + 6 : 0)
            clip: true
            font.pixelSize: 13
            color: root.palette.workspaceText
            selectionColor: root.palette.workspaceAccentFill
            selectedTextColor: root.palette.workspaceAccentForeground
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            Accessible.role: Accessible.EditableText
            Accessible.name: root.prompt
            onTextEdited: root.edited(text)
            Text {
                anchors.fill: parent
                visible: field.text.length === 0
                text: root.prompt
                font: field.font
                color: root.palette.workspaceTertiaryText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
        Item {
            id: clear
            objectName: "WorkspaceSearchClear"
            visible: field.text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            Accessible.role: Accessible.Button
            Accessible.name: "Clear search"
            Accessible.onPressAction: clear.clearText()
            ToolTip.visible: clearHover.hovered
            ToolTip.delay: 700
            ToolTip.text: "Clear Search"
            function clearText() {
                field.text = ""
                root.edited("")
            }
            ShellSymbol {
                anchors.centerIn: parent
                name: "xmark.circle.fill"
                size: 14
                color: root.palette.workspaceTertiaryText
                innerColor: root.palette.workspaceControlFill
            }
            HoverHandler { id: clearHover; cursorShape: Qt.ArrowCursor }
            TapHandler { onTapped: clear.clearText() }
        }
    }
    TapHandler {
        onTapped: field.forceActiveFocus()
        enabled: !field.activeFocus
    }
}
