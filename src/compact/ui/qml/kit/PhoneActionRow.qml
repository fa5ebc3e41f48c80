import QtQuick
import Nevoscan.Compact

// A card row whose whole width is one accent-coloured command.
Item {
    id: row
    property string title
    property string identifier: ""
    signal clicked()

    objectName: identifier.length > 0 ? identifier : title
    width: parent ? parent.width : implicitWidth
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        color: PhonePalette.hairline
        opacity: area.down ? 0.6 : 0
    }
    PhoneLineText {
        x: 18
        width: row.width - 18 - 16
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        fontName: "rowName"
        boxHeight: 20
        color: row.CompactEnvironment.accentColor
    }
    PhoneButtonArea {
        id: area
        widens: false
        accessibleName: row.title
        onActivated: row.clicked()
    }
}
