import QtQuick

// The header or footer of a ListView in a file under `pragma ComponentBehavior: Bound`. Qt 6.4's
// ListView makes its header and footer in a context of their own, which the file's own (bound)
// components refuse; so the list is given this slot's `component`, of this file, and the slot
// moves its `content` (an item of the list's file, made with it) into what the list made, which
// then takes the content's height and the list's width.
Item {
    id: slot
    required property ListView list
    property Item content: null
    // The list's footer rather than its header.
    property bool isFooter: false
    readonly property Component component: blank

    visible: false

    Component {
        id: blank
        Item {}
    }

    function place() {
        if (!slot.list) return
        const host = slot.isFooter ? slot.list.footerItem : slot.list.headerItem
        if (!host || !slot.content) return
        slot.content.parent = host
        host.width = Qt.binding(function() { return slot.list.width })
        host.height = Qt.binding(function() { return slot.content.height })
    }
    Connections {
        target: slot.list
        function onHeaderItemChanged() { if (!slot.isFooter) slot.place() }
        function onFooterItemChanged() { if (slot.isFooter) slot.place() }
    }
    onContentChanged: slot.place()
    Component.onCompleted: slot.place()
}
