import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's small pill button, 28 points high: filled, white on the accent; else the primary
// text on the raised fill with a hairline ring. It does nothing.
Item {
    id: pill
    property string title
    property bool filled: false
    property string mark: ""

    UserGuideMark.mark: pill.mark
    implicitWidth: label.implicitWidth + 22
    implicitHeight: 28
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: height / 2
        visible: !pill.filled
        color: PhonePalette.controlStroke
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pill.filled ? CompactEnvironment.accentColor : PhonePalette.controlGroundOnCard
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: pill.title
        font: PhoneMetrics.fontOf(13, "semibold")
        color: pill.filled ? "white" : PhonePalette.primaryText
        textFormat: Text.PlainText
    }
}
