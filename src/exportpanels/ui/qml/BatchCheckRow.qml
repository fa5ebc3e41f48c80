import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A row stating a fact of the batch with its symbol in its tint; a rule below unless `isLast`.
Item {
    id: row
    property string text
    property string systemImage
    property color tint: KitPalette.platformSecondary
    property color textColor: KitPalette.text
    property bool isLast: false

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(33, line.implicitHeight + 12)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 11
        anchors.rightMargin: 11
        spacing: 9
        KitSymbol { name: row.systemImage; size: 12; color: row.tint }
        Text {
            text: row.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(13)
            color: row.textColor
            Layout.fillWidth: true
        }
    }
    KitRowLine { visible: !row.isLast }
}
