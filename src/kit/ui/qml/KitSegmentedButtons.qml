import QtQuick
import Nevoscan.Kit

// A row of KitSegment buttons without spacing, h tall, on a rounded workspaceControlFill
// ground with a 1 pt workspaceControlLine border; the outer segments follow its corners.
Item {
    id: group
    default property alias segments: row.data
    readonly property real controlHeight: KitEnvironment.controlHeight

    implicitWidth: row.implicitWidth
    implicitHeight: controlHeight

    function markEnds() {
        var visibleSegments = []
        for (var i = 0; i < row.children.length; ++i)
            if (row.children[i].visible && row.children[i].isWorkspaceSegment === true)
                visibleSegments.push(row.children[i])
        for (var j = 0; j < visibleSegments.length; ++j) {
            visibleSegments[j].isFirst = j === 0
            visibleSegments[j].isLast = j === visibleSegments.length - 1
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: KitPalette.workspaceControlFill
    }

    Row {
        id: row
        height: group.controlHeight
        spacing: 0
        onChildrenChanged: group.markEnds()
        Component.onCompleted: group.markEnds()
    }

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: "transparent"
        border.width: 1
        border.color: KitPalette.workspaceControlLine
    }
}
