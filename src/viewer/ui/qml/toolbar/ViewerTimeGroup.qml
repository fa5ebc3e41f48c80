import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Kit
import Nevoscan.Viewer

// The paging segments and the time button with its go-to popover.
Row {
    id: group
    property ViewerCommands commands: null
    property ViewerModel viewer
    property bool measuring: false
    spacing: 6

    ViewerSegmentRow {
        id: paging
        anchors.verticalCenter: parent.verticalCenter
        commands: group.commands
        entries: group.commands ? group.commands.pagingSegments : []

        Menu {
            id: speedMenu
            objectName: "ViewerAutoPageSpeedMenu"
            title: "Each page stays for"
            MenuItem { text: "Each page stays for"; enabled: false }
            Repeater {
                // By count: the entries change in place, so an open menu keeps its items and order.
                model: group.commands ? group.commands.pagingSpeedItems.length : 0
                MenuItem {
                    required property int index
                    readonly property var modelData: group.commands ? (group.commands.pagingSpeedItems[index] || ({})) : ({})
                    text: modelData.title.replace(" a page", "")
                    checkable: true
                    checked: modelData.isChecked === true
                    // A click toggles the item; the check follows the viewer's state again.
                    onToggled: checked = Qt.binding(() => modelData.isChecked === true)
                    onTriggered: group.commands.run("setAutoPageSeconds", modelData.value)
                }
            }
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: if (!group.measuring) speedMenu.popup()
        }
    }

    Item {
        id: timeButton
        objectName: "ViewerCurrentTime"
        implicitWidth: timeText.implicitWidth + 12
        implicitHeight: 28
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Button
        Accessible.name: "Window start"
        Accessible.description: "Opens Go To"
        Accessible.onPressAction: open()
        function open() { if (group.viewer) group.viewer.showGoTo = true }

        Text {
            id: timeText
            anchors.centerIn: parent
            text: group.commands ? group.commands.clockText : ""
            textFormat: Text.PlainText
            font.family: "DejaVu Sans Mono"
            font.pointSize: KitMetrics.pointSize(13)
            font.weight: Font.DemiBold
            color: KitPalette.isDark ? "#F2F3F5" : "#1C1D21"
        }
        PointerHighlight { cornerRadius: 7 }
        TapHandler { onTapped: timeButton.open() }
        HoverHandler { id: timeHover }
        KitToolTip { text: ViewerKeys.help("Go to Time or Annotation", "Ctrl+J"); shown: timeHover.hovered }

        Popup {
            id: goToPopup
            objectName: "ViewerGoToPopover"
            y: timeButton.height + 4
            padding: 0
            modal: false
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            visible: !group.measuring && group.viewer ? group.viewer.showGoTo === true : false
            onOpened: panel.opened()
            onClosed: if (group.viewer && group.viewer.showGoTo) group.viewer.showGoTo = false
            background: Rectangle {
                radius: 10
                color: KitPalette.workspaceSurfaceFill
                border.width: 1
                border.color: KitPalette.workspaceControlLine
            }
            contentItem: ViewerGoToPanel {
                id: panel
                width: implicitWidth
                goTo: group.viewer ? group.viewer.goTo : null
            }
        }
    }
}
