import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A full-width card row that adds or removes one item of a multiple choice: a 20-point check box
// (the accent with a white check mark when on, a hairline ring when off), the title on one line
// (elided), and a short value at the trailing end. The whole row takes taps (`toggle`); it keeps
// no state of its own.
Item {
    id: line
    property string title
    property string value: ""
    property bool isOn: false
    property string identifier: ""
    signal toggle()

    objectName: identifier
    width: parent ? parent.width : 390
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        color: PhonePalette.hairline
        opacity: area.down ? 0.6 : 0
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 16
        spacing: 12
        Rectangle {
            objectName: "PhoneCheckLineBox"
            implicitWidth: 20
            implicitHeight: 20
            radius: 6
            color: line.isOn ? line.CompactEnvironment.accentColor : "transparent"
            border.width: line.isOn ? 0 : 1.5
            border.color: PhonePalette.checkLineFill
            PhoneIcon {
                anchors.centerIn: parent
                visible: line.isOn
                name: "checkmark"
                size: 12
                weight: "bold"
                color: "white"
            }
        }
        Text {
            objectName: "PhoneCheckLineTitle"
            Layout.fillWidth: true
            text: line.title
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            font: PhoneMetrics.font("checkLineRegular15")
            color: PhonePalette.primaryText
            textFormat: Text.PlainText
        }
        Text {
            text: line.value
            font: PhoneMetrics.font("checkLineRegular13")
            color: PhonePalette.tertiaryText
            textFormat: Text.PlainText
        }
    }
    PhoneButtonArea {
        id: area
        widens: false
        accessibleName: line.title
        Accessible.description: line.value
        Accessible.selected: line.isOn
        onActivated: line.toggle()
    }
}
