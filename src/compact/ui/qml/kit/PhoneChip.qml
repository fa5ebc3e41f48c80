import QtQuick
import Nevoscan.Compact

// A chip the caller toggles: its face, dimmed to 0.75 while pressed, announced as selected while
// on. The tap area reaches 7 points above and below.
Item {
    id: chip
    property string title
    property string icon: ""
    property bool isOn: false
    property string identifier: ""
    signal clicked()

    objectName: identifier.length > 0 ? identifier : "PhoneChip-" + title
    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    opacity: PhoneMetrics.pressedOpacity("pressed", true, area.down)

    PhoneChipLabel {
        id: face
        anchors.fill: parent
        title: chip.title
        icon: chip.icon
        isOn: chip.isOn
    }
    PhoneButtonArea {
        id: area
        targetWidth: 44
        targetHeight: 30
        accessibleName: chip.title
        Accessible.selected: chip.isOn
        onActivated: chip.clicked()
    }
}
