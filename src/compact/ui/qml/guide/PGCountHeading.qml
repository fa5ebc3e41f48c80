import QtQuick
import Nevoscan.Compact

// A picture's list heading: a title (14 semibold), its count (14 medium, grey) and a trailing
// view at the end, 22 points in at the sides, 14 above and 8 below.
Item {
    id: heading
    property string title
    property string count
    default property alias trailing: slot.data

    width: parent ? parent.width : 402
    implicitHeight: Math.max(texts.height, slot.childrenRect.height) + 22
    height: implicitHeight

    Row {
        id: texts
        x: 22
        anchors.verticalCenter: slot.verticalCenter
        spacing: 8
        Text {
            text: heading.title
            font: PhoneMetrics.fontOf(14, "semibold")
            color: PhonePalette.primaryText
            textFormat: Text.PlainText
        }
        Text {
            text: heading.count
            font: PhoneMetrics.fontOf(14, "medium")
            color: PhonePalette.mutedText
            textFormat: Text.PlainText
        }
    }
    Item {
        id: slot
        anchors.right: parent.right
        anchors.rightMargin: 22
        y: 14 + (Math.max(texts.height, height) - height) / 2
        width: childrenRect.width
        height: childrenRect.height
    }
}
