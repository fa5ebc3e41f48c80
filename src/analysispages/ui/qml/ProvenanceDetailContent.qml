import QtQuick
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The shared content of the Data & Processing History: Summary, Analysis Parameters, the bands,
// Excluded Windows and Validation in one column, or from 620 pt in two (the first two on the
// left, the other three on the right), by the width it is given. `detail` is a
// ProvenanceDetailValue.
KitWidthReader {
    id: content
    property var detail
    readonly property bool isTwoColumns: detail !== undefined && measuredWidth >= detail.twoColumnWidth
    readonly property real columnWidth: isTwoColumns ? (width - 14) / 2 : width

    objectName: "ProvenanceDetailContent"

    component Facts: KitPanelSection {
        id: facts
        property var rows: []
        Repeater {
            model: facts.rows
            delegate: KitPanelFactRow {
                required property var modelData
                objectName: "ProvenanceFact-" + modelData.label
                width: parent ? parent.width : 0
                label: modelData.label
                value: modelData.value
                isLast: modelData.isLast
            }
        }
    }

    Item {
        width: content.width
        implicitHeight: Math.max(left.implicitHeight, content.isTwoColumns ? right.implicitHeight : 0)
                        + (content.isTwoColumns ? 0 : right.implicitHeight + 14)
        height: implicitHeight

        Column {
            id: left
            objectName: "ProvenanceLeftColumn"
            width: content.columnWidth
            spacing: 14
            Facts {
                objectName: "ProvenanceSummary"
                width: parent.width
                title: "Summary"
                rows: content.detail ? content.detail.summary : []
            }
            Facts {
                objectName: "ProvenanceAnalysisParameters"
                width: parent.width
                title: "Analysis Parameters"
                rows: content.detail ? content.detail.parameters : []
            }
        }
        Column {
            id: right
            objectName: "ProvenanceRightColumn"
            x: content.isTwoColumns ? content.columnWidth + 14 : 0
            y: content.isTwoColumns ? 0 : left.implicitHeight + 14
            width: content.columnWidth
            spacing: 14
            Column {
                objectName: "ProvenanceBands"
                width: parent.width
                spacing: 7
                KitPanelHeading {
                    width: parent.width
                    text: "Bands"
                }
                KitPanelCard {
                    visible: content.detail !== undefined && content.detail.bands.length > 0
                    width: parent.width
                    padding: 0
                    Repeater {
                        model: content.detail ? content.detail.bands : []
                        delegate: KitCardTextRow {
                            required property var modelData
                            required property int index
                            objectName: "ProvenanceBand-" + index
                            width: parent ? parent.width : 0
                            text: modelData.text
                            isLast: modelData.isLast
                        }
                    }
                }
                KitPanelNote {
                    objectName: "ProvenanceInfraslowWarning"
                    width: parent.width
                    systemImage: "exclamationmark.triangle"
                    text: content.detail ? content.detail.infraslowWarning : ""
                    tone: "caution"
                }
            }
            KitPanelSection {
                objectName: "ProvenanceExcludedWindows"
                width: parent.width
                title: "Excluded Windows"
                Repeater {
                    model: content.detail ? content.detail.excludedWindows : []
                    delegate: KitCardTextRow {
                        required property var modelData
                        objectName: modelData.id !== "" ? "ProvenanceExcludedWindow-" + modelData.id
                                                        : "ProvenanceNoExcludedWindows"
                        width: parent ? parent.width : 0
                        text: modelData.text
                        detail: modelData.detail
                        isSecondary: modelData.isSecondary
                        isLast: modelData.isLast
                    }
                }
            }
            Facts {
                objectName: "ProvenanceValidation"
                width: parent.width
                title: "Validation"
                rows: content.detail ? content.detail.validation : []
            }
        }
    }
}
