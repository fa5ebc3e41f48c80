import QtQuick

// Qt 6.4's own file and folder dialogs (made in the window's overlay as they first open) paint their
// folder path on a plain white rectangle whatever the palette, so in the dark look the path was
// white on white. Each such dialog, as it comes up in `overlay`, has its path's ground follow its
// header's colour (the palette's light role, which the window sets for both looks).
Item {
    id: look
    property Item overlay: null

    visible: false

    Connections {
        target: look.overlay
        function onChildrenChanged() { look.fitAll() }
    }

    function fitAll() {
        if (!overlay) return
        for (let i = 0; i < overlay.children.length; ++i) fit(overlay.children[i])
    }
    // The dialog's title (its objectName is Qt's) and, beside it in the header, the folder path.
    function fit(popupItem) {
        const title = titleIn(popupItem, 5)
        if (!title || !title.parent || title.parent.children.length < 2) return
        const path = title.parent.children[1]
        const ground = path.background
        if (ground) ground.color = Qt.binding(function() { return title.palette.window })
    }
    function titleIn(item, depth) {
        if (!item) return null
        if (item.objectName === "dialogTitleBarLabel") return item
        if (depth === 0) return null
        for (let i = 0; i < item.children.length; ++i) {
            const found = titleIn(item.children[i], depth - 1)
            if (found) return found
        }
        return null
    }
}
