import QtQuick
import Nevoscan.Compact

// A component's label as a chip in its own colours (eye, heart, muscle, lineNoise, oneChannel,
// brain).
Rectangle {
    id: chip
    property string label: "brain"
    property string title: "Brain"
    readonly property var tones: ({
        eye: ["#6D35B5", "#EFE8FB", "#C9A2FF", Qt.rgba(0xC9 / 255, 0xA2 / 255, 1, 0.2)],
        heart: ["#C22F2A", "#FDECEB", "#FF8E8E", Qt.rgba(1, 0x8E / 255, 0x8E / 255, 0.2)],
        muscle: ["#A8600D", "#FDF0DE", "#FFB340", Qt.rgba(1, 0xB3 / 255, 0x40 / 255, 0.2)],
        lineNoise: ["#0F7F91", "#E2F4F7", "#5AD6E8", Qt.rgba(0x5A / 255, 0xD6 / 255, 0xE8 / 255, 0.2)],
        oneChannel: ["#2C5FB8", "#EAF0FB", "#8DB4FF", Qt.rgba(0x8D / 255, 0xB4 / 255, 1, 0.2)],
        brain: ["#5B616D", "#EEF0F4", "#B4B9C1", "#3A3A3C"]
    })
    readonly property var tone: tones[label] || tones.brain

    implicitWidth: text.implicitWidth + 14
    implicitHeight: 19
    width: implicitWidth
    height: 19
    radius: 6
    color: PhonePalette.isDark ? tone[3] : tone[1]
    PhoneLineText {
        id: text
        anchors.centerIn: parent
        boxHeight: 15
        text: chip.title
        fontName: "icaLabelSemibold11_5"
        color: PhonePalette.isDark ? chip.tone[2] : chip.tone[0]
    }
}
