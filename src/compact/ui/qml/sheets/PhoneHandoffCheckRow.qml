import QtQuick
import Nevoscan.Compact

// One line of the handoff's checks: icon, text and an optional value; one accessible element.
Item {
    id: row
    property string icon
    property color colour: PhonePalette.secondaryText
    property string text
    property string value: ""

    implicitHeight: Math.max(22, label.implicitHeight) + 20
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: row.value.length > 0 ? row.text + ", " + row.value : row.text

    PhoneIcon {
        id: mark
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        name: row.icon
        size: 18
        color: row.colour
    }
    Text {
        id: label
        anchors.left: mark.right
        anchors.leftMargin: 10
        anchors.right: valueText.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: PhonePalette.primaryText
    }
    Text {
        id: valueText
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: row.value
        font.pixelSize: 15
        color: PhonePalette.secondaryText
    }
}
