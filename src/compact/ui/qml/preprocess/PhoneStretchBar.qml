pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Where the bad stretches lie on the recording: a 6-point track as wide as the space and one red
// mark per stretch, 10 points high and at least 4 points wide, later ones over earlier ones.
// `stretches`: [{start, duration}] in seconds from the recording's start; `duration`: the
// recording's length (1 s or less counts as 1 s). Read as "Bad stretches on the recording".
Item {
    id: bar
    property var stretches: []
    property real duration: 0

    readonly property var marks: PhonePreprocessViews.stretchMarks(stretches, duration, width)

    objectName: "PhoneStretchBar"
    width: parent ? parent.width : 300
    implicitHeight: 6
    height: 6
    Accessible.role: Accessible.Indicator
    Accessible.name: "Bad stretches on the recording"
    Accessible.description: PhonePreprocessViews.stretchCountText(stretches ? stretches.length : 0)

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: PhonePalette.stretchBarFill
    }
    Repeater {
        model: bar.marks
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "PhoneStretchMark-" + index
            x: modelData.x
            y: -2
            width: modelData.width
            height: 10
            radius: 2
            color: PhonePalette.badChannelRed
        }
    }
}
