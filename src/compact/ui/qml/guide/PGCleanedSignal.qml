import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of the cleaned signal in the viewer with sample data: the recording's tab named as
// cleaned, and the bar that says what was removed with the Show Original switch.
Item {
    id: picture
    readonly property var marks: ["cleanedTab", "shownHere", "showOriginal"]
    width: parent ? parent.width : 472
    implicitHeight: stack.height
    height: implicitHeight

    Column {
        id: stack
        x: 12
        width: picture.width - 24
        spacing: 8

        Item {
            width: parent.width
            height: 28
            Rectangle {
                width: tabText.implicitWidth + 20
                height: 28
                radius: 14
                color: PhonePalette.cardGround
                UserGuideMark.mark: "cleanedTab"
                Text {
                    id: tabText
                    anchors.centerIn: parent
                    text: "Night-2 Session, cleaned"
                    font: PhoneMetrics.fontOf(13, "semibold")
                    color: PhonePalette.primaryText
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 36
            radius: 18
            color: PhonePalette.cardGround
            Text {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "ICA cleaned, 3 components removed"
                font: PhoneMetrics.fontOf(12, "semibold")
                color: PhonePalette.bodyText
                UserGuideMark.mark: "shownHere"
            }
            PhoneSwitch {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                label: "Show Original"
                isOn: false
                compact: true
                UserGuideMark.mark: "showOriginal"
            }
        }
    }
}
