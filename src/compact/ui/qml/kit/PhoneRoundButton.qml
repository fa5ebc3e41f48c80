import QtQuick
import Nevoscan.Compact

// A 38-point round button showing one symbol: "plain" (the control ground with a hairline ring),
// "accent" (filled with the accent) or "glass" (white on a translucent white ground). It takes
// taps over 44 x 44 points and dims to 0.7 while pressed.
Item {
    id: button
    property string icon
    property string label
    property string style: "plain"
    property string identifier: ""
    signal clicked()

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
        onActivated: button.clicked()
    }
}
