import QtQuick
import Nevoscan.Compact

// A thin progress bar: the known fraction (held to 0...1; a non-number is 0) in the accent over
// a 5-point track, or without one a quarter-wide segment sweeping across every 1.2 s. Read as
// "Progress" with "N percent" or "In progress".
Item {
    id: bar
    property var fraction: undefined
    readonly property bool known: fraction !== undefined && fraction !== null
    readonly property real shown: known ? PhoneRules.progressFraction(Number(fraction)) : 0

    width: parent ? parent.width : 100
    implicitHeight: 5
    clip: true
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Progress"
    Accessible.description: PhoneRules.progressValueText(known ? Number(fraction) : undefined)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: PhonePalette.progressTrack
    }
    Rectangle {
        objectName: "PhoneProgressFill"
        visible: bar.known
        width: bar.shown * bar.width
        height: bar.height
        radius: height / 2
        color: bar.CompactEnvironment.accentColor
    }
    Rectangle {
        id: sweep
        objectName: "PhoneProgressSweep"
        visible: !bar.known
        width: 0.25 * bar.width
        height: bar.height
        radius: height / 2
        color: bar.CompactEnvironment.accentColor
        NumberAnimation on x {
            running: sweep.visible
            from: -0.25 * bar.width
            to: bar.width
            duration: 1200
            loops: Animation.Infinite
        }
    }
}
