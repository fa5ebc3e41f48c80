import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The face of a chip: a 30-point capsule with an optional symbol and the title; on, it is drawn
// in inverted ink (near-black in the light appearance, near-white in the dark); off, on the
// control ground with a hairline ring.
Item {
    id: chip
    property string title
    property string icon: ""
    property bool isOn: false
    readonly property bool onCard: CompactEnvironment.phoneOnCard

    implicitWidth: content.implicitWidth + 24
    implicitHeight: 30

    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: height / 2
        color: chip.isOn ? "transparent" : PhonePalette.controlStroke
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.isOn ? PhonePalette.chipSelectedGround
                         : (chip.onCard ? PhonePalette.controlGroundOnCard : PhonePalette.controlGround)
    }
    RowLayout {
        id: content
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 24)
        spacing: 6
        PhoneIcon {
            visible: chip.icon.length > 0
            name: chip.icon
            size: 14
            weight: "medium"
            color: chip.isOn ? PhonePalette.chipSelectedText : PhonePalette.chipIcon
        }
        Text {
            Layout.fillWidth: true
            text: chip.title
            font: PhoneMetrics.font("chipLabelSemibold13_5")
            color: chip.isOn ? PhonePalette.chipSelectedText : PhonePalette.bodyText
            maximumLineCount: 1
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
}
