import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace
import QtQuick.Controls

// The tab tabStrip of the bar: the home tab, the pinned tabs, the other open tabs (side by side while
// each can have 96 pt, else scrolling at 96 pt each) and the new-tab menu. Pinned and unpinned
// tabs can be dragged sideways within their own row.
Row {
    id: tabStrip

    property WorkspaceWindowModel workspace
    property var tabs
    property var tabDrag
    property real tabHeight: 24
    property real availableWidth: 600
    property var palette: KitPalette

    spacing: 3

    readonly property int pinnedCount: tabs ? tabs.pinnedCount : 0
    readonly property int unpinnedCount: tabs ? tabs.unpinnedCount : 0
    readonly property real roomForUnpinned: availableWidth - home.width - 3 - newTab.width - 3
                                            - (pinnedCount > 0 ? pinnedRow.width + 3 : 0)
    readonly property bool unpinnedFit: WorkspaceShellRules.unpinnedTabsFit(unpinnedCount, roomForUnpinned)

    // Side by side, the unpinned tabs share the room: each keeps the width it asks for while the
    // room allows, the widest ones give up width first, and none goes below 96 pt.
    property int layoutRevision: 0
    property var fitted: ({})
    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    // qmllint disable type
    function relayout() { Qt.callLater(tabStrip.computeFit) }
    // qmllint enable type
    function computeFit() {
        const cells = []
        for (let i = 0; i < fittingRepeater.count; ++i) {
            const cell = fittingRepeater.itemAt(i)
            if (cell && cell.inRow) cells.push({key: cell.tabKey, natural: cell.naturalWidth})
        }
        cells.sort((a, b) => a.natural - b.natural)
        let remaining = roomForUnpinned - 3 * Math.max(0, cells.length - 1)
        const widths = {}
        for (let i = 0; i < cells.length; ++i) {
            const share = remaining / (cells.length - i)
            const width = Math.max(96, Math.min(cells[i].natural, share))
            widths[cells[i].key] = width
            remaining -= width
        }
        fitted = widths
        ++layoutRevision
    }
    function fittedWidth(key, revision, natural) {
        return fitted[key] !== undefined ? fitted[key] : natural
    }
    onRoomForUnpinnedChanged: relayout()
    onUnpinnedCountChanged: relayout()

    // Each row reports the frames of its own cells, in its own coordinates.
    function rowFrames(repeaters) {
        const list = []
        for (const rep of repeaters) {
            for (let i = 0; i < rep.count; ++i) {
                const cell = rep.itemAt(i)
                if (cell && cell.inRow)
                    list.push({key: cell.tabKey, x: cell.x, y: cell.y, width: cell.width, height: cell.height})
            }
        }
        return list
    }
    function reportFrames() {
        if (!tabDrag) return
        tabDrag.reportFrames("pinned", rowFrames([pinnedRepeater]))
        tabDrag.reportFrames("unpinned", rowFrames(unpinnedFit ? [fittingRepeater] : [scrollingRepeater]))
    }
    Connections {
        target: tabStrip.tabDrag
        function onMoveRequested(key, steps) { tabStrip.tabs.moveBy(key, steps) }
    }

    WorkspaceTabButton {
        id: home
        objectName: "WorkspaceTab-Home"
        anchors.verticalCenter: parent.verticalCenter
        height: tabStrip.tabHeight
        title: "Home"
        systemImage: "house"
        isHome: true
        isSelected: tabStrip.tabs ? tabStrip.tabs.selectedKey === "home" : true
        onSelectRequested: tabStrip.tabs.select("home")
    }

    Row {
        id: pinnedRow
        objectName: "WorkspacePinnedTabRow"
        visible: tabStrip.pinnedCount > 0
        spacing: 3
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            id: pinnedRepeater
            model: tabStrip.tabs
            delegate: WorkspaceTabCell {
                strip: tabStrip
                group: "pinned"
            }
        }
    }

    Row {
        id: fittingRow
        objectName: "WorkspaceTabRow"
        visible: tabStrip.unpinnedCount > 0 && tabStrip.unpinnedFit
        spacing: 3
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            id: fittingRepeater
            model: fittingRow.visible ? tabStrip.tabs : null
            delegate: WorkspaceTabCell {
                strip: tabStrip
                group: "unpinned"
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "WorkspaceTabScroller"
        visible: tabStrip.unpinnedCount > 0 && !tabStrip.unpinnedFit
        width: Math.max(96, tabStrip.roomForUnpinned)
        height: tabStrip.tabHeight + 6
        anchors.verticalCenter: parent.verticalCenter
        contentWidth: scrollingRow.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: !(tabStrip.tabDrag && tabStrip.tabDrag.draggedKey.length > 0)
        Behavior on contentX { enabled: scroller.animates; NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        property bool animates: false

        function centreSelected(animated) {
            for (let i = 0; i < scrollingRepeater.count; ++i) {
                const cell = scrollingRepeater.itemAt(i)
                if (cell && cell.inRow && cell.isSelected) {
                    animates = animated
                    const target = cell.x + cell.width / 2 - width / 2
                    contentX = Math.max(0, Math.min(target, contentWidth - width))
                    animates = false
                    return
                }
            }
        }
        // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
        // qmllint disable type
        onVisibleChanged: if (visible) Qt.callLater(() => centreSelected(false))
        property string followedKey: tabStrip.tabs ? tabStrip.tabs.selectedKey : ""
        onFollowedKeyChanged: if (visible) Qt.callLater(() => scroller.centreSelected(true))
        // qmllint enable type
        WheelHandler {
            orientation: Qt.Vertical | Qt.Horizontal
            onWheel: (event) => {
                const delta = event.pixelDelta.x !== 0 ? event.pixelDelta.x : (event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y) / 2
                scroller.contentX = Math.max(0, Math.min(scroller.contentX - delta, scroller.contentWidth - scroller.width))
            }
        }
        Row {
            id: scrollingRow
            objectName: "WorkspaceTabRow"
            spacing: 3
            y: 3
            Repeater {
                id: scrollingRepeater
                model: scroller.visible ? tabStrip.tabs : null
                delegate: WorkspaceTabCell {
                    strip: tabStrip
                    group: "unpinned"
                    fixedWidth: 96
                }
            }
        }
        // The fading ends of the scrolling tabStrip.
        Rectangle {
            parent: scroller
            anchors.left: parent.left
            width: Math.max(3, scroller.width * 0.025)
            height: parent.height
            visible: scroller.contentX > 0
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: tabStrip.palette.workspaceHighlight }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        Rectangle {
            parent: scroller
            anchors.right: parent.right
            width: Math.max(3, scroller.width * 0.025)
            height: parent.height
            visible: scroller.contentX < scroller.contentWidth - scroller.width - 0.5
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: tabStrip.palette.workspaceHighlight }
            }
        }
    }

    Item {
        id: newTab
        objectName: "WorkspaceNewTabButton"
        width: tabStrip.tabHeight
        height: tabStrip.tabHeight
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: "New Tab"
        Accessible.onPressAction: newTab.openMenu()
        // qmllint disable type
        ToolTip.visible: newTabHover.hovered && !(menuLoader.item && menuLoader.item.visible)
        // qmllint enable type
        ToolTip.delay: 700
        ToolTip.text: "New Tab"
        function openMenu() {
            makeMenuItems()
            // qmllint disable type
            menuLoader.item.popup(newTab, 0, newTab.height + 4)
            // qmllint enable type
        }
        // The menu with its recording items is made a turn after the window's first frame is on
        // screen, or as the menu first opens if that comes sooner.
        property bool menuItemsMade: false
        function makeMenuItems() { menuItemsMade = true }
        Connections {
            target: newTab.Window.window
            enabled: !newTab.menuItemsMade
            function onFrameSwapped() {
                // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
                // qmllint disable type
                Qt.callLater(newTab.makeMenuItems)
                // qmllint enable type
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 7
            color: newTabHover.hovered ? tabStrip.palette.workspacePressedWash : "transparent"
        }
        KitSymbol {
            anchors.centerIn: parent
            name: "plus"
            size: 13
            color: tabStrip.palette.workspaceSecondaryText
        }
        HoverHandler { id: newTabHover }
        TapHandler { onTapped: newTab.openMenu() }

        Loader {
            id: menuLoader
            active: newTab.menuItemsMade
            sourceComponent: Component {
                Menu {
                    id: menu
                    objectName: "WorkspaceNewTabMenu"
                    // Opened from a tap, the menu takes the keys: Escape closes it.
                    focus: true
                    MenuItem {
                        enabled: false
                        visible: tabStrip.tabs && tabStrip.tabs.unopenedRecordings.count > 0
                        height: visible ? implicitHeight : 0
                        text: "Open in a New Tab"
                    }
                    Instantiator {
                        model: tabStrip.tabs ? tabStrip.tabs.unopenedRecordings : []
                        delegate: MenuItem {
                            required property var recordingId
                            required property string displayName
                            text: displayName
                            // The entry leaves the menu as its recording opens, and a menu that
                            // loses the entry being triggered never closes: the menu goes first.
                            onTriggered: {
                                const id = recordingId
                                menu.dismiss()
                                // qmllint disable type
                                Qt.callLater(function() { tabStrip.tabs.openRecording(id) })
                                // qmllint enable type
                            }
                        }
                        onObjectAdded: (index, object) => menu.insertItem(index + 1, object)
                        onObjectRemoved: (index, object) => menu.removeItem(object)
                    }
                    MenuSeparator {
                        visible: tabStrip.tabs && tabStrip.tabs.unopenedRecordings.count > 0
                        height: visible ? implicitHeight : 0
                    }
                    MenuItem {
                        objectName: "WorkspaceNewTabImport"
                        text: "Import…"
                        onTriggered: tabStrip.workspace.isImporterPresented = true
                    }
                }
            }
        }
    }
}
