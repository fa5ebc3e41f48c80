import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The kit's menu: the caller's entries on the popover ground, rounded, with a soft shadow. Its
// sections (PhoneMenuGroup) learn that they are in it, for their entries to close it.
Menu {
    id: menu
    function adoptSections() {
        for (let i = 0; i < menu.count; ++i) {
            const section = menu.itemAt(i)
            if (section && section.ownerMenu !== undefined) section.ownerMenu = menu
        }
    }
    onAboutToShow: adoptSections()
    padding: 6
    topPadding: 6
    bottomPadding: 6
    background: Rectangle {
        implicitWidth: 220
        radius: 14
        color: PhonePalette.popoverGround
        border.width: 0.5
        border.color: PhonePalette.controlStroke
        PhoneShadow {
            cornerRadius: 14
            radius: 10
            offsetY: 6
            color: PhonePalette.isDark ? Qt.rgba(0, 0, 0, 0.4) : Qt.rgba(17 / 255, 24 / 255, 39 / 255, 0.12)
        }
    }
    delegate: PhoneMenuChoice {}
}
