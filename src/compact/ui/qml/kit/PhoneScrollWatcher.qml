import QtQuick

// Watches a Flickable: `offset(position)` on every change of its vertical position measured from
// the top of its content (0 at rest at the top, negative while pulled down), and `pan(phase,
// translation, start)` for the user's drag ("began", "changed", "ended"; a cancelled drag ends
// too), the translation positive downwards, with the position at which the drag began.
QtObject {
    id: watcher
    property Flickable flickable: null
    property real startOffset: 0
    readonly property real position: flickable ? flickable.contentY - flickable.originY : 0
    signal offset(real position)
    signal pan(string phase, real translation, real start)

    onPositionChanged: {
        watcher.offset(position)
        if (flickable && flickable.dragging) watcher.pan("changed", startOffset - position, startOffset)
    }
    property Connections watch: Connections {
        target: watcher.flickable
        function onDraggingChanged() {
            if (watcher.flickable.dragging) {
                watcher.startOffset = watcher.position
                watcher.pan("began", 0, watcher.startOffset)
            } else {
                watcher.pan("ended", watcher.startOffset - watcher.position, watcher.startOffset)
            }
        }
    }
}
