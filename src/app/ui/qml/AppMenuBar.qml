import QtQuick
import QtQuick.Controls
import Nevoscan.App

// The window's menu bar, built once from the command table (File, View, Go, Viewer, Help). Each
// item reads its entry of the table again when the window's workspace or front viewer changes
// (titles and enabling), and its Action owns the item's key once the item is made. Plain keys
// (arrows, Space, Page Up/Down, Home/End) are only shown: the viewer's focus scope takes them, so
// text fields keep theirs.
// The titles are made with the bar; the menus' items once the window's first frame is on screen
// (fillNextMenu() a menu at a time), or all as a menu first opens if that comes sooner. Until then `itemsMade` is false
// and the window's own shortcuts stand in for the items' keys.
MenuBar {
    id: bar
    objectName: "AppMenuBar"

    required property AppCommandsModel commands
    readonly property bool itemsMade: filledMenus === count && count > 0
    property int filledMenus: 0

    function fillMenus() {
        while (fillNextMenu()) {}
    }
    // Fills the first menu not yet filled; false when every menu is.
    function fillNextMenu() {
        if (filledMenus >= count) return false
        menuAt(filledMenus).fill()
        return true
    }

    Component {
        id: itemComponent
        AppMenuItem {
            id: menuItem
            property int tableIndex: -1
            readonly property var entry: tableIndex >= 0 && bar.commands.revision >= 0 ? bar.commands.entry(tableIndex) : null
            objectName: entry ? "AppMenuItem-" + entry.title : ""
            label: entry ? entry.title : ""
            keyText: entry ? entry.nativeKey : ""
            startsGroup: entry ? entry.startsGroup : false
            action: Action {
                text: menuItem.label
                shortcut: menuItem.entry ? menuItem.entry.key : ""
                enabled: menuItem.entry ? menuItem.entry.isEnabled : false
                onTriggered: bar.commands.trigger(menuItem.tableIndex)
            }
        }
    }

    // "Compare Side by Side": the library's newest recordings, names as plain text.
    Component {
        id: compareComponent
        Menu {
            id: compare
            objectName: "AppMenu-Compare Side by Side"
            title: "Compare Side by Side"
            width: 280
            Instantiator {
                model: bar.commands.compareEntries
                delegate: AppMenuItem {
                    required property var modelData
                    objectName: "AppCompareItem-" + modelData.key
                    label: modelData.title
                    onTriggered: bar.commands.compareWith(modelData.recordingId)
                }
                onObjectAdded: (index, object) => compare.insertItem(index, object)
                onObjectRemoved: (index, object) => compare.removeItem(object)
            }
        }
    }

    Instantiator {
        model: bar.commands.menus
        delegate: Menu {
            id: menu
            required property var modelData
            objectName: "AppMenu-" + modelData.title
            title: modelData.title
            delegate: AppMenuItem {}
            // The menu's title in the bar, once the menu is in it.
            property MenuBarItem barItem: null
            // Escape with the pointer still on the title: the bar leaves the title lit and stays
            // in its open-menus mode (a title it is hovered over opens its menu, and the click on
            // that title then closes it again). A closing the bar asked for itself (a click on the
            // title) is told by the title's click that follows at once.
            property bool settlesBar: false
            onAboutToHide: {
                if (!barItem || !barItem.hovered || !barItem.highlighted) return
                settlesBar = true
            }
            onClosed: settleBar()
            // The bar's own answer to a click on the open menu's title: it leaves that mode and
            // lights the title only while the pointer is on it.
            function settleBar() {
                if (!settlesBar || !barItem) return
                settlesBar = false
                barItem.triggered()
            }
            Connections {
                target: menu.barItem
                function onTriggered() { menu.settlesBar = false }
            }
            width: modelData.title === "Viewer" || modelData.title === "Help" ? 340 : 310
            property bool filled: false
            onAboutToShow: bar.fillMenus()
            function fill() {
                if (filled) return
                filled = true
                for (let i = 0; i < modelData.count; ++i) {
                    const at = modelData.first + i
                    if (bar.commands.entry(at).isSubmenu) {
                        menu.addMenu(compareComponent.createObject(menu))
                        const host = menu.itemAt(i)
                        host.enabled = Qt.binding(() => bar.commands.revision >= 0 && bar.commands.entry(at).isEnabled === true)
                        host.startsGroup = Qt.binding(() => bar.commands.revision >= 0 && bar.commands.entry(at).startsGroup === true)
                        host.objectName = "AppMenuItem-Compare Side by Side"
                        host.label = "Compare Side by Side"
                    } else {
                        menu.addItem(itemComponent.createObject(bar, {tableIndex: at}))
                    }
                }
                ++bar.filledMenus
            }
        }
        onObjectAdded: (index, object) => {
            bar.insertMenu(index, object)
            object.barItem = bar.itemAt(index)
        }
        onObjectRemoved: (index, object) => bar.removeMenu(object)
    }
}
