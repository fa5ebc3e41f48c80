import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A row of an export panel's section: a wrapping label (and detail) on the left, a control on
// the right, at least 33 points high, with the row line under it unless `isLast`.
Item {
    id: row
    property string label: ""
    property var detail: undefined
    property bool isLast: false
    default property alias trailing: trailingSlot.data
    readonly property bool hasDetail: detail !== undefined && detail !== null && detail.length > 0

    implicitHeight: Math.max(33, layout.implicitHeight + 12)
    width: parent ? parent.width : implicitWidth

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 11
        anchors.rightMargin: 11
        spacing: 10
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true
            Text {
                text: row.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: KitPalette.workspaceText
                font.pointSize: KitMetrics.pointSize(13)
                Layout.fillWidth: true
            }
            Text {
                visible: row.hasDetail
                text: visible ? row.detail : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: KitPalette.platformSecondary
                font.pointSize: KitMetrics.pointSize(11.5)
                Layout.fillWidth: true
            }
        }
        Item { Layout.preferredWidth: 10 }
        Row { id: trailingSlot; spacing: 6 }
    }
    Rectangle {
        visible: !row.isLast
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: KitPalette.rowLine
    }
}
