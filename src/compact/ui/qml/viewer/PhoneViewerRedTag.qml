pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The red line's small time tag; a long time widens it.
Rectangle {
    id: tag
    property string time
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    width: label.implicitWidth + 12
    height: label.implicitHeight + 2
    radius: 5
    color: colours.red
    Accessible.ignored: true
    Text {
        id: label
        anchors.centerIn: parent
        text: tag.time
        font: PhoneMetrics.fontOf(10.5, "bold")
        color: "white"
    }
}
