import QtQuick
import Nevoscan.Compact

// A chip that opens a menu of the caller's entries; it never shows the selected look.
Item {
    id: chip
    property string title
    property string icon: ""
    property string identifier: ""
    default property alias entries: menu.contentData
    readonly property alias menu: menu

    objectName: identifier.length > 0 ? identifier : "PhoneChip-" + title
    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    opacity: PhoneMetrics.pressedOpacity("pressed", true, area.down)

    PhoneChipLabel {
        id: face
        anchors.fill: parent
        title: chip.title
        icon: chip.icon
        isOn: false
    }
    PhoneButtonArea {
        id: area
        targetWidth: 44
        targetHeight: 30
        accessibleName: chip.title
        onActivated: menu.popup(chip, 0, chip.height + 4)
    }
    PhoneMenu { id: menu }
}
