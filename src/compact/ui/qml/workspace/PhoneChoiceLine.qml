import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A full-width card row for one option of a single choice: the title on one line, the
// explanation under it wrapping onto as many lines as it needs, and a check mark in the accent
// while it is the chosen one. The whole row takes taps (`choose`); it keeps no state of its own.
Item {
    id: choice
    property string title
    property string line: ""
    property bool isOn: false
    property string identifier: ""
    signal choose()

    objectName: identifier
    width: parent ? parent.width : 390
    implicitHeight: Math.max(46, texts.implicitHeight + 10)

    Rectangle {
        anchors.fill: parent
        color: PhonePalette.hairline
        opacity: area.down ? 0.6 : 0
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 16
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        spacing: 12
        Column {
            id: texts
            Layout.fillWidth: true
            spacing: 1
            Text {
                width: parent.width
                text: choice.title
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font: PhoneMetrics.font("checkLineRegular15")
                color: PhonePalette.primaryText
                textFormat: Text.PlainText
            }
            Text {
                width: parent.width
                text: choice.line
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: PhoneMetrics.font("rowSubtitleAlt")
                color: PhonePalette.tertiaryText
                textFormat: Text.PlainText
            }
        }
        PhoneIcon {
            objectName: "PhoneChoiceLineMark"
            visible: choice.isOn
            name: "checkmark"
            size: 15
            weight: "semibold"
            color: choice.CompactEnvironment.accentColor
        }
    }
    PhoneButtonArea {
        id: area
        widens: false
        accessibleName: choice.title
        Accessible.description: choice.line
        Accessible.selected: choice.isOn
        onActivated: choice.choose()
    }
}
