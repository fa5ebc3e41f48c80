import QtQuick
import Nevoscan.Kit

// A plain entry of a card: the text (muted when secondary) and an optional detail line; at
// least 33 points high, with a separator unless it is the last.
Item {
    id: row
    property string text: ""
    property var detail: undefined
    property bool isSecondary: false
    property bool isLast: false
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(column.implicitHeight + 14, 33)
    Accessible.role: Accessible.StaticText
    Accessible.name: detailText.visible ? text + ", " + detail : text

    Column {
        id: column
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24
        spacing: 1
        Text {
            width: parent.width
            text: row.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(13)
            color: row.isSecondary ? KitPalette.mutedText : KitPalette.text
        }
        Text {
            id: detailText
            visible: row.detail !== undefined && row.detail !== null && row.detail.length > 0
            width: parent.width
            text: visible ? row.detail : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
    }
    KitRowLine { visible: !row.isLast }
}
