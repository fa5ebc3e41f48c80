import QtQuick
import Nevoscan.Compact

// A tappable row: the row it holds, with a pale highlight under it at once while pressed
// (the hairline colour at 0.6). The whole row takes taps.
Item {
    id: button
    property string identifier: ""
    property string accessibleName: ""
    default property alias content: holder.data
    readonly property bool down: area.down
    signal clicked()

    objectName: identifier
    width: parent ? parent.width : implicitWidth
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    opacity: enabled ? 1 : PhoneMetrics.disabledOpacity

    Rectangle {
        anchors.fill: parent
        color: PhonePalette.hairline
        opacity: area.down ? 0.6 : 0
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    PhoneButtonArea {
        id: area
        widens: false
        accessibleName: button.accessibleName
        onActivated: button.clicked()
    }
}
