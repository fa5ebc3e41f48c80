import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// A result table (an AnalysisTableModel from the page's view-model): the plain grid when it fits
// the width offered, else the turned grid when the table may be turned and that fits, else the
// plain grid in a horizontal scroll view. Texts keep their natural size; only a row note wraps,
// to two lines. Text columns and the row-name column are leading-aligned, number columns
// trailing; cautions are orange, "Unavailable" secondary.
Item {
    id: table
    property AnalysisTableModel value
    // "plain", "turned" or "scrolling": the alternative shown for the current width.
    readonly property string layout: ["plain", "turned", "scrolling"][alternative]
    readonly property int alternative: {
        const canTurn = table.value !== null && table.value.canTurn
        const fitting = AnalysisLayoutRules.firstFitting(
            canTurn ? [plainGrid.implicitWidth + 4, turnedGrid.implicitWidth + 4, 0]
                    : [plainGrid.implicitWidth + 4, 0], table.width)
        return canTurn ? fitting : (fitting === 0 ? 0 : 2)
    }

    implicitWidth: plainGrid.implicitWidth + 4
    implicitHeight: alternative === 1 ? turnedGrid.implicitHeight
                                      : plainGrid.implicitHeight + (alternative === 2 ? 8 : 0)
    width: parent ? parent.width : implicitWidth
    height: implicitHeight

    component Grid: GridLayout {
        id: grid
        property RecordListModel cells: null
        property int columnCount: 1
        columns: Math.max(1, columnCount)
        columnSpacing: 14
        rowSpacing: 0
        Repeater {
            model: grid.cells
            delegate: Item {
                id: cell
                required property string kind
                required property int row
                required property int column
                required property int columnSpan
                required property string text
                required property string detail
                required property string note
                required property bool isLeading
                required property string tone
                readonly property bool isRule: kind === "rule"
                readonly property bool isHeading: kind === "heading"
                readonly property bool isName: kind === "name"
                Layout.row: row
                Layout.column: column
                Layout.columnSpan: columnSpan
                Layout.fillWidth: isRule || isName
                Layout.preferredWidth: isRule ? 0 : -1
                Layout.preferredHeight: isRule ? 1 : -1
                Layout.alignment: (isLeading ? Qt.AlignLeft : Qt.AlignRight)
                                  | (isHeading ? Qt.AlignVCenter : Qt.AlignTop)
                implicitWidth: isRule ? 0 : stack.implicitWidth
                implicitHeight: isRule ? 1 : stack.implicitHeight + (isHeading ? 10 : 12)
                objectName: "AnalysisTableCell-" + kind + "-" + row + "-" + column

                Rectangle {
                    visible: cell.isRule
                    anchors.fill: parent
                    color: KitPalette.workspaceDividerLine
                }
                Column {
                    id: stack
                    visible: !cell.isRule
                    y: cell.isHeading ? 5 : 6
                    x: cell.isLeading ? 0 : cell.width - width
                    width: cell.isName ? cell.width : implicitWidth
                    spacing: cell.isHeading ? 0 : 1
                    // The natural width leaves out the note, which wraps in the column.
                    Text {
                        id: mainText
                        objectName: "AnalysisTableCellText"
                        anchors.right: cell.isLeading ? undefined : parent.right
                        text: cell.isHeading ? KitMetrics.headingText(cell.text)
                                             : cell.text
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(cell.isHeading ? 10.5 : 13)
                        font.weight: cell.isHeading || cell.isName ? Font.DemiBold : Font.Normal
                        font.letterSpacing: cell.isHeading ? 0.4 : 0
                        color: cell.isHeading ? KitPalette.workspaceSecondaryText
                             : cell.tone === "caution" ? KitPalette.workspaceOrangeText
                             : cell.tone === "secondary" ? KitPalette.workspaceSecondaryText
                             : KitPalette.workspaceText
                        Accessible.name: cell.text
                    }
                    Text {
                        visible: text !== ""
                        anchors.right: cell.isLeading ? undefined : parent.right
                        text: cell.detail
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(cell.isHeading ? 10 : 11.5)
                        color: KitPalette.workspaceSecondaryText
                    }
                    Row {
                        objectName: "AnalysisTableRowNote"
                        visible: cell.isName && cell.note !== ""
                        width: parent.width
                        spacing: 4
                        KitSymbol {
                            name: "nosign"
                            size: 11
                            y: 2
                            color: KitPalette.workspaceOrangeText
                        }
                        Text {
                            width: Math.max(40, parent.width - 15)
                            text: cell.note
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: KitPalette.workspaceOrangeText
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "AnalysisResultTablePlain"
        visible: table.alternative !== 1
        width: table.width
        height: plainGrid.implicitHeight + (table.alternative === 2 ? 8 : 0)
        contentWidth: plainGrid.width + 4
        contentHeight: plainGrid.implicitHeight
        clip: table.alternative === 2
        interactive: table.alternative === 2
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar {
            objectName: "AnalysisResultTableScrollBar"
            policy: table.alternative === 2 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        Grid {
            id: plainGrid
            x: 2
            width: implicitWidth
            cells: table.value !== null ? table.value.plainCells : null
            columnCount: table.value !== null ? table.value.plainColumns : 1
        }
    }

    Grid {
        id: turnedGrid
        objectName: "AnalysisResultTableTurned"
        visible: table.alternative === 1
        x: 2
        width: implicitWidth
        cells: table.value !== null && table.value.canTurn ? table.value.turnedCells : null
        columnCount: table.value !== null && table.value.canTurn ? table.value.turnedColumns : 1
    }
}
