import QtQuick
import Nevoscan.Kit
import QtQuick.Controls

// The note under the tab bar after a tab limit refused an opening. It shows the window model's
// notice and clears it with its close button; the window model clears it 7 s after it appeared
// unless a newer notice took its place.
Item {
    id: root

    // The notice's id ("" while there is none), its message, and the control style in effect.
    property string noticeId
    property string message
    property bool glass: false
    property var palette: KitPalette

    signal dismissRequested()

    readonly property bool shown: noticeId.length > 0
    implicitHeight: note.height + 10
    implicitWidth: note.width + 32

    Item {
        id: note
        objectName: "WorkspaceTabLimitNote"
        Accessible.role: Accessible.AlertMessage
        Accessible.name: "Tab limit reached"
        Accessible.description: root.message
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.shown ? 10 : -height - 4
        opacity: root.shown ? 1 : 0
        visible: opacity > 0
        width: row.width + 14 + 8
        height: row.height + 20
        Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

        // Shadow, ground and the orange edge.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: 12
            color: Qt.rgba(0, 0, 0, root.glass ? 0.07 : 0.08)
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: root.palette.workspaceControlFill
            border.width: 1
            border.color: Qt.rgba(1, 0.58, 0, 0.5)
        }

        Row {
            id: row
            x: 14
            y: 10
            spacing: 10
            KitSymbol {
                y: 1
                name: "exclamationmark.triangle.fill"
                size: 13
                color: "#FF9500"
            }
            Column {
                spacing: 2
                width: Math.min(330, Math.max(heading.implicitWidth, body.implicitWidth))
                Text {
                    id: heading
                    text: "Tab limit reached"
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: root.palette.workspaceText
                }
                Text {
                    id: body
                    objectName: "WorkspaceTabLimitMessage"
                    width: parent.width
                    text: root.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: root.palette.workspaceSecondaryText
                }
            }
            Item {
                objectName: "WorkspaceTabLimitClose"
                width: 20
                height: 20
                Accessible.role: Accessible.Button
                Accessible.name: "Close"
                Accessible.onPressAction: root.dismissRequested()
                ToolTip.visible: closeHover.hovered
                ToolTip.delay: 700
                ToolTip.text: "Close"
                KitSymbol {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 9
                    weight: 3
                    color: root.palette.workspaceSecondaryText
                }
                HoverHandler { id: closeHover }
                TapHandler { onTapped: root.dismissRequested() }
            }
        }
    }
}
