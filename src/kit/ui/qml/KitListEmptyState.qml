import QtQuick
import Nevoscan.Kit

// In place of an empty list or a missing result: a large tertiary symbol, the title, an optional
// detail of at most 380 points, and the caller's action; centred in all the space offered.
Item {
    id: empty
    property string title: ""
    property string systemImage: ""
    property var detail: undefined
    default property alias action: actionSlot.data
    readonly property bool hasDetail: detail !== undefined && detail !== null
    readonly property real textWidth: Math.max((width > 0 ? width : 428) - 48, 0)

    implicitWidth: 428
    implicitHeight: column.height + 48

    Column {
        id: column
        anchors.centerIn: parent
        width: empty.textWidth
        spacing: 10
        KitSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: empty.systemImage
            size: 30
            color: KitPalette.platformTertiary
        }
        Text {
            objectName: "WorkspaceEmptyStateTitle"
            width: parent.width
            text: empty.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pointSize: KitMetrics.pointSize(15)
            font.weight: Font.DemiBold
            color: KitPalette.text
        }
        Text {
            objectName: "WorkspaceEmptyStateDetail"
            visible: empty.hasDetail
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(380, parent.width)
            text: empty.hasDetail ? empty.detail : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
        Item {
            id: actionSlot
            visible: children.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: childrenRect.width
            height: childrenRect.height + 4
        }
    }
}
