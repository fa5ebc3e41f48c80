import QtQuick
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The parameters of a result as a titled section: the heading over a card whose rows stand in
// one column, or in two once the card offers 2 × 280 + 20 = 580 pt and there are at least four
// rows. The rows are the section's children (AnalysisMetadataRow, or a Repeater of them).
Column {
    id: section
    property string title: ""
    default property alias rows: columns.data
    readonly property alias columns: columns

    objectName: "AnalysisWorkspaceParameters"
    width: parent ? parent.width : implicitWidth
    spacing: 7
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    KitPanelHeading {
        width: parent.width
        text: section.title
    }
    KitPanelCard {
        width: parent.width
        padding: 0
        Item {
            width: parent ? parent.width : 0
            implicitHeight: Math.max(0, columns.implicitHeight - 1)
            clip: true
            AnalysisParameterColumns {
                id: columns
                objectName: "AnalysisParameterColumns"
                y: -1
                width: parent.width
                height: implicitHeight
                minimumColumnWidth: 280
                columnSpacing: 20
                rowSpacing: 0
            }
        }
    }
}
