import QtQuick
import Nevoscan.Compact

// A tappable box showing a number with an optional unit, read in its spoken words when given.
Item {
    id: box
    property string text
    property string unit: ""
    property string identifier: "PhoneNumberBox"
    property string spoken: ""
    signal clicked()

    objectName: identifier
    implicitWidth: row.implicitWidth + 20
    implicitHeight: 32
    opacity: PhoneMetrics.pressedOpacity("pressed", true, area.down)

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: PhonePalette.numberBoxGround
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: box.text
            font: PhoneMetrics.font("numberBoxMedium14_5Digits")
            color: PhonePalette.primaryText
            textFormat: Text.PlainText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: box.unit.length > 0
            text: box.unit
            font: PhoneMetrics.font("numberBoxMedium12_5")
            color: PhonePalette.tertiaryText
            textFormat: Text.PlainText
        }
    }
    PhoneButtonArea {
        id: area
        widens: false
        accessibleName: PhoneRules.numberBoxLabel(box.text, box.spoken.length > 0 ? box.spoken : undefined)
        Accessible.description: PhoneRules.numberBoxValue(box.text, box.unit.length > 0 ? box.unit : undefined,
                                                          box.spoken.length > 0 ? box.spoken : undefined)
        onActivated: box.clicked()
    }
}
