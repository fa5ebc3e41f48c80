import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Power Spectral Analysis page in the analysis frame: the view picker, data source, window,
// method and channels on the left; the figures of the chosen view (the interactive PSD plot with
// its readouts, the band power, band ratio and peak frequency charts, the scalp maps), its tables
// and the parameters of the result on the right; the history, handoff, export and save actions in
// the footer. Everything it shows comes from `model` (PowerSpectrumPageModel); a method, window or
// channel change recomputes at once, the view, the power and the map scale only redraw.
AnalysisModulePage {
    id: root
    provenanceSheetName: "PowerSpectrumProvenanceSheet"
    parametersName: "PowerSpectrumParametersCard"
    historyButtonName: "ViewPowerSpectrumProvenanceButton"
    saveButtonName: "SaveAnalysisRunButton"

    readonly property string view: model ? model.view : ""

    component MethodRow: RowLayout {
        property string label
        default property alias content: slot.data
        width: parent ? parent.width : 0
        spacing: 8
        Text {
            text: parent.label
            Layout.preferredWidth: 78
            color: KitPalette.workspaceSecondaryText
            font.pointSize: KitMetrics.pointSize(12)
        }
        Item {
            id: slot
            Layout.fillWidth: true
            implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        }
    }
    component ViewChoice: Button {
        id: choice
        property var option
        objectName: option.identifier
        Accessible.name: option.title
        Accessible.description: option.hint
        readonly property bool isOn: root.view === option.value
        height: 40
        onClicked: root.model.view = option.value
        contentItem: Text {
            text: choice.option.title
            font.pointSize: KitMetrics.pointSize(11.5)
            font.weight: Font.DemiBold
            color: choice.isOn ? KitPalette.workspaceAccentFill : KitPalette.workspaceText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: 8
            color: choice.isOn ? Qt.rgba(KitPalette.workspaceAccentFill.r, KitPalette.workspaceAccentFill.g,
                                         KitPalette.workspaceAccentFill.b, 0.11)
                               : KitPalette.workspaceControlFill
            border.color: choice.isOn ? KitPalette.workspaceAccentFill : KitPalette.workspaceControlLine
            border.width: choice.isOn ? 1.5 : 1
        }
    }
    setup: Component {
        AnalysisSetupColumn {
            page: root.model
            dataSourceCard.optionsNote: root.model ? root.model.rawSourceNote : ""
            windowCard.pickerName: "PowerSpectrumWindowPicker"
            windowCard.rangeName: "PowerSpectrumWindowRange"
            channelsCard.countName: "PowerSpectrumChannelCount"
            channelsCard.selectAllName: "PowerSpectrumSelectAllChannels"
            channelsCard.clearName: "PowerSpectrumClearChannels"
            analyzedChannelsName: "SpectrumAnalyzedChannels"
            leading: [
                KitPanelCard {
                    visible: root.model && root.model.hasViewPicker
                    width: parent.width
                    padding: 10
                    Column {
                        width: parent.width
                        spacing: 6
                        AnalysisHeading { text: "View" }
                        AnalysisFootnote { width: parent.width; text: root.model ? root.model.viewPickerInfo : "" }
                        Grid {
                            id: viewGrid
                            width: parent.width
                            columns: 2
                            spacing: 6
                            Repeater {
                                model: root.model ? root.model.viewOptions.slice(0, 4) : []
                                delegate: ViewChoice {
                                    required property var modelData
                                    option: modelData
                                    width: (viewGrid.width - viewGrid.spacing) / 2
                                }
                            }
                        }
                        ViewChoice {
                            width: parent.width
                            option: root.model ? root.model.viewOptions[4] : ({})
                        }
                    }
                }
            ]
            afterDataSource: [
                AnalysisFootnote {
                    width: parent.width
                    text: root.model ? root.model.safetyNote : ""
                }
            ]
            methodCards: [
                KitPanelCard {
                    width: parent.width
                    padding: 10
                    Column {
                        width: parent.width
                        spacing: 7
                        AnalysisHeading { text: "Method" }
                        MethodRow {
                            label: "Algorithm"
                            AnalysisComboBox {
                                objectName: "PowerSpectrumAlgorithmPicker"
                                width: parent.width
                                model: root.model ? root.model.algorithmOptions : []
                                textRole: "title"
                                valueRole: "value"
                                currentIndex: root.model && count > 0 ? indexOfValue(root.model.algorithm) : -1
                                onActivated: root.model.algorithm = currentValue
                            }
                        }
                        MethodRow {
                            label: "Overlap"
                            AnalysisChoices {
                                objectName: "PowerSpectrumOverlapSelector"
                                prefix: "PowerSpectrumOverlapSelector"
                                enabled: root.model && root.model.algorithm !== "FFT"
                                options: root.model ? root.model.overlapOptions : []
                                value: root.model ? root.model.overlap : ""
                                onChosen: (v) => root.model.overlap = v
                            }
                        }
                        MethodRow {
                            label: "Segments"
                            AnalysisChoices {
                                objectName: "PowerSpectrumSegmentStrategySelector"
                                prefix: "PowerSpectrumSegmentStrategySelector"
                                enabled: root.model && root.model.algorithm !== "FFT"
                                options: root.model ? root.model.segmentOptions : []
                                value: root.model ? root.model.segmentStrategy : ""
                                onChosen: (v) => root.model.segmentStrategy = v
                            }
                        }
                        MethodRow {
                            label: "Power"
                            AnalysisChoices {
                                objectName: "PowerSpectrumPowerPicker"
                                prefix: "PowerSpectrumPowerPicker"
                                options: root.model ? root.model.powerOptions : []
                                value: root.model ? root.model.displayMode : ""
                                onChosen: (v) => root.model.displayMode = v
                            }
                        }
                        MethodRow {
                            label: "Preset"
                            RowLayout {
                                width: parent.width
                                spacing: 6
                                AnalysisComboBox {
                                    id: presetPicker
                                    objectName: "PowerSpectrumPresetSelector"
                                    Layout.fillWidth: true
                                    model: root.model ? root.model.presetOptions : []
                                    textRole: "name"
                                    valueRole: "id"
                                    displayText: currentIndex < 0 ? "None" : currentText
                                    currentIndex: root.model && count > 0 ? indexOfValue(root.model.presetSelection) : -1
                                    onActivated: root.model.presetSelection = currentValue
                                }
                                KitSmallButton {
                                    objectName: "PowerSpectrumApplyPresetButton"
                                    text: "Apply"
                                    enabled: presetPicker.currentIndex >= 0
                                    onClicked: root.model.applyPreset()
                                }
                                KitSmallButton {
                                    objectName: "PowerSpectrumSavePresetButton"
                                    text: "Save"
                                    onClicked: root.model.savePreset()
                                }
                            }
                        }
                        AnalysisFootnote { width: parent.width; text: root.model ? root.model.segmentNote : "" }
                        KitWarningLine { width: parent.width; text: root.model ? root.model.infraslowWarning : "" }
                        AnalysisFootnote { width: parent.width; text: root.model ? root.model.bandEdgeNote : "" }
                    }
                }
            ]
        }
    }

    figures: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            readonly property bool shows: root.model && root.model.hasResult

            // ---- the PSD curve (Full Spectrum Overview) ----
            KitFigureCard {
                objectName: "PowerSpectrumPSDCurveCard"
                width: parent.width
                visible: parent.shows && root.view === "Full Spectrum Overview"
                title: "PSD Curve"
                Column {
                    width: parent ? parent.width : 0
                    spacing: 6
                    visible: root.model && root.model.hasChannelResults
                    RowLayout {
                        width: parent.width
                        KitSegmentedButtons {
                            objectName: "PowerSpectrumPlotModePicker"
                            Accessible.name: "Power spectrum interaction mode"
                            Accessible.description: plot.modeTitle
                            KitSegment {
                                objectName: "PowerSpectrumPlotMode-Inspect"
                                text: "Inspect"
                                isOn: plot.mode === "inspect"
                                showsDivider: true
                                onClicked: plot.mode = "inspect"
                            }
                            KitSegment {
                                objectName: "PowerSpectrumPlotMode-Zoom / Pan"
                                text: "Zoom / Pan"
                                isOn: plot.mode === "zoom"
                                onClicked: plot.mode = "zoom"
                            }
                        }
                        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                        KitButton {
                            objectName: "PowerSpectrumPlotResetButton"
                            text: "\u21BA"
                            Accessible.name: "Reset zoom and selection"
                            ToolTip.text: "Reset zoom and selection"
                            ToolTip.visible: hovered
                            enabled: plot.canReset
                            opacity: plot.canReset ? 1 : 0.45
                            onClicked: plot.reset()
                        }
                    }
                    PsdPlotItem {
                        id: plot
                        objectName: "PowerSpectrumPlotCanvas"
                        width: parent.width
                        height: 240
                        curves: root.model ? root.model.curves : undefined
                        dark: KitPalette.isDark
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Power spectral density plot"
                        Accessible.description: plot.stateSummary
                        MouseArea {
                            anchors.fill: parent
                            onPressed: (mouse) => plot.press(mouse.x)
                            onPositionChanged: (mouse) => plot.move(mouse.x)
                            onReleased: (mouse) => plot.release(mouse.x)
                            onWheel: (wheel) => {
                                const steps = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y / 120 : wheel.angleDelta.y / 120
                                if (plot.mode === "zoom") plot.wheel(steps)
                                else wheel.accepted = false
                            }
                        }
                        PinchHandler {
                            target: null
                            enabled: plot.mode === "zoom"
                            onActiveScaleChanged: plot.pinch(activeScale)
                            onActiveChanged: if (!active) plot.pinchEnded()
                        }
                    }
                    AnalysisFootnote {
                        objectName: "PowerSpectrumPlotHint"
                        width: parent.width
                        text: plot.hint
                    }
                    Column {
                        objectName: plot.isSelectionReadout ? "PowerSpectrumPlotSelectionReadout"
                                                            : "PowerSpectrumPlotValueReadout"
                        visible: plot.hasReadout
                        width: parent.width
                        spacing: 2
                        Text {
                            text: plot.readoutHeader
                            font.pointSize: KitMetrics.pointSize(11)
                            font.weight: Font.DemiBold
                            color: KitPalette.workspaceText
                        }
                        Flickable {
                            width: parent.width
                            height: Math.min(readoutLines.implicitHeight, plot.readoutLines.length >= 6 ? 108 : 100000)
                            contentHeight: readoutLines.implicitHeight
                            clip: true
                            interactive: plot.readoutLines.length >= 6
                            ScrollBar.vertical: ScrollBar { visible: plot.readoutLines.length >= 6 }
                            Column {
                                id: readoutLines
                                width: parent.width
                                spacing: 2
                                Repeater {
                                    model: plot.readoutLines
                                    delegate: Text {
                                        required property var modelData
                                        objectName: modelData.identifier
                                        Accessible.name: modelData.label
                                        Accessible.description: modelData.text
                                        text: modelData.text
                                        color: modelData.colour
                                        font.pointSize: KitMetrics.pointSize(10)
                                        font.family: "DejaVu Sans Mono"
                                    }
                                }
                            }
                        }
                    }
                    Flow {
                        objectName: "PowerSpectrumLegend"
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: plot.legend
                            delegate: Row {
                                required property var modelData
                                spacing: 4
                                width: 110
                                Rectangle { width: 8; height: 8; radius: 4; color: modelData.colour; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    text: modelData.title
                                    font.pointSize: KitMetrics.pointSize(11)
                                    color: KitPalette.workspaceText
                                    width: 98
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                    AnalysisFootnote { width: parent.width; text: root.model ? root.model.psdCaption : "" }
                }
                AdaptiveEmptyState {
                    visible: root.model && root.model.hasResult && !root.model.hasChannelResults
                    width: parent ? parent.width : 0
                    title: "No PSD result"
                    systemImage: "chart.xyaxis.line"
                }
            }
            AnalysisFootnote {
                width: parent.width
                visible: parent.shows && root.view === "Band Power Breakdown"
                text: "Band Power Breakdown displays PSD-derived infraslow, delta, theta, alpha, beta, and gamma power for research signal inspection."
            }
            KitFigureCard {
                width: parent.width
                visible: parent.shows && (root.view === "Full Spectrum Overview" || root.view === "Band Power Breakdown")
                title: "Band Power Chart"
                AnalysisChart {
                    objectName: "PowerSpectrumBandPowerChart"
                    figure: root.model ? root.model.bandPowerChart : undefined
                }
                AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.bandPowerCaption : "" }
            }
            KitFigureCard {
                width: parent.width
                visible: parent.shows && root.view === "Peak Frequency Rhythm"
                title: "Peak Frequency"
                caption: "Hz per channel"
                info: "The frequency where each channel's spectrum is highest. The tinted band is alpha, 8 to 13 Hz."
                AnalysisChart {
                    objectName: "PowerSpectrumPeakFrequencyChart"
                    figure: root.model ? root.model.peakChart : undefined
                }
            }
            AnalysisFootnote {
                width: parent.width
                visible: parent.shows && root.view === "Band Ratio Analysis"
                text: "Inspect research band-power ratios across selected channels and windows."
            }
            KitFigureCard {
                width: parent.width
                visible: parent.shows && root.view === "Band Ratio Analysis"
                title: "Band Ratio Chart"
                AnalysisChart {
                    objectName: "PowerSpectrumBandRatioChart"
                    figure: root.model ? root.model.bandRatioChart : undefined
                }
                AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.bandRatioCaption : "" }
            }
            KitFigureCard {
                objectName: "ScalpTopographyCard"
                width: parent.width
                visible: parent.shows && root.view === "Scalp Topography"
                title: "Scalp Topography"
                caption: root.model ? root.model.topographyCaption : ""
                Column {
                    width: parent ? parent.width : 0
                    spacing: 8
                    RowLayout {
                        width: parent.width
                        AnalysisChoices {
                            objectName: "ScalpTopographyPower"
                            prefix: "ScalpTopographyPower"
                            options: root.model ? root.model.powerOptions : []
                            value: root.model ? root.model.displayMode : ""
                            onChosen: (v) => root.model.displayMode = v
                        }
                        Item { Layout.fillWidth: true }
                        Text { text: "Colour scale"; color: KitPalette.workspaceSecondaryText; font.pointSize: KitMetrics.pointSize(11.5) }
                        AnalysisChoices {
                            objectName: "ScalpTopographyColourScale"
                            prefix: "ScalpTopographyColourScale"
                            options: [{ value: "perMap", title: "Per Map" }, { value: "shared", title: "Shared" }]
                            value: root.model && root.model.topographySharedScale ? "shared" : "perMap"
                            onChosen: (v) => root.model.topographySharedScale = v === "shared"
                        }
                    }
                    AnalysisChart {
                        objectName: "ScalpTopographyHeads"
                        figure: root.model ? root.model.topographyHeads : undefined
                    }
                    AnalysisFootnote { width: parent.width; text: root.model ? root.model.topographyNote : "" }
                }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            AnalysisFootnote {
                objectName: "PowerSpectrumTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            AnalysisFootnote {
                width: parent.width
                visible: text !== ""
                text: root.model ? root.model.tablesFootnote : ""
            }
            Repeater {
                model: root.model ? root.model.tableCards : null
                delegate: AnalysisTableCard {
                    id: card
                    required title
                    required caption
                    required table
                    required property var cardNotes
                    identifier: "PowerSpectrumTable-" + title
                    width: parent ? parent.width : 0
                    notes: [
                        Repeater {
                            model: card.cardNotes
                            delegate: AnalysisFootnote {
                                required property var modelData
                                objectName: modelData.identifier
                                width: card.width - 24
                                text: modelData.text
                            }
                        }
                    ]
                }
            }
        }
    }


    footerSecondary: Component {
        Row {
            spacing: 8
            AnalysisHandoffButton {
                objectName: "PowerSpectrumCreateResearchHandoffButton"
                page: root.model
                visible: root.model && root.model.hasHandoff
            }
            // The menu is never disabled as a whole; an entry that cannot run now does nothing.
            AnalysisWorkspaceExportMenu {
                items: root.model ? root.model.exportItems.filter((item) => item.kind !== "") : []
                onChosen: (kind) => root.model.exportResult(kind)
            }
        }
    }
}
