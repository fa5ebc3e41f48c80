import QtQuick
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// One result table on a figure card: the card's title and optional caption, the table, then
// whatever the page puts inside as notes. `identifier` names the card for tests and assistive
// technologies.
KitFigureCard {
    id: card
    property string identifier: ""
    // The table's AnalysisTableModel.
    property AnalysisTableModel table: null
    // The notes under the table: `notes: [ ... ]`.
    property alias notes: notesColumn.data
    readonly property alias resultTable: resultTable

    objectName: identifier
    width: parent ? parent.width : implicitWidth
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    AnalysisResultTable {
        id: resultTable
        objectName: card.identifier !== "" ? card.identifier + "-Table" : "AnalysisResultTable"
        width: parent ? parent.width : implicitWidth
        value: card.table
    }
    Column {
        id: notesColumn
        width: parent ? parent.width : 0
        spacing: 4
        visible: children.length > 0
    }
}
