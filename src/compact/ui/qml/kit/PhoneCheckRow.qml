import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A card row with a square check box that toggles an option (`toggled`), an optional value on
// the right; disabled, its title fades and it does not toggle. Read as a button, selected while on.
Item {
    id: row
    property string title
    property string value: ""
    property bool isOn: false
    property bool isEnabled: true
    property string identifier: ""
    signal toggled()

    objectName: identifier.length > 0 ? identifier : "PhoneCheck-" + title
    width: parent ? parent.width : implicitWidth
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        color: PhonePalette.hairline
        opacity: area.down ? 0.6 : 0
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 14
        spacing: 12
        Rectangle {
            objectName: "PhoneCheckBox"
            implicitWidth: 20
            implicitHeight: 20
            radius: 6
            color: row.isOn ? row.CompactEnvironment.accentColor : PhonePalette.controlGroundOnCard
            border.width: row.isOn ? 0 : 1.5
            border.color: PhonePalette.checkboxStroke
            PhoneIcon {
                anchors.centerIn: parent
                visible: row.isOn
                name: "checkmark"
                size: 13
                weight: "bold"
                color: row.CompactEnvironment.onAccentColor
            }
        }
        PhoneLineText {
            Layout.fillWidth: true
            text: row.title
            fontName: "checkRowMedium15"
            color: row.isEnabled ? PhonePalette.primaryText : PhonePalette.faintText
        }
        Text {
            visible: row.value.length > 0
            text: row.value
            font: PhoneMetrics.font("checkRowRegular13")
            color: PhonePalette.tertiaryText
            textFormat: Text.PlainText
        }
    }
    PhoneButtonArea {
        id: area
        widens: false
        enabled: row.isEnabled
        accessibleName: row.title
        Accessible.description: row.value
        Accessible.selected: row.isOn
        onActivated: row.toggled()
    }
}
