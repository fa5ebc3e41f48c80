import QtQuick
import Nevoscan.Compact

// The removal tick of a component: a 20-point box, red with a white check mark when ticked.
// Read as "Remove" and the component's name, "Ticked" or "Not ticked".
Item {
    id: tick
    property bool isOn: false
    property string name
    signal toggle()

    objectName: "ICARemove-" + name
    width: 20
    height: 20
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: tick.isOn ? PhonePalette.icaTickFill : "transparent"
        border.width: tick.isOn ? 0 : 1.5
        border.color: PhonePalette.icaTickFill2
    }
    PhoneIcon {
        visible: tick.isOn
        anchors.centerIn: parent
        width: 13; height: 13
        name: "checkmark"; size: 13; weight: "heavy"
        color: "white"
    }
    PhoneButtonArea {
        accessibleName: "Remove " + tick.name
        Accessible.description: tick.isOn ? "Ticked" : "Not ticked"
        Accessible.checked: tick.isOn
        onActivated: tick.toggle()
    }
}
