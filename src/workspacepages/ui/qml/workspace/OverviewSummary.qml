import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// The local summary: four tiles (analysis runs, preprocessing runs, Research Handoffs,
// projects), four columns from 620 points or before measuring, else two; a tile is chosen while
// an item of its kind is selected.
Item {
    id: summary
    property var model
    Analysis.AnalysisSectionStyle { id: looks }
    objectName: "WorkspaceLocalSummary"
    implicitHeight: grid.implicitHeight + 28
    height: implicitHeight
    GridLayout {
        id: grid
        x: 16
        y: 14
        width: summary.width - 32
        columns: summary.model.summaryColumns
        columnSpacing: 12
        rowSpacing: 12
        Repeater {
            model: summary.model.tiles
            Rectangle {
                id: tile
                required property var model
                objectName: tile.model.identifier
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 10
                implicitHeight: tileStack.implicitHeight + 22
                radius: 11
                color: tile.model.isChosen ? looks.selectedGround : hover.hovered ? looks.hoverGround
                                                                                 : (looks.dark ? "#2A2A2A" : "white")
                border.width: tile.model.isChosen ? 1.5 : 1
                border.color: tile.model.isChosen ? looks.accent : looks.controlBorder
                Accessible.role: Accessible.Button
                Accessible.name: tile.model.label
                Accessible.description: String(tile.model.count)
                HoverHandler { id: hover }
                TapHandler { onTapped: summary.model.openDestination(tile.model.destination) }
                Column {
                    id: tileStack
                    x: 13
                    y: 11
                    width: tile.width - 26
                    spacing: 3
                    RowLayout {
                        width: parent.width
                        spacing: 6
                        Text {
                            text: String(tile.model.count)
                            font.pointSize: looks.pt(24)
                            font.weight: 650
                            color: looks.primaryText
                        }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                        KitSymbol {
                            visible: summary.model.tileNameLines >= 2
                            name: tile.model.symbol; size: 14; color: looks.accent
                        }
                    }
                    Row {
                        width: parent.width
                        spacing: 6
                        KitSymbol {
                            visible: summary.model.tileNameLines < 2
                            name: tile.model.symbol; size: 14; color: looks.accent
                        }
                        Text {
                            width: parent.width - (summary.model.tileNameLines < 2 ? 22 : 0)
                            text: tile.model.title
                            font.pointSize: looks.pt(12)
                            font.weight: Font.Medium
                            color: looks.secondaryText
                            wrapMode: Text.Wrap
                            maximumLineCount: summary.model.tileNameLines
                            height: summary.model.tileNameLines * Math.ceil(fontMetrics.height)
                            elide: Text.ElideRight
                            FontMetrics { id: fontMetrics; font.pointSize: looks.pt(12) }
                        }
                    }
                }
            }
        }
    }
}
