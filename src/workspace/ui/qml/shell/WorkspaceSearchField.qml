import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace
import QtQuick.Controls

// The single-line search box of the tab bar. It only edits its text; what it shows for its text
// and focus (prompt, clear button, height, edge) is the shell rules' search field look.
Item {
    id: root

    property alias text: field.text
    property string prompt
    // The control height of the place: the environment's, unless the place sets one.
    property var controlHeight: KitEnvironment.workspaceControlHeight
    property var palette: KitPalette
    readonly property bool isFocused: field.activeFocus
    readonly property var look: WorkspaceShellRules.searchFieldLook(field.text, isFocused, controlHeight)

    signal edited(string text)

    implicitHeight: look.height
    implicitWidth: 230

    Rectangle {
        objectName: "WorkspaceSearchFieldEdge"
        anchors.fill: parent
        radius: 7
        color: root.palette.workspaceControlFill
        border.width: root.look.edgeWidth
        border.color: root.look.edgeUsesAccent ? root.palette.workspaceAccentFill : root.palette.workspaceControlLine
    }
    Row {
        id: row
        x: 8
        spacing: 6
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 16
        KitSymbol {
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
                objectName: "WorkspaceSearchPrompt"
                anchors.fill: parent
                visible: root.look.showsPrompt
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
            visible: root.look.showsClearButton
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
            KitSymbol {
                anchors.centerIn: parent
                name: "xmark.circle.fill"
                size: 14
                color: root.palette.workspaceTertiaryText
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
