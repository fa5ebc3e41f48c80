import QtQuick
import Nevoscan.Kit

// A row of a panel card: optional accent icon, the label with an optional detail line, and the
// trailing content at the far end.
Item {
    id: row
    property string label: ""
    property var systemImage: undefined   // symbol name or undefined
    property var detail: undefined        // string or undefined; present (even "") makes the row 43 high
    property bool isLast: false
    default property alias trailing: trailingSlot.data
    readonly property bool hasIcon: systemImage !== undefined && systemImage !== null
    readonly property bool hasDetail: detail !== undefined && detail !== null

    width: parent ? parent.width : implicitWidth
    implicitWidth: 22 + (hasIcon ? 30 : 0) + labels.implicitWidth + 10 + trailingSlot.implicitWidth
    implicitHeight: Math.max(labels.height + 12, hasDetail ? 43 : 33)

    KitSymbol {
        id: icon
        visible: row.hasIcon
        x: 11
        width: 20
        anchors.verticalCenter: parent.verticalCenter
        name: row.hasIcon ? row.systemImage : ""
        size: 13
        color: KitPalette.workspaceAccentTint
    }
    Column {
        id: labels
        x: row.hasIcon ? 11 + 20 + 10 : 11
        width: Math.max(row.width - x - 11 - (trailingSlot.width > 0 ? trailingSlot.width + 10 : 0), 0)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        Text {
            objectName: "WorkspacePanelRowLabel"
            width: parent.width
            text: row.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.text
        }
        Text {
            objectName: "WorkspacePanelRowDetail"
            visible: row.hasDetail && row.detail.length > 0
            width: parent.width
            text: visible ? row.detail : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
    }
    Row {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 11
        anchors.verticalCenter: parent.verticalCenter
    }
    KitRowLine { visible: !row.isLast }
}
