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
        objectName: "PowerSpectrumProvenanceSheet"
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

    readonly property string view: model ? model.view : ""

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
    // A row of choices bound to one of the model's values.
    component Choices: KitSegmentedButtons {
        id: choices
        property var options: []
        property string value: ""
        property string prefix: ""
        signal chosen(string value)
        Repeater {
            model: choices.options
            delegate: KitSegment {
                required property var modelData
                required property int index
                objectName: choices.prefix + "-" + modelData.title
                text: modelData.title
                isOn: modelData.value === choices.value
                showsDivider: index < choices.options.length - 1
                onClicked: choices.chosen(modelData.value)
            }
        }
    }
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
    component ComboColours: ComboBox {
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
    component Chart: ChartItem {
        width: parent ? parent.width : 0
        height: implicitHeight
        dark: KitPalette.isDark
        Accessible.role: Accessible.Graphic
        Accessible.name: figure.accessibleName
        Accessible.description: figure.accessibleValue
    }

    setup: Component {
        Column {
            width: parent ? parent.width : 280
            spacing: 12

            // ---- view ----
            KitPanelCard {
                visible: root.model && root.model.hasViewPicker
                width: parent.width
                padding: 10
                Column {
                    width: parent.width
                    spacing: 6
                    Heading { text: "View" }
                    Footnote { width: parent.width; text: root.model ? root.model.viewPickerInfo : "" }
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
                    Footnote { width: parent.width; text: root.model ? root.model.rawSourceNote : "" }
                    Repeater {
                        model: root.model ? root.model.dataSourceWarnings : []
                        delegate: KitWarningLine { required property string modelData; width: parent ? parent.width : 0; text: modelData }
                    }
                }
            }

            Footnote {
                width: parent.width
                text: root.model ? root.model.safetyNote : ""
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
                        id: windowPicker
                        objectName: "PowerSpectrumWindowPicker"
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
                        objectName: "PowerSpectrumWindowRange"
                        visible: text !== ""
                        text: root.model ? root.model.windowRangeText : ""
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
                    spacing: 7
                    Heading { text: "Method" }
                    MethodRow {
                        label: "Algorithm"
                        ComboColours {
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
                        Choices {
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
                        Choices {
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
                        Choices {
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
                            ComboColours {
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
                    Footnote { width: parent.width; text: root.model ? root.model.segmentNote : "" }
                    KitWarningLine { width: parent.width; text: root.model ? root.model.infraslowWarning : "" }
                    Footnote { width: parent.width; text: root.model ? root.model.bandEdgeNote : "" }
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
                            objectName: "PowerSpectrumChannelCount"
                            text: root.model ? root.model.channelCountText : ""
                            color: KitPalette.workspaceSecondaryText
                            font.pointSize: KitMetrics.pointSize(11.5)
                        }
                        Item { Layout.fillWidth: true }
                        KitSmallButton {
                            objectName: "PowerSpectrumSelectAllChannels"
                            text: "All"
                            enabled: root.model && root.model.canSelectAllChannels
                            onClicked: root.model.selectAllChannels()
                        }
                        KitSmallButton {
                            objectName: "PowerSpectrumClearChannels"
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
            // One element holding the footnote.
            Item {
                objectName: "SpectrumChannelSectionAnalyzedChannels"
                width: parent.width
                implicitHeight: analyzedChannels.implicitHeight
                Accessible.role: Accessible.Grouping
                Accessible.name: analyzedChannels.text
                Footnote {
                    id: analyzedChannels
                    objectName: "SpectrumAnalyzedChannels"
                    width: parent.width
                    text: root.model ? root.model.analyzedChannelsText : ""
                }
            }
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
                    Footnote {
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
                    Footnote { width: parent.width; text: root.model ? root.model.psdCaption : "" }
                }
                AdaptiveEmptyState {
                    visible: root.model && root.model.hasResult && !root.model.hasChannelResults
                    width: parent ? parent.width : 0
                    title: "No PSD result"
                    systemImage: "chart.xyaxis.line"
                }
            }
            Footnote {
                width: parent.width
                visible: parent.shows && root.view === "Band Power Breakdown"
                text: "Band Power Breakdown displays PSD-derived infraslow, delta, theta, alpha, beta, and gamma power for research signal inspection."
            }
            KitFigureCard {
                width: parent.width
                visible: parent.shows && (root.view === "Full Spectrum Overview" || root.view === "Band Power Breakdown")
                title: "Band Power Chart"
                Chart {
                    objectName: "PowerSpectrumBandPowerChart"
                    figure: root.model ? root.model.bandPowerChart : undefined
                }
                Footnote { width: parent ? parent.width : 0; text: root.model ? root.model.bandPowerCaption : "" }
            }
            KitFigureCard {
                width: parent.width
                visible: parent.shows && root.view === "Peak Frequency Rhythm"
                title: "Peak Frequency"
                caption: "Hz per channel"
                info: "The frequency where each channel's spectrum is highest. The tinted band is alpha, 8 to 13 Hz."
                Chart {
                    objectName: "PowerSpectrumPeakFrequencyChart"
                    figure: root.model ? root.model.peakChart : undefined
                }
            }
            Footnote {
                width: parent.width
                visible: parent.shows && root.view === "Band Ratio Analysis"
                text: "Inspect research band-power ratios across selected channels and windows."
            }
            KitFigureCard {
                width: parent.width
                visible: parent.shows && root.view === "Band Ratio Analysis"
                title: "Band Ratio Chart"
                Chart {
                    objectName: "PowerSpectrumBandRatioChart"
                    figure: root.model ? root.model.bandRatioChart : undefined
                }
                Footnote { width: parent ? parent.width : 0; text: root.model ? root.model.bandRatioCaption : "" }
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
                        Choices {
                            objectName: "ScalpTopographyPower"
                            prefix: "ScalpTopographyPower"
                            options: root.model ? root.model.powerOptions : []
                            value: root.model ? root.model.displayMode : ""
                            onChosen: (v) => root.model.displayMode = v
                        }
                        Item { Layout.fillWidth: true }
                        Text { text: "Colour scale"; color: KitPalette.workspaceSecondaryText; font.pointSize: KitMetrics.pointSize(11.5) }
                        Choices {
                            objectName: "ScalpTopographyColourScale"
                            prefix: "ScalpTopographyColourScale"
                            options: [{ value: "perMap", title: "Per Map" }, { value: "shared", title: "Shared" }]
                            value: root.model && root.model.topographySharedScale ? "shared" : "perMap"
                            onChosen: (v) => root.model.topographySharedScale = v === "shared"
                        }
                    }
                    Chart {
                        objectName: "ScalpTopographyHeads"
                        figure: root.model ? root.model.topographyHeads : undefined
                    }
                    Footnote { width: parent.width; text: root.model ? root.model.topographyNote : "" }
                }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            Footnote {
                objectName: "PowerSpectrumTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            Footnote {
                width: parent.width
                visible: text !== ""
                text: root.model ? root.model.tablesFootnote : ""
            }
            Repeater {
                model: root.model ? root.model.tableCards : []
                delegate: AnalysisTableCard {
                    id: card
                    required property var modelData
                    identifier: "PowerSpectrumTable-" + modelData.title
                    width: parent ? parent.width : 0
                    title: modelData.title
                    caption: modelData.caption
                    table: modelData.table
                    notes: [
                        Repeater {
                            model: card.modelData.notes
                            delegate: Footnote {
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

    parameters: Component {
        Column {
            objectName: "PowerSpectrumParametersCard"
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
            objectName: "ViewPowerSpectrumProvenanceButton"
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
                objectName: "PowerSpectrumCreateResearchHandoffButton"
                visible: root.model && root.model.hasHandoff
                enabled: root.model && root.model.isHandoffEnabled
                text: "Create Handoff\u2026"
                ToolTip.text: "Create New Handoff from Completed Source"
                ToolTip.visible: hovered
                onClicked: root.model.openHandoff()
            }
            // The menu is never disabled as a whole; an entry that cannot run now does nothing.
            AnalysisWorkspaceExportMenu {
                items: root.model ? root.model.exportItems.filter((item) => item.kind !== "") : []
                onChosen: (kind) => root.model.exportResult(kind)
            }
        }
    }
    footerPrimary: Component {
        // One element holding the button.
        Item {
            objectName: "PowerSpectrumSaveAnalysisRunPrimaryButton"
            implicitWidth: saveRun.implicitWidth
            implicitHeight: saveRun.implicitHeight
            Accessible.role: Accessible.Grouping
            Accessible.name: saveRun.text
            KitButton {
                id: saveRun
                objectName: "SaveAnalysisRunButton"
                anchors.fill: parent
                text: "Save Analysis Run"
                isProminent: true
                enabled: root.model && root.model.canSave
                onClicked: root.model.save()
            }
        }
    }
}
