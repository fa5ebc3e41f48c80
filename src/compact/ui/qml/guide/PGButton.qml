import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's wide button, 48 points high with corners of 14: filled, white on the accent; else
// the primary text on the card ground with a hairline ring. It does nothing.
Item {
    id: button
    property string title
    property bool filled: false
    property string mark: ""

    UserGuideMark.mark: button.mark
    implicitHeight: 48
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: 14.5
        visible: !button.filled
        color: PhonePalette.controlStroke
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: button.filled ? CompactEnvironment.accentColor : PhonePalette.cardGround
    }
    Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 16)
        text: button.title
        font: PhoneMetrics.fontOf(16, "semibold")
        color: button.filled ? "white" : PhonePalette.primaryText
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
}
