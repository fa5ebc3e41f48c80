import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace
import QtQuick.Controls

// One cell of a tab row: the tab's button with its context menu, its accessibility actions and the
// sideways drag that reorders the row. A delegate of the tab list; it shows only the tabs of its
// own row (pinned or unpinned).
Item {
    id: cell

    required property int index
    required property string tabKey
    required property string title
    required property string suffix
    required property string hoverText
    required property string systemImage
    required property string identifier
    required property bool isPinned
    required property bool isTemporary
    required property bool suffixCanShrink
    required property bool isWide
    required property bool hasClose
    required property bool isSelected
    required property string kind
    required property bool canMoveLeft
    required property bool canMoveRight

    property var strip
    property string group: "unpinned"
    property real fixedWidth: 0
    property var palette: KitPalette

    readonly property bool inRow: (group === "pinned") === isPinned
    readonly property var drag: strip ? strip.tabDrag : null
    readonly property bool isDragged: drag !== null && drag.draggedKey === tabKey
    readonly property real displacement: drag ? (drag.revision, drag.displacement(tabKey)) : 0

    visible: inRow
    objectName: inRow ? identifier : ""
    // The width the tab asks for, and the width its row gives it.
    readonly property real naturalWidth: WorkspaceTabButtonMetrics.layout({
        title: title, suffix: suffix, suffixCanShrink: suffixCanShrink, isWide: isWide,
        isSelected: isSelected, isPinned: isPinned, isTemporary: isTemporary, hoverText: hoverText,
        canClose: hasClose, isCompact: isPinned || fixedWidth > 0
    // Qt 6.4's qmllint does not know the keys of a map from C++.
    // qmllint disable type
    }, 0).width
    // qmllint enable type
    onNaturalWidthChanged: if (strip && inRow && !isPinned && fixedWidth <= 0) strip.relayout()
    readonly property real cellWidth: !inRow ? 0 : isPinned ? 40 : fixedWidth > 0 ? fixedWidth
                                      : (strip ? strip.fittedWidth(tabKey, strip.layoutRevision, naturalWidth) : naturalWidth)
    width: cellWidth
    height: strip ? strip.tabHeight : 24
    z: isDragged ? 1 : 0

    Accessible.role: Accessible.PageTab
    Accessible.name: button.label

    // The offset: the dragged tab tracks the pointer exactly, the others glide aside.
    transform: Translate {
        x: cell.isDragged ? cell.drag.translation : cell.displacement
        Behavior on x {
            enabled: !cell.isDragged
            NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
        }
    }

    // The lifted look while dragged.
    Rectangle {
        visible: cell.isDragged
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.14)
    }
    Rectangle {
        visible: cell.isDragged
        anchors.fill: parent
        radius: 8
        color: cell.palette.workspaceHighlight
    }

    WorkspaceTabButton {
        id: button
        anchors.fill: parent
        cellWidth: cell.cellWidth
        title: cell.title
        suffix: cell.suffix
        hoverText: cell.hoverText
        systemImage: cell.systemImage
        isSelected: cell.isSelected
        isPinned: cell.isPinned
        isTemporary: cell.isTemporary
        suffixCanShrink: cell.suffixCanShrink
        isWide: cell.isWide
        isCompact: cell.isPinned || cell.fixedWidth > 0
        hasClose: cell.hasClose
        onSelectRequested: cell.strip.tabs.select(cell.tabKey)
        onCloseRequested: cell.strip.tabs.close(cell.tabKey)
    }

    DragHandler {
        id: dragHandler
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        dragThreshold: 6
        enabled: cell.inRow && cell.drag !== null
        onActiveTranslationChanged: {
            if (!active) return
            if (!cell.isDragged) cell.strip.reportFrames()
            cell.drag.update(cell.tabKey, activeTranslation.x)
        }
        // Qt reports the end of a drag before it says why it ended: a release gives up the grab,
        // a grab taken away (a popup, the system) cancels it. The move waits for that answer, so
        // a cancelled drag drops the tab back; an end with neither answer moves nothing.
        property var pendingEnd: null
        onActiveChanged: {
            if (active || !cell.isDragged) return
            pendingEnd = Qt.point(cell.x + centroid.position.x, cell.y + centroid.position.y)
            // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
            // qmllint disable type
            Qt.callLater(dropUnsettledEnd)
            // qmllint enable type
        }
        onGrabChanged: (transition, point) => {
            if (pendingEnd === null || transition !== PointerDevice.UngrabExclusive) return
            const at = pendingEnd
            pendingEnd = null
            if (cell.isDragged) cell.drag.end(at.x, at.y)
        }
        onCanceled: {
            pendingEnd = null
            if (cell.isDragged) cell.drag.cancel()
        }
        function dropUnsettledEnd() {
            if (pendingEnd === null) return
            pendingEnd = null
            if (cell.isDragged) cell.drag.cancel()
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: contextMenu.popup()
    }
    TapHandler {
        acceptedDevices: PointerDevice.TouchScreen
        onLongPressed: contextMenu.popup()
    }

    Menu {
        id: contextMenu
        objectName: "WorkspaceTabMenu"
        Menu {
            id: compareMenu
            title: "Compare with…"
            property bool parentMenuShown: contextMenu.visible
            enabled: cell.kind === "recording"
            Instantiator {
                model: cell.kind === "recording" && compareMenu.parentMenuShown && cell.strip.tabs
                       ? cell.strip.tabs.comparisonCandidates(cell.tabKey) : []
                delegate: MenuItem {
                    required property var modelData
                    text: modelData.displayName
                    onTriggered: cell.strip.tabs.compare(cell.tabKey, modelData.id)
                }
                onObjectAdded: (index, object) => compareMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => compareMenu.removeItem(object)
            }
            MenuItem {
                text: "This Recording, at Another Time"
                onTriggered: cell.strip.tabs.compare(cell.tabKey, "")
            }
        }
        MenuSeparator { visible: cell.kind === "recording" }
        MenuItem {
            text: cell.isPinned ? "Unpin Tab" : "Pin Tab"
            onTriggered: cell.strip.tabs.togglePin(cell.tabKey)
        }
        MenuItem {
            text: "Move Left"
            enabled: cell.canMoveLeft
            onTriggered: cell.strip.tabs.moveBy(cell.tabKey, -1)
        }
        MenuItem {
            text: "Move Right"
            enabled: cell.canMoveRight
            onTriggered: cell.strip.tabs.moveBy(cell.tabKey, 1)
        }
        MenuSeparator {}
        MenuItem {
            text: "Close Tab"
            onTriggered: cell.strip.tabs.close(cell.tabKey)
        }
    }
    Component.onCompleted: {
        if (cell.kind !== "recording") contextMenu.removeMenu(compareMenu)
    }
}
