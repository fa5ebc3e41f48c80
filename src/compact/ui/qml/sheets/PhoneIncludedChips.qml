pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A wrapping row of included items, each a chip with a check mark; one accessible element.
Item {
    id: chips
    property var items: []

    implicitHeight: flow.implicitHeight + 28
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: chips.items.join(", ")

    Flow {
        id: flow
        x: 18
        y: 14
        width: parent.width - 18 - 16
        spacing: 6
        Repeater {
            model: chips.items
            delegate: Rectangle {
                id: chip
                required property var modelData
                height: 26
                width: chipRow.implicitWidth + 20
                radius: 13
                color: PhonePalette.controlGround
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 5
                    PhoneIcon { name: "checkmark"; size: 12; weight: "bold"; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: chip.modelData
                        font.pixelSize: 13
                        color: PhonePalette.primaryText
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
