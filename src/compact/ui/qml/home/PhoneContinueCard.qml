pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The continue card of the Home tab's activity page: the recording opened last, its subject or
// format, its activity strip with a knob where viewing stopped, the position and the length,
// "Details" (the recording's page) and the round play button (the viewer at the position).
PhoneCard {
    id: card
    required property PhoneHomeModel home

    objectName: "HomeContinueCard"
    keepsSideMargins: true

    Item {
        width: parent ? parent.width : 0
        height: content.height + 32
        Column {
            id: content
            x: 18
            y: 16
            width: parent.width - 34
            Item {
                width: parent.width
                height: 18
                PhoneSmallCaps { title: "Continue"; anchors.verticalCenter: parent.verticalCenter }
                PhoneSectionLink {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    title: "Details"
                    identifier: "HomeContinueDetails"
                    onClicked: card.home.openRecording(card.home.continueRecordingId)
                }
            }
            Item { width: 1; height: 9 }
            Text {
                objectName: "HomeContinueName"
                width: parent.width
                text: card.home.continueName
                elide: Text.ElideRight
                color: PhonePalette.primaryText
                font: PhoneMetrics.font("continueCardBold21")
                textFormat: Text.PlainText
            }
            Item { width: 1; height: 2 }
            Text {
                width: parent.width
                text: card.home.continueSubtitle
                elide: Text.ElideRight
                color: PhonePalette.secondaryText
                font: PhoneMetrics.font("continueCardRegular13_5")
                textFormat: Text.PlainText
            }
            Item { width: 1; height: 16 }
            Item {
                width: parent.width
                height: 10
                PhoneActivityStrip {
                    anchors.fill: parent
                    source: card.home.activityStrip
                    recordingId: card.home.continueRecordingId
                    cornerRadius: 5
                    Accessible.ignored: true
                }
                Rectangle {
                    x: card.home.continueFraction * parent.width - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14.5
                    height: 14.5
                    radius: 7.25
                    color: Qt.rgba(0, 0, 0, 0.2)
                    Rectangle {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        radius: 7
                        color: "white"
                    }
                }
            }
            Item { width: 1; height: 14 }
            Item {
                width: parent.width
                height: 44
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: card.home.continuePosition + " " + card.home.continueLength
                    Text {
                        objectName: "HomeContinuePosition"
                        text: card.home.continuePosition
                        color: PhonePalette.primaryText
                        font: PhoneMetrics.font("continueCardSemibold15")
                    }
                    Text {
                        anchors.baseline: parent.children[0].baseline
                        text: card.home.continueLength
                        color: PhonePalette.tertiaryText
                        font: PhoneMetrics.font("continueCardMedium13_5")
                    }
                }
                PhonePressedButton {
                    identifier: "HomeContinuePlay"
                    accessibleName: "Continue at " + card.home.continuePosition
                    anchors.right: parent.right
                    width: 44
                    height: 44
                    onClicked: card.home.continuePlay()
                    Rectangle {
                        anchors.fill: parent
                        radius: 22
                        color: CompactEnvironment.accentColor
                        PhoneIcon {
                            anchors.centerIn: parent
                            anchors.horizontalCenterOffset: 1
                            name: "play.fill"
                            size: 18
                            weight: "semibold"
                            color: CompactEnvironment.onAccentColor
                        }
                    }
                }
            }
        }
    }
}
