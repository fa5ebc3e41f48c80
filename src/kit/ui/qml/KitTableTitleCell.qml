import QtQuick
import Nevoscan.Kit

// The title cell of table rows: a semibold title of at most two lines and an optional detail of
// at most `detailLineLimit` lines. `row`, `columnId` and `columnsHidden` come from the table.
Column {
    id: cell
    property string title: ""
    property var detail: undefined
    property int detailLineLimit: 1
    property var row
    property string columnId
    property bool columnsHidden
    property color textColor: KitPalette.text
    readonly property string text: title
    spacing: 1

    Text {
        width: cell.width
        text: cell.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pointSize: KitMetrics.pointSize(12.5)
        font.weight: Font.DemiBold
        color: cell.textColor
    }
    Text {
        objectName: "WorkspaceTableTitleDetail"
        visible: cell.detail !== undefined && cell.detail !== null && cell.detail.length > 0
        width: cell.width
        text: visible ? cell.detail : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: cell.detailLineLimit
        elide: Text.ElideRight
        font.pointSize: KitMetrics.pointSize(11.5)
        color: KitPalette.platformSecondary
    }
}
