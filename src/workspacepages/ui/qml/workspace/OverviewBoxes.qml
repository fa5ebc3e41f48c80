import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// The boxes of further destinations ("Presets", "Review Decisions", "Projects" with the Batch
// Handoff card), `boxesPerRow` to a row, every box of the same width, their rows at the top.
Item {
    id: boxes
    property var model
    Analysis.AnalysisSectionStyle { id: looks }
    objectName: "WorkspaceOverviewBoxes"
    readonly property int perRow: model.boxesPerRow
    readonly property real boxWidth: (width - 32 - 12 * (perRow - 1)) / perRow
    implicitHeight: grid.implicitHeight + 30
    height: implicitHeight
    GridLayout {
        id: grid
        x: 16
        y: 14
        width: boxes.width - 32
        columns: boxes.perRow
        columnSpacing: 12
        rowSpacing: 12
        Repeater {
            model: boxes.model.boxes
            KitBox {
                id: box
                required property var model
                objectName: "WorkspaceOverviewBox-" + box.model.key
                title: box.model.title
                Layout.preferredWidth: boxes.boxWidth
                Layout.maximumWidth: boxes.boxWidth
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                Repeater {
                    model: box.model.rows
                    KitColumnRow {
                        required property var modelData
                        width: box.width
                        title: modelData.title
                        icon: modelData.symbol
                        value: modelData.value !== "" ? modelData.value : undefined
                        showsChevron: true
                        isLast: modelData.isLast
                        identifier: modelData.identifier
                        actionable: true
                        onActivated: boxes.model.openDestination(modelData.destination)
                    }
                }
                Rectangle {
                    id: batch
                    visible: box.model.hasBatchEntry
                    objectName: "Card-BatchHandoffEntry"
                    width: box.width
                    height: visible ? 34 : 0
                    color: batchHover.hovered ? looks.hoverGround : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: "Batch Handoff"
                    Accessible.description: "Several recordings and windows in one package"
                    HoverHandler { id: batchHover }
                    TapHandler { onTapped: boxes.model.openDestination("batchHandoff") }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 7
                        Text {
                            text: "BATCH HANDOFF"
                            font.pointSize: looks.pt(11); font.weight: Font.DemiBold; font.letterSpacing: 0.44
                            color: looks.tertiaryText
                        }
                        KitInfoMark {
                            title: "Batch Handoff"
                            notes: [{id: "Several recordings and windows in one package", text: "Several recordings and windows in one package"}]
                            tint: looks.tertiaryText
                            size: 12
                            textSize: 11
                        }
                        Item { Layout.fillWidth: true }
                        Text { text: "\u203A"; font.pointSize: looks.pt(12); color: looks.tertiaryText }
                    }
                }
            }
        }
    }
}
