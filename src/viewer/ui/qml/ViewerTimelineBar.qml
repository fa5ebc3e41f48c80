import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer

// The recording timeline under the traces: the whole recording as a track with its gaps,
// excluded windows and annotation ticks, a thumb over the shown window, and five time labels.
// Dragging moves the window (the view-model throttles the steps); assistive technologies step it
// a window at a time.
Column {
    id: bar

    property ViewerModel viewer
    property var palette: KitPalette
    property color accent: "#1E5EFF"
    readonly property real trackHeight: 6
    readonly property real thumbHeight: 12
    readonly property real barWidth: Math.max(width, 1)
    readonly property var thumb: {
        if (!viewer) return { x: 0, width: barWidth }
        viewer.paging.windowStart; viewer.paging.windowDuration; viewer.viewableEnd
        return viewer.paging.timelineThumb(barWidth)
    }

    spacing: 3

    Item {
        id: axis
        objectName: "ViewerTimeAxis"
        width: bar.width
        height: 18
        Accessible.role: Accessible.Slider
        Accessible.name: "Recording timeline"
        Accessible.description: bar.viewer ? bar.viewer.paging.timelineAccessibilityValue : ""
        Accessible.onIncreaseAction: bar.viewer.paging.pageForward()
        Accessible.onDecreaseAction: bar.viewer.paging.pageBackward()

        Rectangle {
            y: (parent.height - height) / 2
            width: bar.barWidth
            height: bar.trackHeight
            radius: height / 2
            color: bar.palette.withOpacity(bar.palette.workspaceText, 0.10)
        }
        Repeater {
            model: bar.viewer ? bar.viewer.paging.timelineMarkers : null
            delegate: Rectangle {
                id: marker
                required property var model
                readonly property string kind: marker.model.kind
                x: kind === "tick" ? Math.min(marker.model.x * bar.barWidth, Math.max(bar.barWidth - 2, 0))
                                   : marker.model.x * bar.barWidth
                width: kind === "tick" ? 2 : Math.max(marker.model.width * bar.barWidth, kind === "gap" ? 2 : 3)
                height: kind === "tick" ? 12 : kind === "gap" ? bar.trackHeight : bar.trackHeight + 2
                y: (axis.height - height) / 2
                z: kind === "tick" ? 3 : 1
                radius: kind === "tick" ? 1 : 0
                color: kind === "tick" ? marker.model.color
                     : kind === "gap" ? bar.palette.toolbarGround
                     : bar.palette.withOpacity("orange", 0.6)
                border.width: kind === "gap" ? 0.5 : 0
                border.color: bar.palette.withOpacity(bar.palette.workspaceSecondaryText, 0.5)
                objectName: kind === "excluded" ? "ViewerExcludedWindowMarker" : ""
                Accessible.ignored: kind !== "excluded"
                Accessible.name: kind === "excluded" ? "Excluded window" : ""
            }
        }
        Rectangle {
            objectName: "ViewerTimelineThumb"
            x: bar.thumb.x
            y: (parent.height - height) / 2 + 0.5
            z: 2
            width: bar.thumb.width
            height: bar.thumbHeight
            radius: 4
            color: bar.accent
            border.width: 0.5
            border.color: Qt.rgba(1, 1, 1, 0.35)
            Accessible.ignored: true
        }
        MouseArea {
            anchors.fill: parent
            property real pressX: 0
            onPressed: (mouse) => {
                pressX = mouse.x
                bar.viewer.paging.timelineDragChanged(pressX, mouse.x, bar.barWidth)
            }
            onPositionChanged: (mouse) => bar.viewer.paging.timelineDragChanged(pressX, mouse.x, bar.barWidth)
            onReleased: (mouse) => bar.viewer.paging.timelineDragEnded(mouse.x, bar.barWidth)
            onCanceled: bar.viewer.paging.timelineDragEnded(pressX, bar.barWidth)
        }
    }
    Row {
        width: bar.width
        Repeater {
            model: bar.viewer ? bar.viewer.paging.timelineTickLabels : []
            delegate: Text {
                required property var modelData
                required property int index
                width: bar.width / 5
                horizontalAlignment: index === 0 ? Text.AlignLeft : index === 4 ? Text.AlignRight : Text.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.family: "DejaVu Sans Mono"
                color: bar.palette.faintText
            }
        }
    }
}
