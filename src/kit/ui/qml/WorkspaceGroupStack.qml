import QtQuick

// A vertical stack of its children, `spacing` apart, each at the full width; invisible notes
// (WorkspaceInfoText, never visible) take no room and add no spacing.
Column {
    id: stack
    spacing: 8
    function fillWidth() {
        for (var i = 0; i < children.length; ++i) {
            var c = children[i]
            if (c.visible) c.width = Qt.binding(function () { return stack.width })
        }
    }
    onChildrenChanged: fillWidth()
    Component.onCompleted: fillWidth()
}
