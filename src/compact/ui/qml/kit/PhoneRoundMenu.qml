import QtQuick
import Nevoscan.Compact

// A round button like PhoneRoundButton that opens a menu of the caller's entries (MenuItems,
// PhoneMenuChoice, PhoneMenuGroup, PhoneDeleteMenuItem ...) below it.
Item {
    id: button
    property string icon
    property string label
    property string style: "plain"
    property string identifier: ""
    default property alias entries: menu.contentData
    readonly property alias menu: menu

    objectName: identifier.length > 0 ? identifier : "PhoneRound-" + label
    implicitWidth: 38
    implicitHeight: 38
    opacity: PhoneMetrics.pressedOpacity("round", true, area.down)

    PhoneRoundButtonGround {
        anchors.fill: parent
        style: button.style
    }
    PhoneIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 19
        weight: button.style === "accent" ? "semibold" : "medium"
        color: button.style === "plain" ? PhonePalette.roundButtonInk
             : button.style === "accent" ? button.CompactEnvironment.onAccentColor : "white"
    }
    PhoneButtonArea {
        id: area
        accessibleName: button.label
        onActivated: menu.popup(button, 0, button.height + 4)
    }
    PhoneMenu { id: menu }
}
