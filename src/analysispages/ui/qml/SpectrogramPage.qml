import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The Spectrogram page in the analysis frame: the data source, window, segment overlap and
// channels on the left; one heat map card per analysed channel and the parameters of the result
// on the right; the handoff, export and save actions in the footer. Everything it shows comes
// from `model` (SpectrogramPageModel); a control change recomputes at once, a new data source
// asks for a recompute, and each appearance computes afresh.
AnalysisPageFrame {
    id: root
    objectName: "AnalysisModuleWorkspacePage"
    property var model
    // "tab", "inspector" (pushed beside the traces) or "sheet" (a viewer's sheet).
    property string presentation: "tab"
    frame: model ? model.frame : null
    page: model
    Binding { target: root.frame; property: "presentation"; value: root.presentation; when: root.frame !== null }

    Component.onCompleted: if (model) model.appear()
    Component.onDestruction: if (model) model.disappear()
    // A page tab stays built while another tab is shown: leaving it stops a running compute, and
    // coming back computes again.
    onVisibleChanged: if (model) { if (visible) model.appear(); else model.disappear() }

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
                        objectName: "SpectrogramWindowPicker"
                        width: parent.width
                        model: root.model ? root.model.windowPresetOptions : []
                        textRole: "title"
                        valueRole: "value"
                        currentIndex: root.model && count > 0 ? indexOfValue(root.model.windowPreset) : -1
                        // The chosen preset's title even before the list has its entries.
                        displayText: root.model ? root.model.windowPresetTitle : ""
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
                        objectName: "SpectrogramWindowRange"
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
            Column {
                width: parent.width
                spacing: 6
                Heading { text: "Method" }
                KitPanelCard {
                    width: parent.width
                    padding: 0
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        Text {
                            Layout.leftMargin: 10
                            Layout.topMargin: 8
                            Layout.bottomMargin: 8
                            text: "Segment overlap"
                            color: KitPalette.workspaceText
                            font.pointSize: KitMetrics.pointSize(12)
                        }
                        Item { Layout.fillWidth: true }
                        KitSegmentedButtons {
                            objectName: "SpectrogramOverlapPicker"
                            Layout.rightMargin: 10
                            Accessible.name: "Segment overlap"
                            Repeater {
                                model: root.model ? root.model.overlapOptions : []
                                delegate: KitSegment {
                                    required property var modelData
                                    required property int index
                                    objectName: "SpectrogramOverlap-" + modelData.value
                                    text: modelData.title
                                    isOn: root.model && root.model.overlap === modelData.value
                                    showsDivider: index < 3
                                    onClicked: root.model.overlap = modelData.value
                                }
                            }
                        }
                    }
                }
                Footnote { width: parent.width; text: root.model ? root.model.methodNote : "" }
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
                            objectName: "SpectrogramChannelCount"
                            text: root.model ? root.model.channelCountText : ""
                            Accessible.name: root.model ? root.model.channelCountLabel : ""
                            color: KitPalette.workspaceSecondaryText
                            font.pointSize: KitMetrics.pointSize(11.5)
                        }
                        Item { Layout.fillWidth: true }
                        KitSmallButton {
                            objectName: "SpectrogramSelectAllChannels"
                            text: "All"
                            enabled: root.model && root.model.canSelectAllChannels
                            onClicked: root.model.selectAllChannels()
                        }
                        KitSmallButton {
                            objectName: "SpectrogramClearChannels"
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
                        width: parent.width
                        visible: text !== ""
                        text: root.model ? root.model.sampleRateFootnote : ""
                    }
                    Footnote {
                        objectName: "AnalysisNonVoltageChannelsNote"
                        width: parent.width
                        visible: text !== ""
                        text: root.model ? root.model.nonVoltageNote : ""
                    }
                    Footnote { width: parent.width; text: root.model ? root.model.channelsNote : "" }
                    KitWarningLine {
                        objectName: "AnalysisNoEligibleChannelsNote"
                        width: parent.width
                        visible: text !== ""
                        text: root.model ? root.model.noEligibleChannelsNote : ""
                    }
                }
            }
            Footnote {
                objectName: "SpectrogramAnalyzedChannels"
                width: parent.width
                text: root.model ? root.model.analyzedChannelsText : ""
            }
        }
    }

    figures: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            KitFigureCard {
                objectName: "SpectrogramEmptyResultCard"
                width: parent.width
                visible: root.model && root.model.hasResult && !root.model.hasChannelResults
                title: "Spectrogram"
                KitListEmptyState {
                    width: parent ? parent.width : 0
                    title: "No spectrogram result"
                    systemImage: "rectangle.split.3x3"
                }
            }
            Repeater {
                model: root.model ? root.model.heatmaps : null
                delegate: KitFigureCard {
                    id: card
                    required title
                    required property string identifier
                    required property string caption
                    required property var notes
                    required property var figure
                    width: parent ? parent.width : 0
                    objectName: identifier + "Card"
                    ChartItem {
                        objectName: identifier
                        asynchronous: true
                        width: parent ? parent.width : 0
                        height: implicitHeight
                        figure: card.figure
                        dark: KitPalette.isDark
                        Accessible.role: Accessible.Graphic
                        Accessible.name: figure.accessibleName
                        Accessible.description: figure.accessibleValue
                    }
                    Footnote { width: parent ? parent.width : 0; text: card.caption }
                    Repeater {
                        model: card.notes
                        delegate: Footnote { required property string modelData; width: parent ? parent.width : 0; text: modelData }
                    }
                }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            Footnote {
                objectName: "SpectrogramTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            Footnote { width: parent.width; text: root.model ? root.model.tablesHandoffNote : "" }
        }
    }

    parameters: Component {
        Column {
            objectName: "SpectrogramParametersCard"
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

    footerSecondary: Component {
        Row {
            spacing: 8
            KitButton {
                objectName: "SpectrogramCreateResearchHandoffButton"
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
            objectName: "SpectrogramSaveAnalysisRunButton"
            text: "Save Analysis Run"
            isProminent: true
            enabled: root.model && root.model.canSave
            onClicked: root.model.save()
        }
    }
}
