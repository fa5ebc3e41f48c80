import QtQuick
import Nevoscan.Compact

// The label of a pop-up menu: the current choice in the accent with an up-down chevron, at least
// 44 points high.
Item {
    id: pick
    property string title
    implicitWidth: row.implicitWidth
    implicitHeight: 44
    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            anchors.verticalCenter: parent.verticalCenter
            height: 19
            verticalAlignment: Text.AlignVCenter
            text: pick.title
            font: PhoneMetrics.font("pickLabelMedium14_5")
            color: pick.CompactEnvironment.accentColor
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        PhoneIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.up.chevron.down"
            size: 12
            weight: "semibold"
            color: pick.CompactEnvironment.accentColor
        }
    }
}
