import QtQuick
import Nevoscan.Compact

// A button whose content draws its own look (pictures, swatches, tiles): the content dims to
// 0.75 while pressed and is otherwise unchanged; it has no disabled look of its own. The tap
// area is widened to 44 x 44 points unless `widens` is false.
Item {
    id: button
    property string identifier: ""
    property string accessibleName: ""
    property bool widens: true
    property bool isSelected: false
    default property alias content: holder.data
    readonly property bool down: area.down
    signal clicked()

    objectName: identifier
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: PhoneMetrics.pressedOpacity("pressed", true, area.down)
    }
    PhoneButtonArea {
        id: area
        widens: button.widens
        accessibleName: button.accessibleName
        Accessible.selected: button.isSelected
        onActivated: button.clicked()
    }
}
