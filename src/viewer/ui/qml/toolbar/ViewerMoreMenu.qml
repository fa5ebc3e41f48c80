import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Viewer

// The More menu: view settings, rows and paging, tools, research, compare, print, shortcuts.
Menu {
    id: menu
    objectName: "ViewerMoreMenuContent"
    property ViewerCommands commands: null
    signal shortcutsRequested()

    function chosen(command) {
        if (command === "showShortcuts") menu.shortcutsRequested()
        else menu.commands.run(command)
    }

    onAboutToShow: {
        // Titles that follow the viewer's state are rebuilt each time the menu opens.
        while (menu.count > 0) { const old = menu.takeItem(0); if (old) old.destroy() }
        const items = menu.commands ? menu.commands.moreItems : []
        for (let i = 0; i < items.length; ++i) {
            if (i > 0 && items[i - 1].section !== items[i].section) menu.addItem(separator.createObject(menu.contentItem))
            const data = items[i]
            if (data.command === "rowsAndZoom") menu.addMenu(rowsMenu.createObject(menu.contentItem))
            else if (data.command === "pagingSpeed") menu.addMenu(speedMenu.createObject(menu.contentItem))
            else if (data.command === "compare") menu.addMenu(compareMenu.createObject(menu.contentItem, { commands: menu.commands }))
            else menu.addItem(entry.createObject(menu.contentItem, { text: data.title, command: data.command }))
        }
        // As wide as the widest entry, so no title is cut (the window keeps the menu inside it).
        let widest = 0
        for (let k = 0; k < menu.count; ++k) {
            const shown = menu.itemAt(k)
            if (shown) widest = Math.max(widest, shown.implicitWidth)
        }
        menu.width = Math.max(menu.implicitWidth, widest + menu.leftPadding + menu.rightPadding)
    }

    Component {
        id: entry
        MenuItem {
            property string command
            objectName: "ViewerMore-" + command
            // Inside a component Qt 6.4's qmllint takes this file's root for its base type.
            // qmllint disable type
            onTriggered: menu.chosen(command)
            // qmllint enable type
        }
    }
    Component { id: separator; MenuSeparator {} }
    Component {
        id: rowsMenu
        Menu {
            title: "Rows and Zoom"
            objectName: "ViewerMoreRowsAndZoom"
            MenuItem { text: "Rows per Screen"; enabled: false }
            Repeater {
                // By count: the entries change in place, so an open menu keeps its items and order.
                model: menu.commands ? menu.commands.rowsItems.length : 0
                MenuItem {
                    required property int index
                    // Inside a component Qt 6.4's qmllint takes this file's root for its base type.
                    // qmllint disable type
                    readonly property var modelData: menu.commands ? (menu.commands.rowsItems[index] || ({})) : ({})
                    text: modelData.title
                    checkable: true
                    checked: modelData.isChecked === true
                    // A click toggles the item; the check follows the viewer's state again.
                    onToggled: checked = Qt.binding(() => modelData.isChecked === true)
                    onTriggered: menu.commands.run("setRowsPerScreen", modelData.value)
                }
            }
            MenuSeparator {}
            Repeater {
                // By count: the entries change in place, so an open menu keeps its items and order.
                model: menu.commands ? menu.commands.zoomItems.length : 0
                MenuItem {
                    required property int index
                    readonly property var modelData: menu.commands ? (menu.commands.zoomItems[index] || ({})) : ({})
                    text: modelData.title
                    enabled: modelData.isEnabled === true
                    onTriggered: menu.commands.run(modelData.command)
                    // qmllint enable type
                }
            }
        }
    }
    Component {
        id: speedMenu
        Menu {
            title: "Automatic Paging Speed"
            objectName: "ViewerMorePagingSpeed"
            Repeater {
                // By count: the entries change in place, so an open menu keeps its items and order.
                model: menu.commands ? menu.commands.pagingSpeedItems.length : 0
                MenuItem {
                    required property int index
                    // Inside a component Qt 6.4's qmllint takes this file's root for its base type.
                    // qmllint disable type
                    readonly property var modelData: menu.commands ? (menu.commands.pagingSpeedItems[index] || ({})) : ({})
                    text: modelData.title
                    checkable: true
                    checked: modelData.isChecked === true
                    // A click toggles the item; the check follows the viewer's state again.
                    onToggled: checked = Qt.binding(() => modelData.isChecked === true)
                    onTriggered: menu.commands.run("setAutoPageSeconds", modelData.value)
                    // qmllint enable type
                }
            }
        }
    }
    Component { id: compareMenu; ViewerCompareMenu {} }
}
