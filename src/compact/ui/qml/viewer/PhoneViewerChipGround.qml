pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The capsule under the viewer's floating chips and bars: chip ground over a hairline, with a
// shadow below.
Item {
    id: ground
    property color shadow: colours.chipShadow
    property real shadowOffset: 8
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    PhoneShadow {
        anchors.fill: parent
        cornerRadius: height / 2
        radius: 8
        offsetY: ground.shadowOffset
        color: ground.shadow
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: height / 2
        color: ground.colours.hairline
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: ground.colours.chipGround
    }
}
