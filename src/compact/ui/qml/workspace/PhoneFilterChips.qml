pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The filter chip strip of a Workspace list: a horizontal row of chips 6 points apart, 16 points
// in from both ends, scrolled sideways when it does not fit. `chips` are the page's own
// ([{title, value, isOn, identifier}]); a tap hands the chip's value to `chosen`.
Item {
    id: strip
    property var chips: []
    signal chosen(var value)

    width: parent ? parent.width : implicitWidth
    implicitHeight: 6 + row.height

    Flickable {
        y: 6
        width: parent.width
        height: row.height
        contentWidth: row.width + 32
        contentHeight: row.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: row
            x: 16
            spacing: 6
            Repeater {
                model: strip.chips
                delegate: PhoneChip {
                    required property var modelData
                    title: modelData.title
                    isOn: modelData.isOn
                    identifier: modelData.identifier
                    onClicked: strip.chosen(modelData.value)
                }
            }
        }
    }
}
