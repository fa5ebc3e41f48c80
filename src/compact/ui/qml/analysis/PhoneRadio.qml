pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A round selection mark 20 points across: a 6-point accent ring when on, a thin grey ring off.
Rectangle {
    property bool isOn: false
    width: 20
    height: 20
    radius: 10
    color: "transparent"
    border.width: isOn ? 6 : 1.5
    border.color: isOn ? CompactEnvironment.accentColor : PhonePalette.radioTone
    Accessible.ignored: true
}
