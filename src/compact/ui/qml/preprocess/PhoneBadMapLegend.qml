import QtQuick
import Nevoscan.Compact

// What the bad-channel map's two colours mean: a red dot "Bad" and an orange-ringed dot
// "Suggested", 12 points apart, centred across the width.
Item {
    id: legend
    objectName: "PhoneBadMapLegend"
    width: parent ? parent.width : row.implicitWidth
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    height: implicitHeight

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Row {
            spacing: 5
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8; height: 8; radius: 4
                color: PhonePalette.badChannelRed
            }
            PhoneLineText {
                anchors.verticalCenter: parent.verticalCenter
                boxHeight: 15
                text: "Bad"
                fontName: "badMapLegendRegular11_5"
                color: PhonePalette.badMapLegendText
            }
        }
        Row {
            spacing: 5
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8; height: 8; radius: 4
                color: PhonePalette.badMapLegendTone
                border.width: 1.5
                border.color: PhonePalette.badChannelMapStroke2
            }
            PhoneLineText {
                anchors.verticalCenter: parent.verticalCenter
                boxHeight: 15
                text: "Suggested"
                fontName: "badMapLegendRegular11_5"
                color: PhonePalette.badMapLegendText
            }
        }
    }
}
