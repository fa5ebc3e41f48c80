import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0

// The multi-column table of the workspace's record lists, in a card: a header row, a rule and one
// row per record. Columns the width cannot hold are hidden by drop order (KitRules);
// the cells then learn that columns are hidden. The table never changes the rows: choosing writes
// `selectedID` and emits `chosen`, and a delete request (swipe, menu item, in-row delete button)
// only asks for confirmation; the caller's `deletion.delete(row)` runs after "Confirm".
//
//   columns:  [{id, title, width (or undefined), minimumWidth, dropOrder, alignment (Qt.Align*)}]
//   rows:     a list model with the role `record` (a row's fields; kit/ui/TableRows.h) for rows
//             that change while shown, or a JS array of records for a fixed list; `rowKey(row)`
//             gives a row's identifier (default row.id)
//   cell:     a Component with `property var row`, `property string columnId`,
//             `property bool columnsHidden` (default: the row's field of that name as cell text)
//   trailing: a Component with `property var row`, used when trailingWidth > 0
//   rowMenu:  function(row) -> [{title, action}] (none by default)
//   deletion: {actionTitle, confirmationTitle: function(row), message, delete: function(row)}
KitPanelCard {
    id: table
    property var columns: []
    property var rows: []
    property bool selectable: false
    property var selectedID: undefined
    property var rowKey: function(row) { return row.id; }
    property var rowIdentifier: function(row) { return "WorkspaceListRow-" + rowKey(row); }
    property real trailingWidth: 0
    property Component cell: null
    property Component trailing: null
    property var rowMenu: null
    property var deletion: null
    property string swipedRowID: ""
    property string deletingRowID: ""
    // The record a delete was asked for, while its row is listed.
    property var deletingRecord: undefined
    signal chosen(var id)

    readonly property var visibleColumns: KitRules.visibleColumns(columns, trailingWidth, measuredWidth)
    readonly property bool columnsHidden: visibleColumns.length < columns.length
    property real measuredWidth: 0
    readonly property int rowCount: !rows ? 0 : rows.count !== undefined ? rows.count : rows.length
    readonly property var deletingRow: deletingRowID.length === 0 ? undefined : deletingRecord

    padding: 0
    onWidthChanged: measuredWidth = width

    function requestDelete(row) {
        deletingRecord = row;
        deletingRowID = String(rowKey(row));
    }
    function choose(row) {
        if (!selectable) return;
        selectedID = rowKey(row);
        chosen(selectedID);
    }
    function flexibleWidth(lineWidth) {
        let fixed = 0, flexible = 0;
        for (const c of visibleColumns) {
            if (c.width !== undefined && c.width !== null) fixed += c.width; else flexible += 1;
        }
        const spacing = 10 * Math.max(visibleColumns.length - 1, 0);
        return flexible > 0 ? Math.max((lineWidth - fixed - spacing) / flexible, 0) : 0;
    }
    function columnWidth(column, lineWidth) {
        return column.width !== undefined && column.width !== null ? column.width : flexibleWidth(lineWidth);
    }

    // Header row.
    Item {
        objectName: "WorkspaceListHeader"
        width: table.width
        height: 26
        Row {
            id: headerRow
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            readonly property real lineWidth: table.width - 24 - (table.trailingWidth > 0 ? table.trailingWidth + 10 : 0)
            Repeater {
                model: table.visibleColumns
                Text {
                    required property var modelData
                    width: table.columnWidth(modelData, headerRow.lineWidth)
                    text: KitMetrics.headingText(String(modelData.title))
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: modelData.alignment !== undefined ? (modelData.alignment & 0x0F) : Text.AlignLeft
                    font.pointSize: KitMetrics.pointSize(10.5)
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.5
                    color: KitPalette.platformSecondary
                    Accessible.name: modelData.title
                }
            }
            Item { visible: table.trailingWidth > 0; width: table.trailingWidth; height: 1 }
        }
    }
    Rectangle { width: table.width; height: 1; color: KitPalette.line }

    Repeater {
        model: table.rows
        delegate: KitSwipeRow {
            id: swipeRow
            required property var model
            required property int index
            readonly property var record: model.record !== undefined ? model.record : model.modelData
            // A row that leaves a list model takes its pending delete with it (a JS array makes
            // every row again when it changes).
            Component.onDestruction: if (table.deletingRowID === rowID && table.rows && table.rows.count !== undefined)
                                         table.deletingRowID = ""
            readonly property bool isSelected: table.selectable && table.selectedID !== undefined
                                               && String(table.selectedID) === String(table.rowKey(record))
            // Controls inside the row (KitRowDeleteButton) find this request.
            readonly property var workspaceRowDeleteRequest: table.deletion ? function() { table.requestDelete(record); } : null

            width: table.width
            rowID: String(table.rowKey(record))
            openID: table.swipedRowID
            swipeEnabled: table.deletion !== null && table.deletion !== undefined
            onOpenChanging: function(id) { table.swipedRowID = id; }
            onDeleteRequested: table.requestDelete(record)
            Accessible.name: ""

            Item {
                width: swipeRow.width
                height: Math.max((cellsBlock.height + 12), 33) + (swipeRow.index < table.rowCount - 1 ? 1 : 0)
                Rectangle {
                    anchors.fill: parent
                    anchors.bottomMargin: swipeRow.index < table.rowCount - 1 ? 1 : 0
                    color: swipeRow.isSelected ? KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.14)
                                               : KitPalette.cardGround
                }
                Item {
                    id: cellsArea
                    objectName: table.rowIdentifier(swipeRow.record)
                    x: 0
                    width: table.width - (table.trailingWidth > 0 ? table.trailingWidth + 10 + 12 : 0)
                    height: Math.max((cellsBlock.height + 12), 33)
                    Accessible.role: table.selectable ? Accessible.Button : Accessible.StaticText
                    Accessible.name: cellTexts()
                    Accessible.selected: swipeRow.isSelected
                    Accessible.onPressAction: table.choose(swipeRow.record)
                    function cellTexts() {
                        let parts = [];
                        for (let i = 0; i < cellRepeater.count; ++i) {
                            const loader = cellRepeater.itemAt(i);
                            if (loader && loader.item && loader.item.text !== undefined) parts.push(loader.item.text);
                        }
                        return parts.join(", ");
                    }
                    Rectangle {
                        anchors.fill: parent
                        color: KitPalette.platformPrimary
                        opacity: table.selectable && !swipeRow.isSelected && cellsHover.hovered ? 0.07 : 0
                    }
                    HoverHandler { id: cellsHover; enabled: table.selectable }
                    TapHandler {
                        enabled: table.selectable
                        onTapped: table.choose(swipeRow.record)
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: rowMenuPopup.openMenu()
                    }
                    TapHandler {
                        acceptedDevices: PointerDevice.TouchScreen
                        onLongPressed: rowMenuPopup.openMenu()
                    }
                    Row {
                        id: cellsBlock
                        x: 12
                        y: 6
                        spacing: 10
                        readonly property real lineWidth: cellsArea.width - 12 - (table.trailingWidth > 0 ? 0 : 12)
                        Repeater {
                            id: cellRepeater
                            model: table.visibleColumns
                            Loader {
                                required property var modelData
                                readonly property var column: modelData
                                width: table.columnWidth(column, cellsBlock.lineWidth)
                                sourceComponent: table.cell ? table.cell : defaultCell
                                onLoaded: {
                                    item.row = Qt.binding(() => swipeRow.record);
                                    item.columnId = Qt.binding(() => column.id);
                                    item.columnsHidden = Qt.binding(() => table.columnsHidden);
                                    item.width = Qt.binding(() => width);
                                }
                            }
                        }
                    }
                }
                Loader {
                    visible: table.trailingWidth > 0 && table.trailing !== null
                    active: visible
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: cellsArea.verticalCenter
                    width: table.trailingWidth
                    sourceComponent: table.trailing
                    onLoaded: item.row = Qt.binding(() => swipeRow.record)
                }
                Rectangle {
                    visible: swipeRow.index < table.rowCount - 1
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: KitPalette.rowLine
                }
                KitRowMenu {
                    id: rowMenuPopup
                    row: swipeRow.record
                    items: table.rowMenu ? table.rowMenu(swipeRow.record) : []
                    deleteTitle: table.deletion ? table.deletion.actionTitle : ""
                    onDeleteChosen: table.requestDelete(swipeRow.record)
                }
            }
        }
    }

    Component {
        id: defaultCell
        KitListCellText {
            property var row
            property string columnId
            property bool columnsHidden
            text: row && row[columnId] !== undefined ? String(row[columnId]) : ""
        }
    }

    KitDeleteConfirmation {
        id: confirmation
        objectName: "WorkspaceListTableConfirmation"
        presented: table.deletingRow !== undefined && table.deletion !== null
        title: presented ? table.deletion.confirmationTitle(table.deletingRow) : ""
        message: presented ? table.deletion.message : ""
        actionTitle: table.deletion ? table.deletion.actionTitle : ""
        onConfirmed: {
            const row = table.deletingRow;
            if (row !== undefined) table.deletion.delete(row);
            table.swipedRowID = "";
            table.deletingRowID = "";
        }
        onCancelled: {
            table.deletingRowID = "";
            table.swipedRowID = "";
        }
        onDismissed: table.deletingRowID = ""
    }
}
