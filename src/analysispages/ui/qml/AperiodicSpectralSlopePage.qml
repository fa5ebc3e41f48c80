import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The Aperiodic / Spectral Slope page in the analysis frame: the data source, window, method
// (overlap, fit range, knee request) and channels on the left; the log-log fit and residual
// figures, the slope table and the parameters of the result on the right; the history, handoff,
// export and save actions in the footer. Everything it shows comes from `model`
// (AperiodicSpectralSlopePageModel); a control change recomputes at once (the knee request waits for the next
// compute), a new data source asks for a recompute.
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
        objectName: "AperiodicProvenanceSheet"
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
                        objectName: "AperiodicWindowPicker"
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
                        objectName: "AperiodicWindowRange"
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
                            objectName: "AperiodicChannelCount"
                            text: root.model ? root.model.channelCountText : ""
                            Accessible.name: root.model ? root.model.channelCountLabel : ""
                            color: KitPalette.workspaceSecondaryText
                            font.pointSize: KitMetrics.pointSize(11.5)
                        }
                        Item { Layout.fillWidth: true }
                        KitSmallButton {
                            objectName: "AperiodicSelectAllChannels"
                            text: "All"
                            enabled: root.model && root.model.canSelectAllChannels
                            onClicked: root.model.selectAllChannels()
                        }
                        KitSmallButton {
                            objectName: "AperiodicClearChannels"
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
            KitFigureCard {
                width: parent.width
                title: "Log-log PSD Fit"
                Chart {
                    objectName: "AperiodicLogLogFitPlot"
                    figure: root.model ? root.model.fitChart : undefined
                }
                Footnote { width: parent ? parent.width : 0; text: root.model ? root.model.fitCaption : "" }
            }
            KitFigureCard {
                width: parent.width
                title: "Residual Peaks"
                Chart {
                    objectName: "AperiodicResidualPeakPlot"
                    figure: root.model ? root.model.residualChart : undefined
                }
                Footnote { width: parent ? parent.width : 0; text: root.model ? root.model.residualCaption : "" }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            Footnote {
                objectName: "AperiodicTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            AnalysisTableCard {
                visible: root.model && root.model.hasResult
                width: parent.width
                title: "Slope / Offset / Fit Quality"
                caption: "per channel"
                table: root.model ? root.model.slopeTable : undefined
            }
        }
    }

    parameters: Component {
        Column {
            width: parent ? parent.width : 300
            AnalysisWorkspaceParameters {
                visible: root.model && root.model.hasResult
                width: parent.width
                title: "Parameters"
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
            objectName: "AperiodicProvenanceButton"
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
                objectName: "AperiodicCreateResearchHandoffButton"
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
            objectName: "AperiodicSaveAnalysisRunButton"
            text: "Save Analysis Run"
            isProminent: true
            enabled: root.model && root.model.canSave
            onClicked: root.model.save()
        }
    }
}
