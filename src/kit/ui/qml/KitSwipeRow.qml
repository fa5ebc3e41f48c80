import QtQuick
import Nevoscan.Kit

// A row that a two-finger horizontal scroll swipes open to show a red "Delete" button at its
// trailing edge. It never deletes: the button and the accessibility action only call
// `deleteRequested`. `openID` is the one open row of the table, shared by all its rows.
Item {
    id: row
    property string rowID: ""
    property string openID: ""
    property real drag: 0
    property bool swipeEnabled: true
    default property alias content: shifted.data
    readonly property bool isOpen: openID.length > 0 && openID === rowID
    readonly property real offset: KitRules.swipeOffset(isOpen, drag)
    readonly property real progress: KitRules.swipeProgress(offset)
    property bool labelMade: false
    signal deleteRequested()
    signal openChanging(string openID)   // the table writes the shared open row from it

    implicitWidth: shifted.implicitWidth
    implicitHeight: shifted.childrenRect.height
    clip: true

    // One report of the swipe gesture ("moved", "ended" or "cancelled").
    function swipe(phase, translation) {
        const out = KitRules.swipeChanged(openID, drag, rowID, phase, translation);
        if (phase === "moved") {
            springs.enabled = false;
            drag = out.drag;
            springs.enabled = true;
            return;
        }
        drag = out.drag;
        if (out.openID !== openID) openChanging(out.openID);
    }
    function closeRow() { if (isOpen) openChanging(""); }

    Item {
        id: deleteStrip
        visible: row.offset < 0
        anchors.right: parent.right
        width: -row.offset
        height: row.height
        clip: true
        Rectangle {
            id: deleteButton
            objectName: "WorkspaceSwipeDelete"
            anchors.centerIn: parent
            width: deleteLabel.implicitWidth + 18
            height: 24
            radius: 7
            color: KitPalette.platformRed
            scale: KitRules.swipeDeleteScale(row.progress)
            opacity: KitRules.swipeDeleteOpacity(row.progress) * (deleteTap.pressed ? 0.75 : 1)
            Accessible.role: Accessible.Button
            Accessible.name: "Delete"
            Accessible.onPressAction: row.deleteRequested()
            // The label is made as the row first swipes open (most rows never do), then kept.
            Loader {
                id: deleteLabel
                anchors.centerIn: parent
                active: row.labelMade || row.offset < 0
                onLoaded: row.labelMade = true
                sourceComponent: Row {
                    spacing: 4
                    KitSymbol { name: "trash"; size: 11; bold: true; color: "white" }
                    Text {
                        text: "Delete"
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(12)
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
            TapHandler { id: deleteTap; onTapped: row.deleteRequested() }
        }
    }

    Item {
        id: shifted
        width: row.width
        height: row.height
        x: row.offset
        Behavior on x {
            id: springs
            SpringAnimation { spring: 5; damping: 0.85; epsilon: 0.25 }
        }
    }

    // While open, a tap anywhere but the trailing 84 points closes the row.
    Item {
        objectName: "WorkspaceSwipeCloseLayer"
        visible: row.isOpen
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.max(row.width - 84, 0)
        Accessible.ignored: true
        TapHandler { onTapped: row.closeRow() }
    }

    // Trackpad and smooth mouse scrolls only (pixel deltas); a mostly vertical scroll is left to
    // the list.
    WheelHandler {
        id: wheel
        enabled: row.swipeEnabled
        acceptedDevices: PointerDevice.TouchPad | PointerDevice.Mouse
        property real translation: 0
        property bool tracking: false
        onWheel: function(event) {
            const dx = event.pixelDelta.x;
            const dy = event.pixelDelta.y;
            if (event.pixelDelta.x === 0 && event.pixelDelta.y === 0 && !tracking) {
                event.accepted = false;
                return;
            }
            if (!tracking) {
                if (event.phase === Qt.ScrollEnd || !KitRules.swipeShouldBegin(dx, dy)) {
                    event.accepted = false;
                    return;
                }
                tracking = true;
                translation = 0;
            }
            if (event.phase === Qt.ScrollEnd || event.phase === Qt.ScrollMomentum) {
                tracking = false;
                row.swipe("ended", translation);
                return;
            }
            translation += dx;
            row.swipe("moved", translation);
        }
    }

    Accessible.role: Accessible.ListItem
}
