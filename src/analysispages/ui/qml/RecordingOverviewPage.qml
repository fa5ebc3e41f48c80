import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The Recording Overview page in the analysis frame: data source, range, band, display and
// channels on the left; the headline, the overview panel (colour bar, annotation band, axis row
// with the Open Viewer button, one row per summary row and shown channel), the summary and the
// notes on the right; the time columns and the parameters of the result; the handoff, export and
// save actions in the footer. The cursor is one line over the whole panel: placing it moves that
// line and the button and repaints no row. Everything comes from `model`
// (RecordingOverviewPageModel); a control change recomputes, a display change only redraws.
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
        objectName: "RecordingOverviewProvenanceSheet"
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
        visible: text !== ""
    }

    setup: Component {
        Column {
            width: parent ? parent.width : 280
            spacing: 12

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
                    Footnote { width: parent.width; text: root.model ? root.model.sourceFootnote : "" }
                }
            }

            KitPanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "Range" }
                    ComboBox {
                        objectName: "RecordingOverviewWindowPicker"
                        width: parent.width
                        model: root.model ? root.model.windowPresetOptions : []
                        textRole: "title"
                        valueRole: "value"
                        currentIndex: root.model && count > 0 ? indexOfValue(root.model.windowPreset) : -1
                        onActivated: root.model.windowPreset = currentValue
                        palette.button: KitPalette.workspaceControlFill
                        palette.buttonText: KitPalette.workspaceText
                        palette.window: KitPalette.cardGround
                        palette.windowText: KitPalette.workspaceText
                        palette.base: KitPalette.cardGround
                        palette.text: KitPalette.workspaceText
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
                            identifier: "RecordingOverviewCustomStart"
                            objectName: "RecordingOverviewCustomStart"
                            maximumFractionDigits: 3
                            value: root.model ? root.model.customStart : 0
                            onEdited: (value) => root.model.customStart = value
                        }
                        KitPanelNumberField {
                            Layout.fillWidth: true
                            title: "Duration"
                            unit: "s"
                            identifier: "RecordingOverviewCustomDuration"
                            objectName: "RecordingOverviewCustomDuration"
                            maximumFractionDigits: 3
                            value: root.model ? root.model.customDuration : 0
                            onEdited: (value) => root.model.customDuration = value
                        }
                    }
                    Text {
                        objectName: "RecordingOverviewWindowRange"
                        visible: text !== ""
                        text: root.model ? root.model.windowRangeText : ""
                        font.pointSize: KitMetrics.pointSize(12)
                        color: KitPalette.workspaceText
                    }
                    KitWarningLine {
                        width: parent.width
                        visible: text !== ""
                        text: root.model ? root.model.windowMessage : ""
                    }
                    Footnote {
                        objectName: "RecordingOverviewGapSummary"
                        width: parent.width
                        text: root.model ? root.model.gapSummary : ""
                    }
                }
            }

            KitPanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "Method" }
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
            }

            KitPanelCard {
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "Display" }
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
                            objectName: "RecordingOverviewChannelCount"
                            text: root.model ? root.model.channelCountText : ""
                            color: KitPalette.workspaceSecondaryText
                            font.pointSize: KitMetrics.pointSize(11.5)
                        }
                        Item { Layout.fillWidth: true }
                        KitSmallButton {
                            objectName: "RecordingOverviewSelectAllChannels"
                            text: "All"
                            enabled: root.model && root.model.canSelectAllChannels
                            onClicked: root.model.selectAllChannels()
                        }
                        KitSmallButton {
                            objectName: "RecordingOverviewClearChannels"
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
                        objectName: "RecordingOverviewLeftOutChannelsNote"
                        width: parent.width
                        text: root.model ? root.model.leftOutNote : ""
                    }
                    Footnote {
                        objectName: "AnalysisNonVoltageChannelsNote"
                        width: parent.width
                        text: root.model ? root.model.nonVoltageNote : ""
                    }
                    Footnote { width: parent.width; text: root.model ? root.model.summaryRowsNote : "" }
                }
            }
            Footnote {
                objectName: "RecordingOverviewAnalyzedChannels"
                width: parent.width
                text: root.model ? root.model.analyzedChannelsText : ""
            }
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
                visible: root.model && root.model.notes.length > 0
                title: "Notes"
                Column {
                    width: parent ? parent.width : 0
                    spacing: 6
                    Repeater {
                        model: root.model ? root.model.notes : []
                        delegate: Text {
                            required property var modelData
                            width: parent ? parent.width : 0
                            text: modelData.text
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: modelData.isSecondary ? KitPalette.workspaceSecondaryText : KitPalette.workspaceText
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
                table: root.model ? root.model.timeColumnsTable : undefined
                notes: [
                    Footnote { width: parent ? parent.width : 0; text: root.model ? root.model.timeColumnsNote : "" }
                ]
            }
            Repeater {
                model: root.model && root.model.hasResult ? root.model.tableFootnotes : []
                delegate: Footnote { required property string modelData; width: parent ? parent.width : 0; text: modelData }
            }
        }
    }

    parameters: Component {
        Column {
            objectName: "RecordingOverviewParametersCard"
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
            objectName: "RecordingOverviewProvenanceButton"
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
                objectName: "RecordingOverviewCreateResearchHandoffButton"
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
            objectName: "RecordingOverviewSaveAnalysisRunButton"
            text: "Save Analysis Run"
            isProminent: true
            enabled: root.model && root.model.canSave
            onClicked: root.model.save()
        }
    }
}
