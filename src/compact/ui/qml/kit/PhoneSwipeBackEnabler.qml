import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The swipe back of a compact navigation stack: a drag from the leading edge pops the top page,
// but only with a page to go back to and once the top page has been on screen for more than half
// a second (it appeared when it was pushed, or uncovered by a pop). While an edge drag is being
// recognised, the pans inside the page (scrolls, swipe rows) wait.
Item {
    id: enabler
    property StackView stack: null
    // When the top page appeared (ms since the epoch).
    property real pageShown: 0
    function now() { return Date.now() }
    readonly property real edgeWidth: 20
    readonly property bool mayBegin: stack !== null
        && PhoneRules.swipeBackMayBegin(stack.depth, (now() - pageShown) / 1000)

    anchors.fill: stack
    z: 100

    Connections {
        target: enabler.stack
        function onCurrentItemChanged() { enabler.pageShown = enabler.now() }
    }
    Component.onCompleted: pageShown = now()

    Item {
        id: edge
        objectName: "PhoneSwipeBackEdge"
        width: enabler.edgeWidth
        height: enabler.height
        DragHandler {
            id: drag
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            grabPermissions: PointerHandler.CanTakeOverFromAnything
            property bool allowed: false
            onActiveChanged: {
                if (active) {
                    allowed = PhoneRules.swipeBackMayBegin(enabler.stack ? enabler.stack.depth : 0,
                                                           (enabler.now() - enabler.pageShown) / 1000)
                    return
                }
                if (allowed && translation.x > enabler.width * 0.3 && enabler.stack && enabler.stack.depth > 1)
                    enabler.stack.pop()
                allowed = false
            }
        }
    }
}
