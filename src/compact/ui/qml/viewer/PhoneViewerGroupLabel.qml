pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A group's small heading inside a compact viewer panel, with room for a trailing control.
Item {
    id: label
    property string title
    property real topSpace: 9
    property real bottomSpace: 5
    default property alias trailing: trailingHolder.data
    readonly property PhoneViewerColours colours: PhoneViewerColours {}

    width: parent ? parent.width : 330
    implicitHeight: topSpace + Math.max(16, trailingHolder.childrenRect.height) + bottomSpace
    Text {
        x: 16
        y: label.topSpace
        width: parent.width - 32 - trailingHolder.childrenRect.width
        text: label.title
        font.family: PhoneMetrics.fontOf(12, "semibold").family
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.letterSpacing: 0.24
        color: label.colours.groupLabel
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: label.title
    }
    Item {
        id: trailingHolder
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: label.topSpace
        width: childrenRect.width
        height: childrenRect.height
    }
}
