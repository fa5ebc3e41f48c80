import QtQuick

// A quiet row button that asks the enclosing list table to delete its row, through the same
// confirmation as a swipe; outside a deletable row it does nothing.
KitRowButton {
    id: button
    isQuiet: true
    onClicked: {
        for (let p = button.parent; p; p = p.parent) {
            if (p.workspaceRowDeleteRequest !== undefined) {
                if (p.workspaceRowDeleteRequest) p.workspaceRowDeleteRequest();
                return;
            }
        }
    }
}
