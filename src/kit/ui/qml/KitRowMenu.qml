import QtQuick
import QtQuick.Controls

// The context menu of a list table row: the caller's items, a separator, then the destructive
// delete item ("<action>…") when the table deletes rows. With neither it does not open.
Menu {
    id: menu
    objectName: "WorkspaceListRowMenu"
    property var row
    property var items: []
    property string deleteTitle: ""
    signal deleteChosen()
    readonly property bool hasItems: items.length > 0 || deleteTitle.length > 0

    function openMenu() { if (hasItems) popup(); }

    Repeater {
        model: menu.items
        MenuItem {
            required property var modelData
            text: modelData.title
            onTriggered: modelData.action()
        }
    }
    MenuSeparator { visible: menu.items.length > 0 && menu.deleteTitle.length > 0; height: visible ? implicitHeight : 0 }
    MenuItem {
        objectName: "WorkspaceListRowDeleteItem"
        visible: menu.deleteTitle.length > 0
        height: visible ? implicitHeight : 0
        text: menu.deleteTitle + "\u2026"
        onTriggered: menu.deleteChosen()
    }
}
