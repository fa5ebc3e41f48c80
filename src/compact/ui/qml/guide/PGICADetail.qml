pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of one ICA component up close with sample data: its head and share, the Remove
// switch, the reasons it is suggested and the first 10 s of its time course.
Column {
    id: picture
    readonly property var marks: ["map", "remove", "reasons", "timeCourse"]
    readonly property var eye: [Qt.rgba(0.96, 0.92, 0.92, 1), Qt.rgba(0.60, 0.70, 0.95, 1), Qt.rgba(0.86, 0.25, 0.22, 1)]
    readonly property var reasons: [
        ["Signal on the forehead (Fp, AF)", "67%", "over 45%"],
        ["Signal beside the eyes (F7, F8)", "2%", "under 35%"],
        ["Power below 4 Hz", "67%", "over 50%"],
        ["Spectral slope, 7 to 45 Hz", "-1.69", "under -0.5"],
        ["Correlation with the ECG channel", "0.02", "under 0.6"]
    ]
    width: parent ? parent.width : 402
    spacing: 0

    PGCard {
        Item {
            width: parent.width
            height: Math.max(110, facts.implicitHeight) + 28
            PGHead {
                x: 14
                y: 14
                width: 110
                height: 110
                colours: picture.eye
                mark: "map"
            }
            Column {
                id: facts
                x: 14 + 110 + 14
                y: 14
                width: parent.width - x - 14
                spacing: 4
                Text { text: "Eye"; font: PhoneMetrics.fontOf(11, "bold"); color: PhonePalette.destructiveRed }
                Text { text: "5.2%"; font: PhoneMetrics.fontOf(26, "bold"); color: PhonePalette.primaryText }
                PGSmallText { width: parent.width; text: "of the signal" }
                PGSmallText { width: parent.width; text: "Suggested: eye movements" }
                Item { width: 1; height: 6 }
                Item {
                    width: parent.width
                    height: removeSwitch.implicitHeight
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Remove"
                        font: PhoneMetrics.fontOf(14, "medium")
                        color: PhonePalette.primaryText
                    }
                    PhoneSwitch {
                        id: removeSwitch
                        anchors.right: parent.right
                        label: "Remove"
                        isOn: true
                        compact: true
                        UserGuideMark.mark: "remove"
                    }
                }
            }
        }
    }
    PGSectionHeading { title: "Why it is suggested" }
    PGCard {
        mark: "reasons"
        Repeater {
            model: picture.reasons
            delegate: Item {
                id: reason
                required property var modelData
                required property int index
                width: parent.width
                height: Math.max(check.implicitHeight, value.implicitHeight) + 14
                PGLine { visible: reason.index > 0 }
                Text {
                    id: check
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 28 - 64 - value.width - 8
                    text: reason.modelData[0]
                    font: PhoneMetrics.fontOf(12.5)
                    color: PhonePalette.bodyText
                    elide: Text.ElideRight
                }
                Text {
                    id: value
                    anchors.right: limit.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: reason.modelData[1]
                    font: PhoneMetrics.fontOf(12.5, "semibold")
                    color: PhonePalette.primaryText
                }
                Text {
                    id: limit
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 64
                    horizontalAlignment: Text.AlignRight
                    text: reason.modelData[2]
                    font: PhoneMetrics.fontOf(11)
                    color: PhonePalette.tertiaryText
                }
            }
        }
    }
    PGSectionHeading { title: "Time course, first 10 s" }
    PGCard {
        mark: "timeCourse"
        Item {
            width: parent.width
            height: 74
            PGTraces {
                x: 10
                y: 10
                width: parent.width - 20
                height: 54
                rows: 1
                seed: 11
                amplitude: 0.4
                ink: Qt.rgba(0.2, 0.45, 0.95, 1)
            }
        }
    }
}
