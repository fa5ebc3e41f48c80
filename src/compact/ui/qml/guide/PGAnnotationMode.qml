pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of the viewer in Annotate mode with sample data: the lit Annotate tool, the mode's
// notice, the quick annotation bubble and the selected stretch in the accent colour.
Item {
    id: picture
    readonly property var marks: ["annotateButton", "annotateStretch", "annotateBubble", "annotateNotice"]
    width: parent ? parent.width : 472
    implicitHeight: 260
    height: implicitHeight

    PGViewer {
        width: picture.width
        height: 260
        rail: ["tag", "pencil", "smallcircle.filled.circle", "arrow.left.and.right"]
        railLit: "tag"
        railMark: "annotateButton"

        Item {
            width: panelStack.width + 16
            height: panelStack.height + 16
            Column {
                id: panelStack
                x: 8
                y: 8
                spacing: 10
                // The notice.
                Rectangle {
                    width: notice.width + 20
                    height: 34
                    radius: 17
                    color: PhonePalette.cardGround
                    UserGuideMark.mark: "annotateNotice"
                    Row {
                        id: notice
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Drag sideways for one that lasts."
                            font: PhoneMetrics.fontOf(11.5)
                            color: PhonePalette.bodyText
                        }
                        PGPill { title: "List" }
                        PGPill { title: "Done"; filled: true }
                    }
                }
                // The quick annotation bubble.
                Rectangle {
                    width: 250
                    height: bubble.height + 20
                    radius: 14
                    color: PhonePalette.cardGround
                    UserGuideMark.mark: "annotateBubble"
                    PhoneShadow {
                        cornerRadius: 14
                        radius: 8
                        offsetY: 4
                        color: Qt.rgba(0, 0, 0, 0.15)
                    }
                    Column {
                        id: bubble
                        x: 10
                        y: 10
                        width: 250 - 20
                        spacing: 8
                        Text {
                            text: "12:40.60 for 0.80 s"
                            font: PhoneMetrics.fontOf(11)
                            color: PhonePalette.tertiaryText
                        }
                        Rectangle {
                            width: parent.width
                            height: 28
                            radius: 8
                            color: PhonePalette.controlGroundOnCard
                            Text {
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Spindle"
                                font: PhoneMetrics.fontOf(13)
                                color: PhonePalette.primaryText
                            }
                        }
                        Item {
                            width: parent.width
                            height: add.height
                            Row {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 6
                                Repeater {
                                    model: ["Event", "Note", "Artifact"]
                                    delegate: PGChip {
                                        required property string modelData
                                        required property int index
                                        title: modelData
                                        isOn: index === 0
                                    }
                                }
                            }
                            PGPill { id: add; anchors.right: parent.right; title: "Add"; filled: true }
                        }
                    }
                }
                // The selected stretch.
                Rectangle {
                    width: 70
                    height: 60
                    radius: 4
                    color: Qt.alpha(CompactEnvironment.accentColor, 0.18)
                    UserGuideMark.mark: "annotateStretch"
                }
            }
        }
    }
}
