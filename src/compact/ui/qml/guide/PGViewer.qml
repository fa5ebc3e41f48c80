pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's viewer: the channel names, eight rows of sample traces with `panel` over their top
// trailing corner, and the tool rail, the `railLit` symbol white on the accent. `railMark` names
// the lit symbol as a mark's element (nothing when no symbol is lit).
Item {
    id: viewer
    property var rail: []
    property string railLit: ""
    property string railMark: ""
    default property alias panel: panelSlot.data

    readonly property var names: ["Fp1", "F3", "C3", "P3", "O1", "Fp2", "F4", "C4"]

    width: parent ? parent.width : 472

    Column {
        id: names
        x: 6
        width: 30
        height: viewer.height
        Repeater {
            model: viewer.names
            delegate: Item {
                id: nameCell
                required property string modelData
                width: 30
                height: viewer.height / viewer.names.length
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: nameCell.modelData
                    font: PhoneMetrics.fontOf(9.5, "semibold")
                    color: PhonePalette.secondaryText
                    textFormat: Text.PlainText
                }
            }
        }
    }
    Item {
        id: traces
        x: 36
        width: viewer.width - 36 - 42 - 6
        height: viewer.height
        PGTraces {
            anchors.fill: parent
            rows: 8
            seed: 3
            amplitude: 0.42
            ink: Qt.alpha(PhonePalette.primaryText, 0.75)
        }
        Item {
            id: panelSlot
            anchors.right: parent.right
            anchors.top: parent.top
            width: childrenRect.width
            height: childrenRect.height
        }
    }
    Column {
        x: traces.x + traces.width
        y: 6
        width: 42
        spacing: 10
        Repeater {
            model: viewer.rail
            delegate: Item {
                id: railCell
                required property string modelData
                readonly property bool lit: modelData === viewer.railLit
                width: 42
                height: 30
                Rectangle {
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                    radius: 15
                    color: railCell.lit ? CompactEnvironment.accentColor : PhonePalette.cardGround
                    UserGuideMark.mark: railCell.lit ? viewer.railMark : ""
                    PhoneIcon {
                        anchors.centerIn: parent
                        size: 15
                        name: railCell.modelData
                        weight: "semibold"
                        color: railCell.lit ? "white" : PhonePalette.primaryText
                    }
                }
            }
        }
    }
}
