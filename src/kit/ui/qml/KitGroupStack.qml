import QtQuick

// A vertical stack of its children, `spacing` apart, each at the full width; invisible notes
// (KitInfoText, never visible) take no room and add no spacing. Every child is given the
// width, shown or not: a child hidden when the stack is made (or the stack itself hidden then)
// takes its place when it is shown, as the column lays out only children of some width.
Column {
    id: stack
    spacing: 8
    function fillWidth() {
        for (var i = 0; i < children.length; ++i) {
            children[i].width = Qt.binding(function () { return stack.width })
        }
    }
    onChildrenChanged: fillWidth()
    Component.onCompleted: fillWidth()
}
