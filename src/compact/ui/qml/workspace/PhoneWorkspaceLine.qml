import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The standard row of the Workspace lists: the title over a smaller line, an optional status word
// in its own colour and an optional time at the trailing end; one line per text, cut where it does
// not fit, at least 56 points high. It draws no ground or separator (its page does).
Item {
    id: workspaceLine
    property string title
    property string line: ""
    property string time: ""
    property string stateWords: ""
    property color stateColour: PhonePalette.secondaryText

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(56, column.implicitHeight + 16)
    Accessible.role: Accessible.StaticText
    Accessible.name: title + (workspaceLine.line.length > 0 ? ", " + workspaceLine.line : "") + (stateWords.length > 0 ? ", " + stateWords : "")
                     + (time.length > 0 ? ", " + time : "")

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 14
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12
        Column {
            id: column
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Text {
                width: parent.width
                height: 20
                verticalAlignment: Text.AlignVCenter
                text: workspaceLine.title
                elide: Text.ElideRight
                maximumLineCount: 1
                color: PhonePalette.primaryText
                font: PhoneMetrics.fontOf(15.5, "semibold")
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                height: 49 / 3
                verticalAlignment: Text.AlignVCenter
                text: workspaceLine.line
                elide: Text.ElideRight
                maximumLineCount: 1
                color: PhonePalette.secondaryText
                font: PhoneMetrics.fontOf(12.5)
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
        }
        Text {
            visible: workspaceLine.stateWords.length > 0
            Layout.alignment: Qt.AlignVCenter
            height: 47 / 3
            text: workspaceLine.stateWords
            color: workspaceLine.stateColour
            font: PhoneMetrics.fontOf(12, "semibold")
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
        Text {
            visible: workspaceLine.time.length > 0
            Layout.alignment: Qt.AlignVCenter
            height: 49 / 3
            text: workspaceLine.time
            color: PhonePalette.tertiaryText
            font: PhoneMetrics.fontOf(12.5)
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }
}
