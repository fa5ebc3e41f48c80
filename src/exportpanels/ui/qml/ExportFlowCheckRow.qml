import QtQuick
import Nevoscan.Kit

// One always-included item of a panel's card: a green checkmark before the text (cut with an
// ellipsis where the card is too narrow), 33 points high, with the row line under it unless
// `isLast`.
Item {
    id: row
    property string text: ""
    property bool isLast: false

    width: parent ? parent.width : 0
    height: 33
    Row {
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        spacing: 9
        KitSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            size: 12
            color: KitPalette.workspaceGreenText
        }
        Text {
            width: Math.min(implicitWidth, row.width - 11 - 9 - 12 - 11)
            elide: Text.ElideRight
            text: row.text
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.text
        }
    }
    KitRowLine { visible: !row.isLast }
}
