import QtQuick
import Nevoscan.Compact

// The delete confirmation: shown while `item` holds something, titled and worded for it, with a
// destructive button ("PhoneConfirmDelete", at least 150 points wide, read by its plain title)
// that runs `perform(item)`, and "Cancel". Either way `finished()` asks the owner to clear `item`.
PhoneAlert {
    id: confirm
    property var item: null
    // Functions of the item, or fixed texts.
    property var titleOf: function(item) { return "" }
    property var messageOf: function(item) { return "" }
    property var actionTitleOf: function(item) { return "Delete" }
    readonly property bool hasItem: item !== null && item !== undefined
    signal perform(var item)
    signal finished()

    function textOf(source) {
        if (!hasItem) return ""
        return typeof source === "function" ? String(source(item)) : String(source)
    }

    objectName: "PhoneConfirmDeleteAlert"
    title: textOf(titleOf)
    message: textOf(messageOf)
    visible: hasItem
    actions: [
        { title: "Cancel", role: "cancel", identifier: "PhoneConfirmCancel" },
        { title: confirm.textOf(confirm.actionTitleOf), role: "destructive", identifier: "PhoneConfirmDelete",
          minimumWidth: PhoneMetrics.deleteButtonMinimumWidth }
    ]
    width: Math.min(Math.max(300, 2 * PhoneMetrics.deleteButtonMinimumWidth), (parent ? parent.width : 320) - 40)
    onChosen: (index) => {
        const item = confirm.item
        if (index === 1 && item !== null && item !== undefined) confirm.perform(item)
        confirm.finished()
    }
    onRejected: confirm.finished()
}
