import QtQuick

// One row of column-aligned cells: child i is placed at the leading edge of column i, vertically
// centred, given its column's width (`widths`, from the owner's layout rule) and `gap` between
// columns. Children beyond the columns, and a child whose `gridSkipped` is true, are not shown.
Item {
    id: grid
    property var widths: []
    property real gap: 10
    implicitHeight: {
        let h = 0
        for (let i = 0; i < children.length; ++i)
            if (children[i].gridSkipped !== true && children[i].delegate === undefined) h = Math.max(h, children[i].implicitHeight)
        return h
    }
    function place() {
        const columnWidths = widths || []
        let x = 0
        let column = 0
        for (let i = 0; i < children.length; ++i) {
            const c = children[i]
            if (c.delegate !== undefined) continue  // a Repeater: its items are the cells
            if (c.gridSkipped === true || column >= columnWidths.length) { c.visible = false; continue }
            c.visible = true
            c.x = x
            c.width = columnWidths[column]
            c.anchors.verticalCenter = grid.verticalCenter
            x += columnWidths[column] + gap
            ++column
        }
    }
    onWidthsChanged: place()
    onHeightChanged: place()
    onChildrenChanged: place()
    Component.onCompleted: place()
}
