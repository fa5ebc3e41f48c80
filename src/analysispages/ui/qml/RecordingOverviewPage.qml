import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Recording Overview page in the analysis frame: data source, range, band, display and
// channels on the left; the headline, the overview panel (colour bar, annotation band, axis row
// with the Open Viewer button, one row per summary row and shown channel), the summary and the
// notes on the right; the time columns and the parameters of the result; the handoff, export and
// save actions in the footer. The cursor is one line over the whole panel: placing it moves that
// line and the button and repaints no row. Everything comes from `model`
// (RecordingOverviewPageModel); a control change recomputes, a display change only redraws.
AnalysisModulePage {
    id: root
    provenanceSheetName: "RecordingOverviewProvenanceSheet"
    parametersName: "RecordingOverviewParametersCard"
    historyButtonName: "RecordingOverviewProvenanceButton"
    handoffButtonName: "RecordingOverviewCreateResearchHandoffButton"
    saveButtonName: "RecordingOverviewSaveAnalysisRunButton"

    // A footnote shows only with a text.
    component Footnote: AnalysisFootnote { visible: text !== "" }

    setup: Component {
        AnalysisSetupColumn {
            page: root.model
            dataSourceCard.footnote: root.model ? root.model.sourceFootnote : ""
            windowCard.heading: "Range"
            windowCard.pickerName: "RecordingOverviewWindowPicker"
            windowCard.rangeName: "RecordingOverviewWindowRange"
            windowCard.startName: "RecordingOverviewCustomStart"
            windowCard.durationName: "RecordingOverviewCustomDuration"
            windowCard.minimumFractionDigits: 0
            windowCard.maximumFractionDigits: 3
            windowCard.showsMessageOfUsableWindow: true
            windowCard.notes: [
                Footnote {
                    objectName: "RecordingOverviewGapSummary"
                    width: parent.width
                    text: root.model ? root.model.gapSummary : ""
                }
            ]
            channelsCard.countName: "RecordingOverviewChannelCount"
            channelsCard.selectAllName: "RecordingOverviewSelectAllChannels"
            channelsCard.clearName: "RecordingOverviewClearChannels"
            channelsCard.leadingNotes: [
                Footnote {
                    objectName: "RecordingOverviewLeftOutChannelsNote"
                    width: parent.width
                    text: root.model ? root.model.leftOutNote : ""
                }
            ]
            channelsCard.trailingNotes: [
                Footnote { width: parent.width; text: root.model ? root.model.summaryRowsNote : "" }
            ]
            analyzedChannelsName: "RecordingOverviewAnalyzedChannels"
            methodCards: [
                KitPanelCard {
                    width: parent.width
                    padding: 10
                    Column {
                        width: parent.width
                        spacing: 6
                        AnalysisHeading { text: "Method" }
                        RowLayout {
                            width: parent.width
                            Text { Layout.fillWidth: true; text: "Lowest frequency"; color: KitPalette.workspaceText; font.pointSize: KitMetrics.pointSize(12) }
                            KitPanelNumberField {
                                objectName: "RecordingOverviewLowFrequency"
                                identifier: "RecordingOverviewLowFrequency"
                                title: "Lowest frequency"
                                unit: "Hz"
                                fixedWidth: 72
                                maximumFractionDigits: 3
                                value: root.model ? root.model.lowFrequency : 0
                                onEdited: (value) => root.model.lowFrequency = value
                            }
                        }
                        RowLayout {
                            width: parent.width
                            Text { Layout.fillWidth: true; text: "Highest frequency"; color: KitPalette.workspaceText; font.pointSize: KitMetrics.pointSize(12) }
                            KitPanelNumberField {
                                objectName: "RecordingOverviewHighFrequency"
                                identifier: "RecordingOverviewHighFrequency"
                                title: "Highest frequency"
                                unit: "Hz"
                                fixedWidth: 72
                                maximumFractionDigits: 3
                                value: root.model ? root.model.highFrequency : 0
                                onEdited: (value) => root.model.highFrequency = value
                            }
                        }
                        Footnote { width: parent.width; text: root.model ? root.model.methodNote : "" }
                        Footnote { width: parent.width; text: root.model ? root.model.disclaimer : "" }
                    }
                },
                KitPanelCard {
                    width: parent.width
                    padding: 10
                    Column {
                        width: parent.width
                        spacing: 6
                        AnalysisHeading { text: "Display" }
                        RowLayout {
                            width: parent.width
                            Text { Layout.fillWidth: true; text: "Colour scale"; color: KitPalette.workspaceText; font.pointSize: KitMetrics.pointSize(12) }
                            KitSegmentedButtons {
                                objectName: "RecordingOverviewColourScalePicker"
                                Accessible.name: "Colour scale"
                                KitSegment {
                                    objectName: "RecordingOverviewColourScaleShared"
                                    text: "Same for all rows"
                                    isOn: root.model && !root.model.perRowScale
                                    showsDivider: true
                                    onClicked: root.model.perRowScale = false
                                }
                                KitSegment {
                                    objectName: "RecordingOverviewColourScalePerRow"
                                    text: "Each row"
                                    isOn: root.model && root.model.perRowScale
                                    onClicked: root.model.perRowScale = true
                                }
                            }
                        }
                        RowLayout {
                            width: parent.width
                            Text { Layout.fillWidth: true; text: "Show annotations"; color: KitPalette.workspaceText; font.pointSize: KitMetrics.pointSize(12) }
                            KitPanelSwitch {
                                identifier: "RecordingOverviewShowAnnotationsToggle"
                                title: "Show annotations"
                                checked: root.model ? root.model.showAnnotations : true
                                onToggled: root.model.showAnnotations = checked
                            }
                        }
                        Footnote { width: parent.width; text: root.model ? root.model.displayNote : "" }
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
            Text {
                objectName: "RecordingOverviewHeadline"
                width: parent.width
                leftPadding: 2
                text: root.model ? root.model.headline : ""
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.workspaceSecondaryText
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "RecordingOverviewHint"
                width: parent.width
                leftPadding: 2
                text: root.model ? root.model.hint : ""
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.workspaceSecondaryText
                wrapMode: Text.WordWrap
            }
            KitWarningLine {
                objectName: "RecordingOverviewFigureUnavailable"
                width: parent.width
                visible: root.model && root.model.hasResult && !root.model.figureAvailable
                text: root.model ? root.model.figureUnavailableText : ""
            }
            KitPanelCard {
                width: parent.width
                padding: 0
                RecordingOverviewPanel {
                    width: parent ? parent.width : 0
                    model: root.model
                }
            }
            KitPanelCard {
                width: parent.width
                padding: 10
                visible: root.model && root.model.hasSummaryRows
                RowLayout {
                    width: parent ? parent.width : 0
                    Text {
                        Layout.fillWidth: true
                        text: root.model ? root.model.showEachChannelTitle : ""
                        color: KitPalette.workspaceText
                        font.pointSize: KitMetrics.pointSize(12)
                    }
                    KitPanelSwitch {
                        identifier: "RecordingOverviewShowEachChannelToggle"
                        title: root.model ? root.model.showEachChannelTitle : ""
                        checked: root.model ? root.model.showEachChannel : false
                        onToggled: root.model.showEachChannel = checked
                    }
                }
            }
            KitPanelCard {
                width: parent.width
                padding: 11
                Text {
                    objectName: "RecordingOverviewSummary"
                    width: parent ? parent.width : 0
                    text: root.model ? root.model.summaryText : ""
                    font.pointSize: KitMetrics.pointSize(11.5)
                    font.family: "DejaVu Sans Mono"
                    color: KitPalette.workspaceSecondaryText
                    wrapMode: Text.WordWrap
                }
            }
            KitFigureCard {
                objectName: "RecordingOverviewNotes"
                width: parent.width
                visible: root.model && root.model.notes.count > 0
                title: "Notes"
                Column {
                    width: parent ? parent.width : 0
                    spacing: 6
                    Repeater {
                        model: root.model ? root.model.notes : null
                        delegate: Text {
                            required property string text
                            required property bool isSecondary
                            width: parent ? parent.width : 0
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: isSecondary ? KitPalette.workspaceSecondaryText : KitPalette.workspaceText
                            wrapMode: Text.WordWrap
                        }
                    }
                }
            }
        }
    }

    tables: Component {
        Column {
            objectName: "RecordingOverviewTablesExportSection"
            width: parent ? parent.width : 300
            spacing: 12
            Footnote { width: parent.width; text: root.model ? root.model.tablesDescription : "" }
            AnalysisTableCard {
                identifier: "RecordingOverviewTimeColumnsCard"
                visible: root.model && root.model.hasResult
                width: parent.width
                title: "Time Columns"
                caption: root.model ? root.model.timeColumnsCaption : ""
                table: root.model ? root.model.timeColumnsTable : null
                notes: [
                    Footnote { width: parent ? parent.width : 0; text: root.model ? root.model.timeColumnsNote : "" }
                ]
            }
            Repeater {
                model: root.model && root.model.hasResult ? root.model.tableFootnotes : null
                delegate: Footnote { required property string note; width: parent ? parent.width : 0; text: note }
            }
        }
    }
}
