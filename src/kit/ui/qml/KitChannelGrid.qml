import QtQuick
import Nevoscan.Kit

// A lazy grid of channel chips: `mostInARow` columns, fewer when cells of `minimumCellWidth`
// (plus 5 pt gaps) do not fit the measured width, at least one; rows 5 pt apart. Chips of rows
// off screen are not built. A delegate sizes itself to the grid's `cellContentWidth` and
// `rowHeight`.
Item {
    id: grid
    property real minimumCellWidth: 80
    property int mostInARow: 6
    property real rowHeight: 24
    property alias model: view.model
    property alias delegate: view.delegate
    property alias count: view.count
    readonly property int columns: KitMetrics.channelGridColumns(width, minimumCellWidth, mostInARow)
    readonly property real cellContentWidth: view.cellWidth - 5
    readonly property alias view: view

    implicitWidth: 400
    implicitHeight: Math.max(0, Math.ceil(view.count / columns) * view.cellHeight - 5)

    GridView {
        id: view
        // One trailing gap wider than the grid, so every column is `cellContentWidth` + 5.
        width: grid.width + 5
        height: grid.height
        cellWidth: (grid.width + 5) / grid.columns
        cellHeight: grid.rowHeight + 5
        interactive: contentHeight > height + 5
        boundsBehavior: Flickable.StopAtBounds
        clip: true
    }

    // A row below the visible ones is made in the background. When the grid goes while one is
    // still being made (its page closed right after opening), letting go of the model first
    // cancels it; otherwise it fails against the gone context and Qt reports the failure.
    Component.onDestruction: view.model = null
}
