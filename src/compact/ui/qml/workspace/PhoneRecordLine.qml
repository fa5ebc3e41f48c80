import QtQuick
import Nevoscan.Compact

// A record row of the Workspace record pages: the title, the line under it, and at the trailing
// end a state word in its colour ("green" or "orange") and a short time. Every text is one line,
// elided; the row is at least 56 points high and draws no ground of its own.
Item {
    id: row
    property string title
    property string line
    property string time: ""
    property string state: ""
    property string stateColour: ""

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(56, texts.implicitHeight + 16)
    Accessible.role: Accessible.StaticText
    Accessible.name: title + (line.length > 0 ? ", " + line : "") + (state.length > 0 ? ", " + state : "")
                     + (time.length > 0 ? ", " + time : "")

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.right: trailing.left
        anchors.rightMargin: trailing.width > 0 ? 12 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        PhoneLineText {
            width: parent.width
            text: row.title
            font: PhoneMetrics.fontOf(15.5, "semibold")
            boxHeight: 20
        }
        PhoneLineText {
            width: parent.width
            text: row.line
            font: PhoneMetrics.fontOf(12.5)
            boxHeight: 49 / 3
            color: PhonePalette.secondaryText
        }
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        PhoneLineText {
            visible: row.state.length > 0
            text: row.state
            font: PhoneMetrics.fontOf(12, "semibold")
            boxHeight: 47 / 3
            color: row.stateColour === "green" ? PhonePalette.positiveGreen : PhonePalette.cautionOrange
        }
        PhoneLineText {
            visible: row.time.length > 0
            text: row.time
            font: PhoneMetrics.fontOf(12.5)
            boxHeight: 49 / 3
            color: PhonePalette.tertiaryText
        }
    }
}
