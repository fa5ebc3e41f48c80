import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The timeline page in the analysis frame, for Band Power Timeline and Time-Frequency Analysis:
// the data source, window, method (power, overlap, preset) and channels on the left; the heat map
// with the band summary (Time-Frequency) or the band trend (Band Power Timeline), one bin table
// per channel and the parameters of the result on the right; the history, handoff, export and
// save actions in the footer. Everything it shows comes from `model` (BandPowerTimelinePageModel); the
// power and the trend band redraw, every other control change recomputes at once, a new data
// source asks for a recompute.
AnalysisPageFrame {
    id: root
    objectName: "AnalysisModuleWorkspacePage"
    property var model
    // "tab", "inspector" (pushed beside the traces) or "sheet" (a viewer's sheet).
    property string presentation: "tab"
    frame: model ? model.frame : null
    page: model
    Binding { target: root.frame; property: "presentation"; value: root.presentation; when: root.frame !== null }

    // Opens the Data & Processing History of the shown result; nothing without one.
    function openProvenance() {
        if (!model || !model.hasResult || model.provenanceDetail.isEmpty) return
        provenanceSheet.open()
    }

    KitSheet {
        id: provenanceSheet
        objectName: "TimelineProvenanceSheet"
        sheetSize: ({width: Math.min(760, root.width - 40), height: Math.min(720, root.height - 40)})
        ProvenanceDetailView {
            anchors.fill: parent
            detail: root.model ? root.model.provenanceDetail : undefined
            closes: true
            onCloseRequested: provenanceSheet.close()
        }
    }

    Component.onCompleted: if (model) model.appear()
    Component.onDestruction: if (model) model.disappear()
    // A page tab stays built while another tab is shown: leaving it stops a running compute.
    onVisibleChanged: if (!visible && model) model.disappear()

    component Heading: Text {
        font.pointSize: KitMetrics.pointSize(12)
        font.weight: Font.DemiBold
        color: KitPalette.workspaceText
    }
    component Footnote: Text {
        font.pointSize: KitMetrics.pointSize(11)
        color: KitPalette.workspaceSecondaryText
        wrapMode: Text.WordWrap
    }

    setup: Component {
        Column {
            width: parent ? parent.width : 280
            spacing: 12

            // ---- data source ----
            KitPanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "Data Source" }
                    RowLayout {
                        width: parent.width
                        Text { text: "Source"; color: KitPalette.workspaceSecondaryText; font.pointSize: KitMetrics.pointSize(12) }
                        Text {
                            objectName: "AnalysisDataSourceTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignRight
                            text: root.model ? root.model.dataSourceTitle : ""
                            color: KitPalette.workspaceText
                            font.pointSize: KitMetrics.pointSize(12)
                            elide: Text.ElideMiddle
                        }
                    }
                    Repeater {
                        model: root.model ? root.model.dataSourceOptions : null
                        delegate: KitButton {
                            required property string id
                            required property string title
                            required property bool isSelected
                            required property string identifier
                            objectName: identifier
                            width: parent ? parent.width : 0
                            text: title
                            isOn: isSelected
                            onClicked: root.model.setDataSource(id)
                        }
                    }
                    Repeater {
                        model: root.model ? root.model.dataSourceWarnings : []
                        delegate: KitWarningLine { required property string modelData; width: parent ? parent.width : 0; text: modelData }
                    }
                }
            }

            // ---- window ----
            KitPanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "Window" }
                    ComboBox {
                        id: presetPicker
                        objectName: "BandPowerTimelineWindowPicker"
                        width: parent.width
                        model: root.model ? root.model.windowPresetOptions : []
                        textRole: "title"
                        valueRole: "value"
                        currentIndex: root.model && count > 0 ? indexOfValue(root.model.windowPreset) : -1
                        onActivated: root.model.windowPreset = currentValue
                        // The control and its list in the workspace's colours, light or dark.
                        palette.button: KitPalette.workspaceControlFill
                        palette.buttonText: KitPalette.workspaceText
                        palette.window: KitPalette.cardGround
                        palette.windowText: KitPalette.workspaceText
                        palette.base: KitPalette.cardGround
                        palette.text: KitPalette.workspaceText
                        palette.light: KitPalette.workspaceControlFill
                        palette.mid: KitPalette.workspaceControlLine
                        palette.dark: KitPalette.workspaceControlLine
                        palette.highlight: KitPalette.workspaceAccentFill
                        palette.highlightedText: KitPalette.workspaceAccentForeground
                    }
                    RowLayout {
                        visible: root.model && root.model.isCustomWindow
                        width: parent.width
                        spacing: 8
                        KitPanelNumberField {
                            Layout.fillWidth: true
                            title: "Start"
                            unit: "s"
                            identifier: "AnalysisWindowStart"
                            objectName: "AnalysisWindowStart"
                            minimumFractionDigits: 1
                            maximumFractionDigits: 1
                            value: root.model ? root.model.customStart : 0
                            onEdited: (value) => root.model.customStart = value
                        }
                        KitPanelNumberField {
                            Layout.fillWidth: true
                            title: "Duration"
                            unit: "s"
                            identifier: "AnalysisWindowDuration"
                            objectName: "AnalysisWindowDuration"
                            minimumFractionDigits: 1
                            maximumFractionDigits: 1
                            value: root.model ? root.model.customDuration : 0
                            onEdited: (value) => root.model.customDuration = value
                        }
                    }
                    Text {
                        objectName: "BandPowerTimelineWindowRange"
                        visible: text !== ""
                        text: root.model ? root.model.windowRangeText : ""
                        Accessible.name: root.model ? root.model.windowRangeLabel : ""
                        font.pointSize: KitMetrics.pointSize(12)
                        color: KitPalette.workspaceText
                    }
                    KitWarningLine {
                        width: parent.width
                        visible: root.model && root.model.windowMessage !== "" && !root.model.isWindowUsable
                        text: root.model ? root.model.windowMessage : ""
                    }
                }
            }

            // ---- method ----
            KitPanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 8
                    Heading { text: "Method" }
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
                    Footnote { width: parent.width; visible: text !== ""; text: root.model ? root.model.methodNote : "" }
                    Footnote { width: parent.width; text: root.model ? root.model.safetyNote : "" }
                    KitWarningLine { width: parent.width; text: root.model ? root.model.infraslowWarning : "" }
                }
            }

            // ---- channels ----
            KitPanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 7
                    RowLayout {
                        width: parent.width
                        spacing: 6
                        Heading { text: "Channels" }
                        Text {
                            objectName: "TimelineChannelCount"
                            text: root.model ? root.model.channelCountText : ""
                            Accessible.name: root.model ? root.model.channelCountLabel : ""
                            color: KitPalette.workspaceSecondaryText
                            font.pointSize: KitMetrics.pointSize(11.5)
                        }
                        Item { Layout.fillWidth: true }
                        KitSmallButton {
                            objectName: "TimelineSelectAllChannels"
                            text: "All"
                            enabled: root.model && root.model.canSelectAllChannels
                            onClicked: root.model.selectAllChannels()
                        }
                        KitSmallButton {
                            objectName: "TimelineClearChannels"
                            text: "None"
                            enabled: root.model && !root.model.noChannelOn
                            onClicked: root.model.clearChannels()
                        }
                    }
                    Flow {
                        id: chips
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: root.model ? root.model.channels : null
                            delegate: KitChannelChip {
                                objectName: model.identifier
                                width: (chips.width - 2 * chips.spacing) / 3
                                label: model.label
                                detail: model.detail !== "" ? model.detail : undefined
                                isOn: model.isOn
                                identifier: model.identifier
                                onToggle: root.model.toggleChannel(model.channelIndex)
                            }
                        }
                    }
                    Footnote {
                        objectName: "AnalysisNonVoltageChannelsNote"
                        width: parent.width
                        visible: text !== ""
                        text: root.model ? root.model.nonVoltageNote : ""
                    }
                }
            }
            Footnote {
                objectName: "BandPowerTimelineAnalyzedChannels"
                width: parent.width
                text: root.model ? root.model.analyzedChannelsText : ""
            }
        }
    }

    component Chart: ChartItem {
        width: parent ? parent.width : 0
        height: implicitHeight
        dark: KitPalette.isDark
        Accessible.role: Accessible.Graphic
        Accessible.name: figure.accessibleName
        Accessible.description: figure.accessibleValue
    }

    figures: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            visible: root.model && root.model.hasResult
            Footnote { width: parent.width; text: root.model ? root.model.figuresNote : "" }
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
                    Chart {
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
                Chart {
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
                Footnote { width: parent ? parent.width : 0; text: root.model ? root.model.heatmapCaption : "" }
            }
            KitFigureCard {
                objectName: "TimeFrequencyBandSummaryCard"
                width: parent.width
                visible: root.model && root.model.isTimeFrequency
                title: "Band Summary Chart"
                Chart {
                    objectName: "TimeFrequencyBandSummaryChart"
                    figure: root.model ? root.model.bandSummaryChart : undefined
                }
                Footnote { width: parent ? parent.width : 0; text: root.model ? root.model.bandSummaryCaption : "" }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            Footnote {
                objectName: "TimelineTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            RowLayout {
                width: parent.width
                visible: root.model && root.model.hasResult
                Heading { objectName: "TimelineTablesHeading"; text: root.model ? root.model.tablesHeading : "" }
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
                    required property var binTable
                    identifier: "TimelineChannelTable-" + channelTitle
                    width: parent ? parent.width : 0
                    title: channelTitle
                    caption: binCaption
                    table: binTable
                    notes: [
                        Footnote { width: parent ? parent.width : 0; visible: text !== ""; text: footnote }
                    ]
                }
            }
        }
    }

    parameters: Component {
        Column {
            width: parent ? parent.width : 300
            AnalysisWorkspaceParameters {
                visible: root.model && root.model.hasResult
                width: parent.width
                title: "Analysis Parameters"
                Repeater {
                    model: root.model ? root.model.parameterRows : null
                    delegate: AnalysisMetadataRow {
                        required label
                        required value
                        objectName: "AnalysisParameterRow-" + label
                    }
                }
            }
        }
    }

    footerLeading: Component {
        AbstractButton {
            objectName: "TimelineProvenanceButton"
            visible: root.model && root.model.hasResult
            implicitWidth: historyLabel.implicitWidth
            implicitHeight: Math.max(28, historyLabel.implicitHeight)
            Accessible.role: Accessible.Link
            Accessible.name: "View Data & Processing History"
            hoverEnabled: true
            opacity: pressed ? 0.6 : 1
            background: Item {}
            contentItem: Item {}
            AnalysisWorkspaceHistoryLabel {
                id: historyLabel
                anchors.verticalCenter: parent.verticalCenter
            }
            onClicked: root.openProvenance()
        }
    }
    footerSecondary: Component {
        Row {
            spacing: 8
            KitButton {
                objectName: "TimelineCreateResearchHandoffButton"
                visible: root.model && root.model.hasResult
                enabled: root.model && root.model.isHandoffEnabled
                text: "Create Handoff\u2026"
                ToolTip.text: "Create New Handoff from Completed Source"
                ToolTip.visible: hovered
                onClicked: root.model.openHandoff()
            }
            AnalysisWorkspaceExportMenu {
                isDisabled: !(root.model && root.model.canExport)
                items: root.model ? root.model.exportItems : []
                onChosen: (kind) => root.model.exportResult(kind)
            }
        }
    }
    footerPrimary: Component {
        KitButton {
            objectName: "SaveTimelineAnalysisRunButton"
            text: "Save Analysis Run"
            isProminent: true
            enabled: root.model && root.model.canSave
            onClicked: root.model.save()
        }
    }
}
