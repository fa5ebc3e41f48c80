pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nevoscan.AnalysisPages
import Nevoscan.Compact

// The compact power spectrum page, for a route the window keeps (`routeId`), showing a saved run
// when `runId` names one. The frame is PhoneAnalysisModulePage; the page's view-model (made from
// `compact`) gives its texts, state and enabling, the five views' figures and tables, the settings,
// the presets, the export rows, the More menu and the scalp topography card. Its sheets (export,
// change, presets) and the viewer cover follow the model's `sheet`.
PhoneAnalysisModulePage {
    id: page
    property CompactWindowModel compact: null
    property string routeId: ""
    property string runId: ""
    readonly property PhonePowerSpectrumPageModel model: compact ? compact.makePowerSpectrumPage(page, routeId, runId)
                                                                 : null
    readonly property var guideKey: PhoneGuideRules.moduleArticleKey("Power Spectral Analysis")
    property var nameRequest: null
    property bool confirmsRunDelete: false
    property string deletingPreset: ""
    property bool showsHandoff: false
    readonly property PhoneSheetMaker sheetMaker: compact ? compact.makeSheets(page) : null

    objectName: "PhonePowerSpectrumPage"
    title: "Power Spectral Analysis"
    subtitle: model ? model.subtitle : ""
    rangeText: model ? model.rangeText : ""
    lengthText: model ? model.lengthText : ""
    lineText: model ? model.lineText : ""
    stretches: model ? model.stretches : []
    duration: model ? model.recordingDuration : 0
    recordingId: model ? model.recordingId : ""
    resultState: model ? model.resultState : "none"
    page: model ? model.page : 0
    views: model ? model.views : []
    viewSelection: model ? model.viewSelection : 0
    progress: model ? model.progress : null
    notices: model ? model.notices : []
    isSavedRun: model ? model.isSavedRun : false
    canSave: model ? model.canSave : false
    canExport: model ? model.canExport : false
    saveTitle: model ? model.saveTitle : "Save Run"
    helpArticle: guideKey && guideKey.title ? guideKey.title : ""
    // The stack the page is on and whether it is the stack's current page: its own place there,
    // unless a page that holds it (a saved run's) gives its own.
    stack: StackView.view
    property bool isActive: StackView.status === StackView.Active

    onBack: if (page.stack) page.stack.pop()
    onChange: if (model) model.sheet = "change"
    onExportRequested: if (model) model.sheet = "export"
    onSave: if (model) model.save()
    onPageSelected: index => { if (model) model.page = index }
    onViewSelected: index => { if (model) model.viewSelection = index }
    onCancelCompute: if (model) model.cancelCompute()
    onHelpRequested: guideCover.openOn(page.guideKey)

    onIsActiveChanged: if (isActive && model) model.appear()
    Component.onCompleted: if (model && isActive) model.appear()
    Component.onDestruction: if (model) model.disappear()

    // ---- the More menu ----
    PhoneMenuGroup {
        visible: !!page.model && page.model.hasShownRun
        height: visible ? implicitHeight : 0
        PhoneMenuChoice {
            objectName: "SavedRunRename"
            text: "Rename…"
            symbol: "pencil"
            onTriggered: page.nameRequest = { id: Date.now(), title: "Rename Run", message: "",
                                              actionTitle: "Rename", initial: page.model.shownRunTitle }
        }
        PhoneMenuChoice {
            objectName: "SavedRunDuplicate"
            text: "Duplicate"
            symbol: "plus.square.on.square"
            onTriggered: page.model.duplicateShownRun()
        }
        PhoneDeleteMenuItem {
            objectName: "PhoneMenuDelete"
            text: "Delete Run…"
            onRequested: page.confirmsRunDelete = true
        }
    }
    PhoneMenuGroup {
        PhoneMenuChoice {
            objectName: "PowerSpectrumOpenInViewer"
            text: "Open in Viewer"
            symbol: "waveform"
            onTriggered: page.model.sheet = "viewer"
        }
        PhoneMenuChoice {
            objectName: "PowerSpectrumAnotherSegment"
            text: "Analyze Another Segment…"
            symbol: "crop"
            onTriggered: page.model.sheet = "change"
        }
        PhoneMenuChoice {
            objectName: "PowerSpectrumHistory"
            text: "Data & Processing History"
            symbol: "list.number"
            enabled: !!page.model && page.model.canShowHistory
            onTriggered: if (page.stack) page.stack.push(historyPage, { source: page.model })
        }
        PhoneMenuChoice {
            objectName: "PowerSpectrumPresetsEntry"
            text: "Presets…"
            symbol: "slider.horizontal.3"
            onTriggered: page.model.sheet = "presets"
        }
    }
    PhoneMenuChoice {
        objectName: "PowerSpectrumHandoff"
        text: "Create Research Handoff…"
        symbol: "shippingbox"
        enabled: !!page.model && page.model.canHandoff
        onTriggered: page.showsHandoff = true
    }
    // The safety notices: an entry that opens their submenu.
    PhoneMenuGroup {
        visible: !!page.model && page.model.safetyNotices.length > 0
        height: visible ? implicitHeight : 0
        PhoneMenuChoice {
            objectName: "PowerSpectrumSafetyNoticesEntry"
            text: page.model ? "Safety Notices (" + page.model.safetyNotices.length + ")" : ""
            symbol: "exclamationmark.triangle"
            onTriggered: noticesMenu.popup()
        }
    }

    // ---- the Figures page ----
    figures: Component {
        Column {
            id: figuresColumn
            width: parent ? parent.width : 0
            spacing: 12
            Text {
                objectName: "PowerSpectrumComputingNote"
                visible: !page.model || !page.model.hasResult
                x: 22
                width: parent.width - 44
                topPadding: 12
                bottomPadding: 8
                text: page.model && !page.model.isReady ? "This recording cannot be analysed here."
                                                        : "Computing the spectrum of this range."
                font: PhoneMetrics.fontOf(12.5, "regular")
                color: PhonePalette.secondaryText
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            PhoneFigureCards {
                visible: !!page.model && page.model.viewSelection !== 4
                width: parent.width
                spacing: 12
                pageModel: page.model && page.model.viewSelection !== 4 ? page.model.figurePage : null
                viewBottom: page.contentViewBottom
            }
            PhoneTableCard {
                readonly property var card: page.model ? page.model.ratioCard : undefined
                visible: !!card
                width: parent.width
                title: card ? card.title : ""
                columns: card ? card.columns : []
                rows: card ? card.rows : []
                nameWidth: 40
                weights: card ? card.weights : []
                identifier: card ? card.identifier : ""
                uppercasesHeadings: false
                topSpacing: 0
            }
            PhoneBoundLoader {
                active: !!page.model && page.model.hasResult && page.model.viewSelection === 4
                width: parent.width
                height: implicitHeight
                fillsWidth: true
                visible: active
                sourceComponent: topographyCard
            }
        }
    }

    // ---- the Tables page ----
    tables: Component {
        Column {
            width: parent ? parent.width : 0
            Repeater {
                model: page.model ? page.model.tableCards : []
                delegate: PhoneTableCard {
                    required property var modelData
                    width: parent ? parent.width : 0
                    title: modelData.title
                    caption: modelData.caption
                    columns: modelData.columns
                    rows: modelData.rows
                    highlight: modelData.highlight
                    nameWidth: 40
                    weights: modelData.weights
                    uppercasesHeadings: modelData.uppercasesHeadings
                    topSpacing: 10
                }
            }
        }
    }

    // ---- the Parameters page ----
    parameters: Component {
        Column {
            objectName: "PowerSpectrumSettingsColumn"
            width: parent ? parent.width : 0
            PhoneInfoLine {
                objectName: "AnalysisRecomputeLine"
                x: 22
                width: parent.width - 44
                icon: "arrow.triangle.2.circlepath"
                text: "A change recomputes the figures."
            }
            Item { width: 1; height: 10 }
            PhoneCard {
                PhoneRow {
                    width: parent.width
                    title: "Algorithm"
                    titleStyle: "plain"
                    PhoneChipMenu {
                        title: page.model ? page.model.algorithm : ""
                        identifier: "PowerSpectrumAlgorithmPicker"
                        PhoneMenuChoice {
                            text: "FFT"
                            isChosen: !!page.model && page.model.algorithm === "FFT"
                            onTriggered: page.model.setAlgorithm("FFT")
                        }
                        PhoneMenuChoice {
                            text: "Welch PSD"
                            isChosen: !!page.model && page.model.algorithm === "Welch PSD"
                            onTriggered: page.model.setAlgorithm("Welch PSD")
                        }
                    }
                }
                PhoneSeparator { leading: 18 }
                PhoneRow {
                    width: parent.width
                    title: "Window"
                    titleStyle: "plain"
                    value: page.model ? page.model.windowText : ""
                }
                PhoneSeparator { leading: 18 }
                PhoneRow {
                    width: parent.width
                    title: "Overlap"
                    titleStyle: "plain"
                    PhoneSegmented {
                        objectName: "PowerSpectrumOverlapSelector"
                        enabled: !!page.model && page.model.welchControlsEnabled
                        opacity: enabled ? 1 : 0.45
                        options: [{ value: 0, title: "0%" }, { value: 1, title: "25%" },
                                  { value: 2, title: "50%" }, { value: 3, title: "75%" }]
                        selection: page.model ? page.model.overlapIndex : 2
                        onSelected: value => page.model.setOverlapIndex(value)
                    }
                }
                PhoneSeparator { leading: 18 }
                PhoneRow {
                    width: parent.width
                    title: "Segments"
                    titleStyle: "plain"
                    PhoneSegmented {
                        objectName: "PowerSpectrumSegmentStrategySelector"
                        enabled: !!page.model && page.model.welchControlsEnabled
                        opacity: enabled ? 1 : 0.45
                        options: [{ value: 0, title: "Balanced" }, { value: 1, title: "Max resolution" }]
                        selection: page.model ? page.model.segmentIndex : 0
                        onSelected: value => page.model.setSegmentIndex(value)
                    }
                }
                PhoneSeparator { leading: 18 }
                PhoneRow {
                    width: parent.width
                    title: "Power"
                    titleStyle: "plain"
                    PhoneSegmented {
                        objectName: "PowerSpectrumPowerPicker"
                        options: [{ value: 0, title: "Absolute" }, { value: 1, title: "Relative" }]
                        selection: page.model ? page.model.powerIndex : 0
                        onSelected: value => page.model.setPowerIndex(value)
                    }
                }
                PhoneSeparator { leading: 18 }
                PhoneRow {
                    width: parent.width
                    title: "Frequency"
                    titleStyle: "plain"
                    value: page.model ? page.model.frequencyText : ""
                }
                PhoneSeparator { leading: 18 }
                PhoneRow {
                    width: parent.width
                    title: "Bands"
                    titleStyle: "plain"
                    PhoneChipMenu {
                        title: "Delta to Gamma"
                        Repeater {
                            model: page.model ? page.model.bandItems : []
                            delegate: PhoneMenuChoice {
                                required property string modelData
                                text: modelData
                            }
                        }
                    }
                }
            }
            PhoneSectionHeader {
                title: "Preset"
                topSpacing: 10
                bottomSpacing: 9
            }
            PhoneCard {
                PhonePresetCard {
                    width: parent.width
                    name: page.model ? page.model.presetName : "No preset"
                    source: page.model ? page.model.presetSource : ""
                    canApply: !!page.model && page.model.canApplyPreset
                    onSave: page.model.saveCurrentPreset()
                    onApply: page.model.applyPreset()
                    onChoose: page.model.sheet = "presets"
                }
            }
        }
    }

    // The sheets, covers and alerts: not entries of the More menu (the frame's default property).
    readonly property Item overlays: Item {
        parent: page
        anchors.fill: parent
        Connections {
            target: page.model
            function onShareRequested(path, title) { share.share("file://" + path, title) }
            function onCloseRequested() { if (page.stack) page.stack.pop() }
        }

        // ---- the scalp topography card ----
        Component {
            id: topographyCard
            Column {
                objectName: "ScalpTopographyCard"
                width: parent ? parent.width : 0
                PhonePreprocessFigure {
                        width: parent.width
                        title: "Scalp Topography"
                        info: "Each band's power at each electrode, filled between the electrodes with spherical splines. "
                              + "Absolute uses a logarithmic colour scale; Relative is each band's share of the spectrum's power."
                        caption: page.model ? page.model.topographyCaption : ""
                        Column {
                            width: parent ? parent.width : 0
                            Item { width: 1; height: 2 }
                            RowLayout {
                                width: parent.width
                                spacing: 8
                                PhoneSegmented {
                                    objectName: "ScalpTopographyPower"
                                    heightOverride: 28
                                    options: [{ value: 0, title: "Absolute" }, { value: 1, title: "Relative" }]
                                    selection: page.model ? page.model.powerIndex : 0
                                    onSelected: value => page.model.setPowerIndex(value)
                                }
                                Item { Layout.fillWidth: true }
                                Text {
                                    text: "Colour scale"
                                    font: PhoneMetrics.fontOf(12.5, "regular")
                                    color: PhonePalette.secondaryText
                                    maximumLineCount: 1
                                }
                                PhoneChipMenu {
                                    objectName: "ScalpTopographyScale"
                                    title: page.model && page.model.sharedScale ? "Shared" : "Per Map"
                                    identifier: "ScalpTopographyScale"
                                    Accessible.name: "Colour scale"
                                    PhoneMenuChoice {
                                        text: "Per Map"
                                        isChosen: !!page.model && !page.model.sharedScale
                                        onTriggered: page.model.sharedScale = false
                                    }
                                    PhoneMenuChoice {
                                        text: "Shared"
                                        isChosen: !!page.model && page.model.sharedScale
                                        onTriggered: page.model.sharedScale = true
                                    }
                                }
                            }
                            Item { width: 1; height: 10 }
                            Text {
                                objectName: "ScalpTopographyDrawing"
                                visible: !!page.model && page.model.topographyState === "drawing"
                                text: "Drawing the maps."
                                font: PhoneMetrics.fontOf(12.5, "regular")
                                color: PhonePalette.secondaryText
                            }
                            Text {
                                objectName: "ScalpTopographyTooFew"
                                visible: !!page.model && page.model.topographyState === "tooFew"
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: "Fewer than three channels have a place on the head: name them as 10-20 or 10-10 "
                                      + "positions, or place the electrodes."
                                font: PhoneMetrics.fontOf(12.5, "regular")
                                color: PhonePalette.secondaryText
                                lineHeightMode: Text.FixedHeight
                                lineHeight: 16.25
                            }
                            Flickable {
                                objectName: "ScalpTopographyStrip"
                                visible: !!page.model && page.model.topographyState === "maps"
                                width: parent.width + 14
                                height: visible ? strip.height : 0
                                contentWidth: strip.width
                                contentHeight: strip.height
                                flickableDirection: Flickable.HorizontalFlick
                                clip: true
                                Row {
                                    id: strip
                                    spacing: 14
                                    Repeater {
                                        model: page.model ? page.model.topographyMaps : []
                                        delegate: Column {
                                            id: head
                                            required property var modelData
                                            objectName: "ScalpTopographyHead-" + modelData.band
                                            width: 150
                                            Row {
                                                spacing: 5
                                                Text {
                                                    text: head.modelData.band
                                                    font: PhoneMetrics.fontOf(13, "semibold")
                                                    color: PhonePalette.primaryText
                                                    height: 17
                                                }
                                                Text {
                                                    text: head.modelData.range
                                                    font: PhoneMetrics.fontOf(11.5, "medium")
                                                    color: PhonePalette.mutedText
                                                    height: 15
                                                    y: 1.5
                                                }
                                            }
                                            ChartItem {
                                                width: 150
                                                height: 150
                                                dark: PhonePalette.isDark
                                                figure: head.modelData.figure
                                            }
                                            PhoneColourBar {
                                                visible: !!head.modelData.hasBar
                                                width: 150
                                                stops: page.model ? page.model.scaleGradient : []
                                                low: head.modelData.low || ""
                                                high: head.modelData.high || ""
                                                stripHeight: 5
                                                topSpacing: 0
                                            }
                                        }
                                    }
                                }
                            }
                            PhoneColourBar {
                                objectName: "ScalpTopographySharedBar"
                                visible: !!page.model && page.model.topographyState === "maps" && !!page.model.sharedBar
                                width: parent.width
                                stops: page.model ? page.model.scaleGradient : []
                                low: page.model && page.model.sharedBar ? page.model.sharedBar.low : ""
                                high: page.model && page.model.sharedBar ? page.model.sharedBar.high : ""
                                middle: page.model && page.model.sharedBar ? page.model.sharedBar.middle : ""
                                stripHeight: 6
                                topSpacing: 10
                            }
                        }
                    }
                PhoneTableCard {
                    readonly property var card: page.model ? page.model.topographyTable : undefined
                    visible: !!card
                    width: parent.width
                    title: card ? card.title : ""
                    caption: card ? card.caption : ""
                    columns: card ? card.columns : []
                    rows: card ? card.rows : []
                    highlight: 2
                    nameWidth: 40
                    identifier: "ScalpTopographyTable"
                    uppercasesHeadings: true
                    topSpacing: 10
                }
            }
        }

        // ---- sheets and covers ----
        PhoneSheet {
            id: exportSheet
            objectName: "PowerSpectrumExportSheet"
            visible: !!page.model && page.model.sheet === "export"
            onClosed: if (page.model && page.model.sheet === "export") page.model.sheet = ""
            PhoneExportPanel {
                width: exportSheet.availableWidth
                maximumHeight: exportSheet.fittedRoom
                title: "Export"
                Repeater {
                    model: page.model ? page.model.exportSections : []
                    delegate: Column {
                        id: section
                        required property var modelData
                        width: parent ? parent.width : 0
                        PhoneSectionHeader {
                            visible: section.modelData.title.length > 0
                            height: visible ? implicitHeight : 0
                            title: section.modelData.title
                            topSpacing: section.modelData.topSpacing
                            bottomSpacing: 9
                        }
                        PhoneExportCard {
                            width: parent.width
                            topSpacing: section.modelData.title.length > 0 ? 0 : section.modelData.topSpacing
                            Repeater {
                                model: section.modelData.rows
                                delegate: Column {
                                    id: exportRow
                                    required property int index
                                    required property var modelData
                                    width: parent ? parent.width : 0
                                    PhoneSeparator {
                                        visible: exportRow.index > 0
                                        leading: 48
                                    }
                                    PhoneExportRow {
                                        width: parent.width
                                        icon: exportRow.modelData.icon
                                        title: exportRow.modelData.title
                                        line: exportRow.modelData.line
                                        rowHeight: exportRow.modelData.height
                                        identifier: exportRow.modelData.identifier
                                        isEnabled: exportRow.modelData.key !== "print" || page.model.canPrint
                                        onClicked: page.model.runExport(exportRow.modelData.key)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        PhoneBoundLoader {
            active: !!page.model && page.model.sheet === "change"
            sourceComponent: PhoneStartAnalysisSheet {
                objectName: "PowerSpectrumChangeSheet"
                launcher: page.model.makeChangeSheet(this)
                onDismissed: if (page.model.sheet === "change") page.model.sheet = ""
            }
        }

        PhoneSheet {
            id: presetsSheet
            objectName: "PowerSpectrumPresetsPanel"
            fitsContent: false
            top: 300
            visible: !!page.model && page.model.sheet === "presets"
            onClosed: if (page.model && page.model.sheet === "presets") page.model.sheet = ""
            Rectangle {
                width: presetsSheet.availableWidth
                height: presetsSheet.availableHeight
                color: PhonePalette.sheetGround
                PhoneSheetHeader {
                    id: presetsHeader
                    width: parent.width
                    title: "Presets"
                    compact: true
                    cancelTitle: "Cancel"
                    confirmTitle: "Done"
                    hasConfirm: true
                    onConfirmed: page.model.sheet = ""
                }
                Flickable {
                    y: presetsHeader.height
                    width: parent.width
                    height: parent.height - presetsHeader.height - presetsBar.height
                    contentHeight: presetsColumn.height + 16
                    clip: true
                    Column {
                        id: presetsColumn
                        width: parent.width
                        PhoneSectionHeader {
                            visible: !!page.model && page.model.builtInPresets.length > 0
                            height: visible ? implicitHeight : 0
                            title: "Built in"
                            topSpacing: 16
                        }
                        PhoneCard {
                            visible: !!page.model && page.model.builtInPresets.length > 0
                            cornerGround: PhonePalette.sheetGround
                            Repeater {
                                model: page.model ? page.model.builtInPresets : []
                                delegate: Column {
                                    id: builtIn
                                    required property int index
                                    required property var modelData
                                    width: parent ? parent.width : 0
                                    PhoneSeparator { visible: builtIn.index > 0; leading: 18 }
                                    PhoneRowButton {
                                        width: parent.width
                                        height: presetRow.implicitHeight
                                        identifier: "PowerSpectrumPreset-" + builtIn.modelData.name
                                        onClicked: page.model.choosePreset(builtIn.modelData.id)
                                        PhoneRow {
                                            id: presetRow
                                            width: parent.width
                                            title: builtIn.modelData.name
                                            titleStyle: "name"
                                            subtitle: builtIn.modelData.detail
                                            PhoneIcon {
                                                visible: builtIn.modelData.chosen
                                                name: "checkmark"
                                                size: 18
                                                weight: "bold"
                                                color: CompactEnvironment.accentColor
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        PhoneSectionHeader {
                            visible: !!page.model && page.model.minePresets.length > 0
                            height: visible ? implicitHeight : 0
                            title: "Mine"
                            topSpacing: page.model && page.model.builtInPresets.length > 0 ? 22 : 16
                        }
                        PhoneCard {
                            visible: !!page.model && page.model.minePresets.length > 0
                            cornerGround: PhonePalette.sheetGround
                            Repeater {
                                id: mine
                                property string openID: ""
                                model: page.model ? page.model.minePresets : []
                                delegate: Column {
                                    id: own
                                    required property int index
                                    required property var modelData
                                    width: parent ? parent.width : 0
                                    PhoneSeparator { visible: own.index > 0; leading: 18 }
                                    PhoneSwipeRow {
                                        width: parent.width
                                        height: ownRow.implicitHeight
                                        rowID: own.modelData.id
                                        openID: mine.openID
                                        deleteIdentifier: "PowerSpectrumPresetDelete-" + own.modelData.name
                                        onOpenChanging: id => mine.openID = id
                                        onDeleteRequested: page.deletingPreset = own.modelData.id
                                        PhoneRowButton {
                                            width: parent.width
                                            height: ownRow.implicitHeight
                                            identifier: "PowerSpectrumPreset-" + own.modelData.name
                                            onClicked: page.model.choosePreset(own.modelData.id)
                                            PhoneRow {
                                                id: ownRow
                                                width: parent.width
                                                title: own.modelData.name
                                                titleStyle: "name"
                                                subtitle: own.modelData.detail
                                                PhoneIcon {
                                                    visible: own.modelData.chosen
                                                    name: "checkmark"
                                                    size: 18
                                                    weight: "bold"
                                                    color: CompactEnvironment.accentColor
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                PhoneBottomBar {
                    id: presetsBar
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    PhoneButton {
                        Layout.fillWidth: true
                        text: "Save Current Settings"
                        kind: "primary"
                        identifier: "PowerSpectrumSavePresetButton"
                        onClicked: page.model.saveCurrentPreset()
                    }
                }
            }
        }

        PhoneCover {
            id: viewerCover
            objectName: "PowerSpectrumViewerCover"
            visible: !!page.model && page.model.sheet === "viewer"
            onDismissed: if (page.model.sheet === "viewer") page.model.sheet = ""
            onClosed: if (page.model && page.model.sheet === "viewer") page.model.sheet = ""
            CompactEnvironment.phoneViewerClose: function() { viewerCover.dismiss() }
            // By its file, not its type: the viewer host opens this page in turn.
            Loader {
                id: viewerLoader
                readonly property bool wanted: !!page.model && page.model.sheet === "viewer"
                anchors.fill: parent
                onWantedChanged: {
                    if (wanted)
                        setSource(Qt.resolvedUrl("../viewer/PhoneViewerHost.qml"),
                                  { compact: page.compact, recordingId: page.model.recordingId,
                                    start: page.model.analysisStart })
                    else
                        source = ""
                }
            }
        }

        PhoneNameAlert {
            request: page.nameRequest
            onSaved: (request, text) => page.model.renameShownRun(text)
            onFinished: page.nameRequest = null
        }
        PhoneConfirmDelete {
            objectName: "PowerSpectrumRunDeleteConfirmation"
            item: page.confirmsRunDelete ? page.model.shownRunTitle : null
            titleOf: function(item) { return "Delete “" + item + "”?" }
            messageOf: function(item) {
                return "The saved run and its results are removed from this device. The recording and its other runs stay."
            }
            actionTitleOf: function(item) { return "Delete Run" }
            onPerform: item => page.model.deleteShownRun()
            onFinished: page.confirmsRunDelete = false
        }
        PhoneConfirmDelete {
            objectName: "PowerSpectrumPresetDeleteConfirmation"
            item: page.deletingPreset.length > 0 ? page.deletingPreset : null
            titleOf: function(item) { return page.model.presetDeleteTitle(item) }
            messageOf: function(item) { return "The preset is removed from this computer." }
            actionTitleOf: function(item) { return "Delete Preset" }
            onPerform: item => page.model.deletePreset(item)
            onFinished: page.deletingPreset = ""
        }
        // The Research Handoff of the shown result, frozen to its source, range and channels.
        PhoneBoundLoader {
            active: page.showsHandoff && page.sheetMaker !== null
            sourceComponent: PhoneResearchHandoffSheet {
                objectName: "PowerSpectrumHandoffSheet"
                compact: page.compact
                sheets: page.sheetMaker
                recordingId: page.model.recordingId
                model: page.compact.makePowerSpectrumHandoff(this, page.model)
                onDismissed: page.showsHandoff = false
            }
        }
        Component {
            id: historyPage
            PhoneProvenancePage {
                required property PhonePowerSpectrumPageModel source
                history: page.compact.makePowerSpectrumHistory(this, source)
            }
        }
        PhoneShareSheet { id: share }
        PhoneGuideCover { id: guideCover }
        // The safety notices' submenu: one entry a notice; choosing one does nothing.
        PhoneMenu {
            id: noticesMenu
            objectName: "PowerSpectrumSafetyNotices"
            x: parent.width - width - 16
            y: 60
            Repeater {
                model: page.model ? page.model.safetyNotices : []
                delegate: PhoneMenuChoice {
                    required property int index
                    required property string modelData
                    objectName: "PowerSpectrumSafetyNotice-" + index
                    text: modelData
                }
            }
        }
    }
}
