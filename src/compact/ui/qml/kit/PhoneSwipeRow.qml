pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// One row of a compact list that a swipe to the left slides aside to uncover a red "Delete"
// button: a release past 50 points leaves it open at 100 (it moves at most 150), a shorter one
// snaps back. `openID`, shared by the rows of a list, names the one open row (`openChanging`
// writes it); while open, a tap on the content only closes it. The button, the context menu's
// "Delete…" and the accessibility action all run `deleteRequested`; nothing deletes by itself.
// The context menu (the caller's `menuEntries`, then "Delete…") is made when it first opens and
// kept with the row: a list of rows costs no menus until one is asked for.
Item {
    id: row
    property string rowID
    property string openID: ""
    property color ground: PhonePalette.cardGround
    property string deleteIdentifier: "PhoneSwipeDelete"
    property real drag: 0
    default property alias content: shifted.data
    // A Component whose root is a PhoneMenuEntries.
    property Component menuEntries: null
    // The context menu once made; null until it first opens.
    property PhoneMenu contextMenu: null
    readonly property bool isOpen: openID.length > 0 && openID === rowID
    readonly property real offset: PhoneRules.swipeOffset(isOpen, drag)
    readonly property real reveal: PhoneRules.swipeReveal(offset)
    signal deleteRequested()
    signal openChanging(string openID)

    width: parent ? parent.width : implicitWidth
    implicitHeight: shifted.childrenRect.height
    clip: true
    // Qt has no named accessibility actions: the row's Delete is the uncovered button's press, and
    // the context menu's "Delete…" for a pointer or a long press.
    Accessible.role: Accessible.ListItem

    function swipe(phase, translation) {
        const out = PhoneRules.swipeChanged(openID, drag, rowID, phase, translation)
        if (phase === "moved") {
            springs.enabled = false
            drag = out.drag
            springs.enabled = true
            return
        }
        drag = out.drag
        if (out.openID !== openID) openChanging(out.openID)
    }
    function closeRow() { if (isOpen) openChanging("") }
    function openMenu(x, y) {
        if (!contextMenu) contextMenu = menuMaker.createObject(row) as PhoneMenu
        if (contextMenu) contextMenu.popup(row, x, y)
    }

    // The delete button, behind the content at the trailing edge, made while the row is moved
    // (the loader sizes its item; the button keeps to the trailing edge).
    PhoneBoundLoader {
        active: row.offset < 0
        visible: active
        anchors.right: parent.right
        width: -row.offset
        height: row.height
        clip: true
        fillsWidth: true
        fillsHeight: true
        sourceComponent: Item {
            Item {
                id: deleteButton
                objectName: row.deleteIdentifier
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: deleteLabel.implicitWidth + 24
                height: 32
                transformOrigin: Item.Right
                scale: PhoneRules.swipeDeleteScale(row.reveal)
                opacity: PhoneRules.swipeDeleteOpacity(row.reveal) * PhoneMetrics.pressedOpacity("pressed", true, deleteArea.down)
                Rectangle {
                    anchors.fill: parent
                    radius: 9
                    color: PhonePalette.destructiveRed
                }
                Row {
                    id: deleteLabel
                    anchors.centerIn: parent
                    spacing: 5
                    PhoneIcon { anchors.verticalCenter: parent.verticalCenter; name: "trash"; size: 14; weight: "semibold"; color: "white" }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Delete"
                        font: PhoneMetrics.fontOf(14, "semibold")
                        color: "white"
                        textFormat: Text.PlainText
                    }
                }
                PhoneButtonArea {
                    id: deleteArea
                    widens: false
                    accessibleName: "Delete"
                    onActivated: row.deleteRequested()
                }
            }
        }
    }

    Item {
        id: shifted
        width: row.width
        height: row.height
        x: row.offset
        Rectangle { anchors.fill: parent; color: row.ground; z: -1 }
        Behavior on x {
            id: springs
            NumberAnimation { duration: 220; easing.type: Easing.OutCubic }
        }
    }

    // While open, a tap anywhere but the trailing 100 points closes the row.
    Item {
        objectName: "PhoneSwipeCloseLayer"
        visible: row.isOpen
        width: Math.max(0, row.width - 100)
        height: row.height
        Accessible.ignored: true
        MouseArea { anchors.fill: parent; onClicked: row.closeRow() }
    }

    // A horizontal drag (mouse, touch or pen) and a trackpad's horizontal scroll both swipe.
    DragHandler {
        id: dragging
        target: null
        yAxis.enabled: false
        onTranslationChanged: if (active) row.swipe("moved", translation.x)
        onActiveChanged: if (!active) row.swipe("ended", translation.x)
        onCanceled: row.swipe("cancelled", 0)
    }
    WheelHandler {
        id: wheel
        acceptedDevices: PointerDevice.TouchPad
        property real translation: 0
        property bool tracking: false
        onWheel: function(event) {
            const dx = event.pixelDelta.x
            const dy = event.pixelDelta.y
            if (!tracking) {
                if (Math.abs(dx) <= 1.3 * Math.abs(dy) || event.phase === Qt.ScrollEnd) {
                    event.accepted = false
                    return
                }
                tracking = true
                translation = 0
            }
            translation += dx
            if (event.phase === Qt.ScrollEnd) {
                tracking = false
                row.swipe("ended", translation)
            } else {
                row.swipe("moved", translation)
            }
        }
    }

    // The context menu: the caller's entries, then "Delete…".
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => row.openMenu(point.position.x, point.position.y)
    }
    TapHandler {
        id: longPress
        acceptedDevices: PointerDevice.TouchScreen
        onLongPressed: row.openMenu(longPress.point.position.x, longPress.point.position.y)
    }
    Component {
        id: menuMaker
        PhoneMenu {
            id: menu
            parent: row
            PhoneDeleteMenuItem {
                text: "Delete\u2026"
                onRequested: row.deleteRequested()
            }
            Component.onCompleted: {
                const made = row.menuEntries ? row.menuEntries.createObject(menu) as PhoneMenuEntries : null
                if (!made) return
                for (let i = 0; i < made.entries.length; ++i) menu.insertItem(i, made.entries[i])
            }
        }
    }
}
