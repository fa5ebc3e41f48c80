import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The timeline page in the analysis frame, for Band Power Timeline and Time-Frequency Analysis:
// the data source, window, method (power, overlap, preset) and channels on the left; the heat map
// with the band summary (Time-Frequency) or the band trend (Band Power Timeline), one bin table
// per channel and the parameters of the result on the right; the history, handoff, export and
// save actions in the footer. Everything it shows comes from `model` (BandPowerTimelinePageModel); the
// power and the trend band redraw, every other control change recomputes at once, a new data
// source asks for a recompute.
AnalysisModulePage {
    id: root
    provenanceSheetName: "TimelineProvenanceSheet"
    historyButtonName: "TimelineProvenanceButton"
    handoffButtonName: "TimelineCreateResearchHandoffButton"
    saveButtonName: "SaveTimelineAnalysisRunButton"

    setup: Component {
        AnalysisSetupColumn {
            page: root.model
            windowCard.pickerName: "BandPowerTimelineWindowPicker"
            windowCard.rangeName: "BandPowerTimelineWindowRange"
            channelsCard.countName: "TimelineChannelCount"
            channelsCard.selectAllName: "TimelineSelectAllChannels"
            channelsCard.clearName: "TimelineClearChannels"
            analyzedChannelsName: "BandPowerTimelineAnalyzedChannels"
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
                            Text { text: "Power"; color: KitPalette.workspaceSecondaryText; font.pointSize: KitMetrics.pointSize(12) }
                            Item { Layout.fillWidth: true }
                            KitSegmentedButtons {
                                objectName: "BandPowerTimelinePowerPicker"
                                Repeater {
                                    model: ["Absolute", "Relative"]
                                    delegate: KitSegment {
                                        required property string modelData
                                        required property int index
                                        objectName: "BandPowerTimelinePower" + modelData
                                        text: modelData
                                        isOn: root.model && root.model.displayMode === modelData
                                        showsDivider: index === 0
                                        onClicked: root.model.displayMode = modelData
                                    }
                                }
                            }
                        }
                        RowLayout {
                            width: parent.width
                            Text { text: "Overlap"; color: KitPalette.workspaceSecondaryText; font.pointSize: KitMetrics.pointSize(12) }
                            Item { Layout.fillWidth: true }
                            KitSegmentedButtons {
                                objectName: "BandPowerTimelineOverlapSelector"
                                Repeater {
                                    model: root.model ? root.model.overlapOptions : []
                                    delegate: KitSegment {
                                        required property string modelData
                                        required property int index
                                        objectName: "BandPowerTimelineOverlap" + modelData
                                        text: modelData
                                        isOn: root.model && root.model.overlap === modelData
                                        showsDivider: index < 3
                                        onClicked: root.model.overlap = modelData
                                    }
                                }
                            }
                        }
                        RowLayout {
                            width: parent.width
                            spacing: 6
                            ComboBox {
                                id: parameterPresetPicker
                                objectName: "TimelinePresetSelector"
                                Layout.fillWidth: true
                                model: root.model ? root.model.presetOptions : []
                                textRole: "name"
                                valueRole: "id"
                                currentIndex: root.model && count > 0 ? indexOfValue(root.model.selectedPresetId) : -1
                                onActivated: root.model.selectedPresetId = currentValue
                                palette.button: KitPalette.workspaceControlFill
                                palette.buttonText: KitPalette.workspaceText
                                palette.window: KitPalette.cardGround
                                palette.windowText: KitPalette.workspaceText
                                palette.base: KitPalette.cardGround
                                palette.text: KitPalette.workspaceText
                                palette.highlight: KitPalette.workspaceAccentFill
                                palette.highlightedText: KitPalette.workspaceAccentForeground
                            }
                            KitSmallButton {
                                objectName: "TimelineApplyPresetButton"
                                text: "Apply"
                                enabled: root.model && root.model.selectedPresetId !== ""
                                onClicked: root.model.applyPreset()
                            }
                            KitSmallButton {
                                objectName: "TimelineSavePresetButton"
                                text: "Save"
                                onClicked: root.model.savePreset()
                            }
                        }
                        AnalysisFootnote { width: parent.width; visible: text !== ""; text: root.model ? root.model.methodNote : "" }
                        AnalysisFootnote { width: parent.width; text: root.model ? root.model.safetyNote : "" }
                        KitWarningLine { width: parent.width; text: root.model ? root.model.infraslowWarning : "" }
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
            AnalysisFootnote { width: parent.width; text: root.model ? root.model.figuresNote : "" }
            KitFigureCard {
                objectName: "BandPowerTimelineTrendCard"
                width: parent.width
                visible: root.model && !root.model.isTimeFrequency
                title: "Band Trend"
                accessory: ComboBox {
                    objectName: "BandPowerTimelineTrendBandPicker"
                    implicitWidth: 120
                    model: root.model ? root.model.trendBandOptions : []
                    textRole: "title"
                    valueRole: "value"
                    currentIndex: root.model && count > 0 ? indexOfValue(root.model.trendBand) : -1
                    onActivated: root.model.trendBand = currentValue
                    palette.button: KitPalette.workspaceControlFill
                    palette.buttonText: KitPalette.workspaceText
                    palette.window: KitPalette.cardGround
                    palette.windowText: KitPalette.workspaceText
                    palette.base: KitPalette.cardGround
                    palette.text: KitPalette.workspaceText
                    palette.highlight: KitPalette.workspaceAccentFill
                    palette.highlightedText: KitPalette.workspaceAccentForeground
                }
                Column {
                    objectName: "BandPowerTimelineTrend"
                    width: parent ? parent.width : 0
                    spacing: 6
                    Accessible.role: Accessible.Graphic
                    Accessible.name: root.model ? root.model.trendLabel : ""
                    Accessible.description: root.model ? root.model.trendValue : ""
                    Text {
                        objectName: "BandPowerTimelineYAxisTitle"
                        text: root.model ? root.model.trendTitle : ""
                        font.pointSize: KitMetrics.pointSize(10)
                        font.weight: Font.DemiBold
                        color: KitPalette.workspaceSecondaryText
                    }
                    AnalysisChart {
                        objectName: "BandPowerTimelineTrendChart"
                        asynchronous: true
                        figure: root.model ? root.model.trendChart : undefined
                    }
                    RowLayout {
                        width: parent.width
                        Text {
                            objectName: "BandPowerTimelineXAxisTitle"
                            text: root.model ? root.model.trendAxisLine : ""
                            font.pointSize: KitMetrics.pointSize(10)
                            color: KitPalette.workspaceSecondaryText
                        }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                        Text {
                            text: root.model ? root.model.trendModeText : ""
                            font.pointSize: KitMetrics.pointSize(10)
                            color: KitPalette.workspaceSecondaryText
                        }
                    }
                }
            }
            KitFigureCard {
                objectName: root.model && root.model.isTimeFrequency ? "TimeFrequencyHeatmapCard" : "BandPowerTimelineHeatmapCard"
                width: parent.width
                title: root.model && root.model.isTimeFrequency ? "Time-Frequency Heatmap" : "Band Timeline Heatmap"
                info: root.model ? root.model.heatmapNotes.join("\n") : ""
                AnalysisChart {
                    objectName: root.model && root.model.isTimeFrequency ? "TimeFrequencyHeatmap" : "BandPowerTimelineHeatmap"
                    asynchronous: true
                    figure: root.model ? root.model.heatmapChart : undefined
                }
                Text {
                    objectName: "TimelineHeatmapColourRange"
                    width: parent ? parent.width : 0
                    text: root.model ? root.model.colourRangeText : ""
                    font.pointSize: KitMetrics.pointSize(11)
                    color: KitPalette.isDark ? "#A4AAB6" : "#6B7385"
                    wrapMode: Text.WordWrap
                }
                AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.heatmapCaption : "" }
            }
            KitFigureCard {
                objectName: "TimeFrequencyBandSummaryCard"
                width: parent.width
                visible: root.model && root.model.isTimeFrequency
                title: "Band Summary Chart"
                AnalysisChart {
                    objectName: "TimeFrequencyBandSummaryChart"
                    figure: root.model ? root.model.bandSummaryChart : undefined
                }
                AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.bandSummaryCaption : "" }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            AnalysisFootnote {
                objectName: "TimelineTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            RowLayout {
                width: parent.width
                visible: root.model && root.model.hasResult
                AnalysisHeading { objectName: "TimelineTablesHeading"; text: root.model ? root.model.tablesHeading : "" }
                Item { Layout.fillWidth: true }
                Text {
                    text: root.model ? root.model.tablesTrailing : ""
                    color: KitPalette.workspaceSecondaryText
                    font.pointSize: KitMetrics.pointSize(11)
                }
            }
            Repeater {
                model: root.model && root.model.hasResult ? root.model.tables : null
                delegate: AnalysisTableCard {
                    required property string key
                    required property string channelTitle
                    required property string binCaption
                    required property string footnote
                    required property AnalysisTableModel binTable
                    identifier: "TimelineChannelTable-" + channelTitle
                    width: parent ? parent.width : 0
                    title: channelTitle
                    caption: binCaption
                    table: binTable
                    notes: [
                        AnalysisFootnote { width: parent ? parent.width : 0; visible: text !== ""; text: footnote }
                    ]
                }
            }
        }
    }
}
