pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The trailing tool rail: two groups of round tool buttons, the top one ending at `topEnd` (it
// grows upwards), the bottom one starting at `bottomStart`. It keeps no state: a tap reports the
// tool, and the caller decides what is active.
Item {
    id: rail
    property var topTools: []
    property var bottomTools: []
    property real topStart: 0
    property real bottomStart: 0
    // The tools shown as switched on, by raw value.
    property var active: []
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal chosen(string tool)

    function titleOf(tool) {
        switch (tool) {
        case "annotate": return "Annotate"
        case "draw": return "Draw"
        case "channels": return "Channels"
        case "montage": return "Montage"
        case "electrodes": return "Electrodes"
        case "measure": return "Measure"
        }
        return tool
    }
    function symbolOf(tool) {
        switch (tool) {
        case "annotate": return "tag"
        case "draw": return "pencil"
        case "channels": return "list.bullet"
        case "montage": return "slider.horizontal.3"
        case "electrodes": return "smallcircle.filled.circle"
        case "measure": return "arrow.left.and.right"
        }
        return ""
    }

    objectName: "ViewerToolRail"
    width: 36
    component Group: Column {
        id: group
        property var tools: []
        spacing: 8
        Repeater {
            model: group.tools
            delegate: PhonePressedButton {
                id: tool
                required property string modelData
                readonly property bool isActive: rail.active.indexOf(modelData) >= 0
                objectName: "ViewerTool-" + rail.titleOf(modelData)
                identifier: objectName
                accessibleName: rail.titleOf(modelData)
                isSelected: isActive
                width: 36
                height: 36
                onClicked: rail.chosen(tool.modelData)
                PhoneShadow {
                    anchors.fill: parent
                    visible: tool.isActive
                    cornerRadius: 18
                    radius: 5
                    offsetY: 3
                    color: tool.CompactEnvironment.accentSoftFill
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    color: tool.isActive ? tool.CompactEnvironment.accentColor : rail.colours.controlGround
                }
                PhoneIcon {
                    anchors.centerIn: parent
                    name: rail.symbolOf(tool.modelData)
                    size: 18
                    color: tool.isActive ? tool.CompactEnvironment.onAccentColor : rail.colours.railInk
                }
            }
        }
    }
    Group {
        tools: rail.topTools
        y: rail.topStart
    }
    Group {
        tools: rail.bottomTools
        y: rail.bottomStart
    }
}
