import QtQuick
import Nevoscan.Compact

// The link at the right of a figure card's title: its title and a chevron in the accent.
MouseArea {
    id: link
    property string title
    property string identifier: ""

    objectName: identifier
    implicitWidth: row.implicitWidth
    implicitHeight: 17
    Accessible.role: Accessible.Link
    Accessible.name: title
    Row {
        id: row
        spacing: 2
        opacity: link.pressed ? 0.75 : 1
        Text {
            height: 17
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: PhoneMetrics.fontOf(13, "medium")
            color: CompactEnvironment.accentColor
            text: link.title
        }
        PhoneIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 12
            weight: "semibold"
            color: CompactEnvironment.accentColor
        }
    }
}
