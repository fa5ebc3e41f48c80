pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The red line of the recording preview: a bar 1.5 points wide and 96 tall with a soft red glow,
// and over its top the place as a clock text on a red label. The item is 42 points wide; its
// owner places it 21 points left and 15 points up of the point the bar stands on.
Item {
    id: line
    property string time

    width: 42
    height: 15 + 96
    Accessible.ignored: true

    Rectangle {
        x: 21 - 3.5
        y: 15 - 2
        width: 7
        height: 100
        radius: 3.5
        color: Qt.rgba(1, 90 / 255, 79 / 255, 0.18)
    }
    Rectangle {
        x: 21 - 0.75
        y: 15
        width: 1.5
        height: 96
        color: PhonePalette.recordingRedLineTone
    }
    Rectangle {
        objectName: "RecordingRedLineLabel"
        y: 0
        width: 42
        height: 15
        radius: 5
        color: PhonePalette.recordingRedLineTone
        Text {
            anchors.centerIn: parent
            text: line.time
            color: "white"
            font: PhoneMetrics.font("recordingRedLineBold10_5")
            textFormat: Text.PlainText
        }
    }
}
