import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's chip: 26 points high on a capsule; on, inverted; off, on the raised fill when it
// sits on a card (the card ground otherwise) with a hairline ring.
Item {
    id: chip
    property string title
    property bool isOn: false
    property string mark: ""
    readonly property bool onCard: CompactEnvironment.phoneOnCard

    UserGuideMark.mark: chip.mark
    implicitWidth: label.implicitWidth + 18
    implicitHeight: 26
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: height / 2
        visible: !chip.isOn
        color: PhonePalette.controlStroke
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.isOn ? PhonePalette.chipSelectedGround
                         : (chip.onCard ? PhonePalette.controlGroundOnCard : PhonePalette.cardGround)
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: chip.title
        font: PhoneMetrics.fontOf(12, "medium")
        color: chip.isOn ? PhonePalette.chipSelectedText : PhonePalette.bodyText
        maximumLineCount: 1
        textFormat: Text.PlainText
    }
}
