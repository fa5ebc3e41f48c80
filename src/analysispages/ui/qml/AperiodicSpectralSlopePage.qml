import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Aperiodic / Spectral Slope page in the analysis frame: the data source, window, method
// (overlap, fit range, knee request) and channels on the left; the log-log fit and residual
// figures, the slope table and the parameters of the result on the right; the history, handoff,
// export and save actions in the footer. Everything it shows comes from `model`
// (AperiodicSpectralSlopePageModel); a control change recomputes at once (the knee request waits for the next
// compute), a new data source asks for a recompute.
AnalysisModulePage {
    id: root
    provenanceSheetName: "AperiodicProvenanceSheet"
    parametersTitle: "Parameters"
    historyButtonName: "AperiodicProvenanceButton"
    handoffButtonName: "AperiodicCreateResearchHandoffButton"
    saveButtonName: "AperiodicSaveAnalysisRunButton"

    setup: Component {
        AnalysisSetupColumn {
            page: root.model
            windowCard.pickerName: "AperiodicWindowPicker"
            windowCard.rangeName: "AperiodicWindowRange"
            channelsCard.countName: "AperiodicChannelCount"
            channelsCard.selectAllName: "AperiodicSelectAllChannels"
            channelsCard.clearName: "AperiodicClearChannels"
            methodCards: [
                KitPanelCard {
                    width: parent.width
                    padding: 10
                    Column {
                        width: parent.width
                        spacing: 8
                        AnalysisHeading { text: "Method" }
                        RowLayout {
                            width: parent.width
                            Text { text: "Overlap"; color: KitPalette.workspaceSecondaryText; font.pointSize: KitMetrics.pointSize(12) }
                            Item { Layout.fillWidth: true }
                            KitSegmentedButtons {
                                objectName: "AperiodicOverlapPicker"
                                Repeater {
                                    model: root.model ? root.model.overlapOptions : []
                                    delegate: KitSegment {
                                        required property string modelData
                                        required property int index
                                        objectName: "AperiodicOverlap" + modelData
                                        text: modelData
                                        isOn: root.model && root.model.overlap === modelData
                                        showsDivider: index < 3
                                        onClicked: root.model.overlap = modelData
                                    }
                                }
                            }
                        }
                        Repeater {
                            model: [{title: "Fit lower", identifier: "AperiodicFitLower", upper: false},
                                    {title: "Fit upper", identifier: "AperiodicFitUpper", upper: true}]
                            delegate: RowLayout {
                                required property var modelData
                                width: parent ? parent.width : 0
                                Text {
                                    text: modelData.title
                                    color: KitPalette.workspaceSecondaryText
                                    font.pointSize: KitMetrics.pointSize(12)
                                }
                                Item { Layout.fillWidth: true }
                                KitPanelNumberField {
                                    Layout.preferredWidth: 120
                                    title: modelData.title
                                    unit: "Hz"
                                    identifier: modelData.identifier
                                    objectName: modelData.identifier
                                    minimumFractionDigits: 2
                                    maximumFractionDigits: 2
                                    value: root.model ? (modelData.upper ? root.model.fitUpperHz : root.model.fitLowerHz) : 0
                                    onEdited: (value) => {
                                        if (modelData.upper) root.model.fitUpperHz = value
                                        else root.model.fitLowerHz = value
                                    }
                                }
                            }
                        }
                        RowLayout {
                            width: parent.width
                            Text {
                                text: "Record knee model request"
                                color: KitPalette.workspaceSecondaryText
                                font.pointSize: KitMetrics.pointSize(12)
                            }
                            Item { Layout.fillWidth: true }
                            KitPanelSwitch {
                                title: "Record knee model request"
                                showsLabel: false
                                identifier: "AperiodicKneeModelToggle"
                                checked: root.model ? root.model.usesKneeModel : false
                                onToggled: root.model.usesKneeModel = checked
                            }
                        }
                        KitWarningLine {
                            objectName: "AperiodicInfraslowControlWarning"
                            width: parent.width
                            text: root.model ? root.model.infraslowWarning : ""
                        }
                    }
                }
            ]
        }
    }

    figures: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            visible: root.model && root.model.hasResult
            KitFigureCard {
                width: parent.width
                title: "Log-log PSD Fit"
                AnalysisChart {
                    objectName: "AperiodicLogLogFitPlot"
                    figure: root.model ? root.model.fitChart : undefined
                }
                AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.fitCaption : "" }
            }
            KitFigureCard {
                width: parent.width
                title: "Residual Peaks"
                AnalysisChart {
                    objectName: "AperiodicResidualPeakPlot"
                    figure: root.model ? root.model.residualChart : undefined
                }
                AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.residualCaption : "" }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            AnalysisFootnote {
                objectName: "AperiodicTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            AnalysisTableCard {
                visible: root.model && root.model.hasResult
                width: parent.width
                title: "Slope / Offset / Fit Quality"
                caption: "per channel"
                table: root.model ? root.model.slopeTable : null
            }
        }
    }
}
