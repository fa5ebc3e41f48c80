import QtQuick
import Nevoscan.Kit

// One entry of the library list: a subject header, the "No Subject" header or a recording row,
// inside a swipe row (swiping asks for the deletion), as a drop target for dragged recordings
// and, for recordings, as a drag source.
Item {
    id: entry
    // The row's roles (the delegate's model).
    readonly property var row: typeof model !== "undefined" && model ? model : ({})
    property var library
    readonly property var c: library ? library.controller : null
    readonly property string kind: row.kind || ""
    readonly property string rowId: row.rowId || ""
    readonly property bool hovered: c !== null && c.dropHoverGroup.length > 0 && c.dropHoverGroup === row.groupId

    height: kind === "recording" ? 50 : 34
    z: dragHandler.active ? 10 : 0

    KitSwipeRow {
        id: swipe
        anchors.fill: parent
        rowID: entry.rowId
        openID: entry.c ? entry.c.swipedRowId : ""
        swipeEnabled: entry.kind !== "noPatient"
        onOpenChanging: (id) => entry.c.swipedRowId = id
        onDeleteRequested: {
            if (entry.kind === "recording") entry.c.requestDelete(entry.row.itemId)
            else entry.c.requestPatientDelete(entry.row.itemId)
        }
        Loader {
            width: entry.width
            height: entry.height
            sourceComponent: entry.kind === "recording" ? recordingRow
                           : entry.kind === "patient" ? patientRow : noPatientRow
        }
    }

    Component {
        id: recordingRow
        RecordingTableRow {
            rowData: entry.row
            density: entry.c ? entry.c.density : "full"
            isSelected: entry.c !== null && entry.c.selectedRecordingId === entry.row.itemId
            isInDropTarget: entry.c !== null && entry.c.hasPatients && entry.hovered
            isRenaming: entry.c !== null && entry.c.renamingRecordingId === entry.row.itemId
            onSelect: entry.c.select(entry.row.itemId)
            onOpen: entry.c.open(entry.row.itemId)
            onToggleStar: entry.c.toggleStar(entry.row.itemId)
            onCommitRename: (text) => entry.c.commitRecordingRename(entry.row.itemId, text)
            onCancelRename: entry.c.cancelRecordingRename()
        }
    }
    Component {
        id: patientRow
        LibraryPatientHeaderRow {
            rowData: entry.row
            isDropTarget: entry.hovered
            isRenaming: entry.c !== null && entry.c.renamingPatientId === entry.row.itemId
            startsEmpty: entry.c !== null && entry.c.newlyAddedPatientId === entry.row.itemId
            onCommitRename: (text) => entry.c.commitPatientRename(entry.row.itemId, text)
            onCancelRename: entry.c.cancelPatientRename()
            onToggleCollapsed: entry.c.toggleCollapsed(entry.row.itemId)
            onMenuRequested: (anchor) => entry.library.openPatientMenu(entry.row, anchor)
        }
    }
    Component {
        id: noPatientRow
        LibraryNoPatientHeaderRow {
            rowData: entry.row
            isDropTarget: entry.hovered
        }
    }

    // The context menu: right click, or touch and hold.
    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: entry.kind !== "noPatient"
        onTapped: entry.openMenu()
    }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        enabled: entry.kind !== "noPatient"
        onLongPressed: entry.openMenu()
    }
    function openMenu() {
        if (kind === "recording") library.openRecordingMenu(row, entry)
        else if (kind === "patient") library.openPatientMenu(row, entry)
    }

    DropArea {
        anchors.fill: parent
        keys: [entry.c ? entry.c.recordingReferenceType : ""]
        onEntered: entry.c.setDropTargeted(entry.rowId, true)
        onExited: entry.c.setDropTargeted(entry.rowId, false)
        onDropped: (drop) => {
            const payload = drop.source && drop.source.payload !== undefined ? drop.source.payload : ""
            entry.c.dropOnRow(entry.rowId, payload)
            drop.accept(Qt.MoveAction)
        }
    }

    Item {
        id: dragProxy
        objectName: "LibraryDragPreview"
        property string payload: ""
        visible: dragHandler.active
        width: preview.width
        height: preview.height
        Drag.dragType: Drag.Internal
        Drag.keys: [entry.c ? entry.c.recordingReferenceType : ""]
        Drag.source: dragProxy
        Drag.hotSpot.x: 12
        Drag.hotSpot.y: height / 2
        // Made as the first drag of the row starts (most rows are never dragged).
        Loader {
            id: preview
            active: false
            sourceComponent: LibraryDragPreview { name: entry.row.name || "" }
        }
    }
    DragHandler {
        id: dragHandler
        enabled: entry.kind === "recording" && entry.c !== null && entry.c.renamingRecordingId !== entry.row.itemId
        target: null
        acceptedButtons: Qt.LeftButton
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        // Qt reports the end of a drag before it says why it ended: a release gives up the grab,
        // a grab taken away (a popup, the system) cancels it. The drop waits for that answer, so
        // a cancelled drag drops nothing; an end with neither answer drops nothing either.
        property bool endPending: false
        onActiveChanged: {
            if (active) {
                preview.active = true
                endPending = false
                follow()
                dragProxy.payload = entry.c.dragStarted(entry.row.itemId)
                dragProxy.Drag.active = true
            } else if (dragProxy.Drag.active) {
                endPending = true
                Qt.callLater(cancelUnsettledEnd)
            }
        }
        onGrabChanged: (transition, point) => {
            if (!endPending || transition !== PointerDevice.UngrabExclusive) return
            endPending = false
            dragProxy.Drag.drop()
            finish()
        }
        onCanceled: {
            endPending = false
            if (!dragProxy.Drag.active) return
            dragProxy.Drag.cancel()
            finish()
        }
        function cancelUnsettledEnd() {
            if (!endPending) return
            endPending = false
            dragProxy.Drag.cancel()
            finish()
        }
        function finish() {
            dragProxy.Drag.active = false
            if (entry.c) entry.c.dragEnded()
        }
        // The preview's hot spot stays under the pointer.
        function follow() {
            dragProxy.x = centroid.position.x - dragProxy.Drag.hotSpot.x
            dragProxy.y = centroid.position.y - dragProxy.Drag.hotSpot.y
        }
        onCentroidChanged: if (active) follow()
    }
}
