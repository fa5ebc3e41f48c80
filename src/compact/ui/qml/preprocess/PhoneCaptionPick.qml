import QtQuick
import Nevoscan.Compact

// A menu's label in a caption line: the title in the accent, semibold, with an up-down chevron.
// It takes 17.67 points in the line while its tappable area stays 44 points tall.
Item {
    id: pick
    property string title
    implicitWidth: row.implicitWidth
    implicitHeight: 17.67
    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        PhoneLineText {
            anchors.verticalCenter: parent.verticalCenter
            text: pick.title
            fontName: "preprocessHostSemibold12_5Digits"
            boxHeight: 17.67
            color: pick.CompactEnvironment.accentColor
        }
        PhoneIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.up.chevron.down"
            size: 9.5
            weight: "semibold"
            color: pick.CompactEnvironment.accentColor
        }
    }
}
