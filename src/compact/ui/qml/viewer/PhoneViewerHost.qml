import QtQuick
import QtQuick.Controls
import Nevoscan.Compact
import Nevoscan.Electrodes
import Nevoscan.Viewer

// The full-window compact viewer: one viewer screen of the window (its traces drawn by the shared
// trace area) on the page ground, with the chrome over it: the top bar, the trailing tool rail,
// the time axis, the display card, the hints and banners, the selection and drawing bars, the
// bottom-sheet panels and the annotation editor card. A window wider than tall gets the sideways
// layout: the rail leaves the traces for a column of its own and the bars sit tighter. The
// Electrodes tool's map, linked to the rows, floats beside the traces of a viewer at least 700
// points wide (the traces, rail and axis keep clear of it) and is a sheet over the lower half of a
// narrower one. Back runs the environment's phoneViewerClose (the cover that holds the host
// closes).
Rectangle {
    id: host
    property CompactWindowModel compact: null
    property string recordingId: ""
    property var start: undefined
    // A saved preprocessing run of the recording to show cleaned ("": the recording itself).
    property string cleanedRunId: ""
    readonly property CompactViewerModel model: compact ? compact.makeViewer(host) : null
    readonly property ViewerModel viewer: model ? model.viewer : null
    readonly property bool sideways: width > height
    readonly property real margin: sideways ? 8 : 12
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    readonly property string panel: model ? model.openPanel : ""
    readonly property bool editorOpen: viewer !== null && viewer.annotations.actions.editor.isOpen
    property string notice: ""
    // The recording sheet over the viewer ("montagePairs", "segment", "handoff"; "" for none), and
    // the window it was opened on.
    property string sheet: ""
    property real sheetStart: 0
    property real sheetEnd: 10
    readonly property PhoneSheetMaker sheetMaker: compact ? compact.makeSheets(host) : null
    signal closeRequested()

    // The module page of a route the window keeps, over the viewer ("" for none).
    property string analysisRoute: ""
    function openAnalysis(module) {
        if (!host.model || !host.compact) return
        const id = host.model.launchAnalysis(module)
        if (id.length > 0) host.analysisRoute = id
    }

    // The Electrodes tool's map, shown while its panel is open.
    readonly property bool mapShown: panel === "electrodes" && viewer !== null
    readonly property bool mapAsPanel: !!model && model.electrodeMapAsPanel(width)
    readonly property real mapPanelWidth: model ? model.electrodeMapPanelWidth(width) : 280
    readonly property real mapReserve: mapShown && mapAsPanel ? mapPanelWidth + 8 : 0

    // The panel that asked gives way to the sheet, which opens over the viewer.
    function openSheet(kind) {
        if (!host.viewer || !host.sheetMaker) return
        host.sheetStart = host.viewer.paging.windowStart
        host.sheetEnd = host.viewer.paging.windowStart + host.viewer.paging.windowDuration
        host.model.closePanel()
        host.sheet = kind
    }

    function close() {
        const close = host.CompactEnvironment.phoneViewerClose
        if (typeof close === "function") close()
        else host.closeRequested()
    }

    objectName: "PhoneViewerHost"
    color: PhonePalette.pageGround
    focus: true

    // A narrow window on a computer still has its keyboard: the wide viewer's keys page here too
    // (Space plays, the arrows step, Page Up/Down page, Home/End go to the ends) while no panel,
    // card, draft or editor is up; Escape closes what is up, then leaves annotating or zooming,
    // then the viewer. They are the host's keys, never window-wide shortcuts, so text fields
    // keep theirs.
    readonly property bool pagesByKeys: !!host.viewer && host.viewer.keyboardActive && host.panel.length === 0
                                        && !host.editorOpen && !!host.model && !host.model.displayCardOpen
    Keys.onPressed: (event) => {
        if (!host.model || !host.viewer) return
        const plain = (event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) === 0
        if (!plain) return
        if (event.key === Qt.Key_Escape) {
            if (host.panel.length > 0) host.model.closePanel()
            else if (host.model.displayCardOpen) host.model.displayCardOpen = false
            else if (host.viewer.annotations.isAnnotating || host.viewer.tools.isZoomAreaArmed) host.viewer.handleEscape()
            else host.close()
            event.accepted = true
            return
        }
        if (!host.pagesByKeys) return
        const paging = host.viewer.paging
        switch (event.key) {
        case Qt.Key_Space: paging.toggleAutoPaging(); break
        case Qt.Key_Left: paging.stepBackward(); break
        case Qt.Key_Right: paging.stepForward(); break
        case Qt.Key_PageUp: paging.pageBackward(); break
        case Qt.Key_PageDown: paging.pageForward(); break
        case Qt.Key_Home: paging.jumpToStart(); break
        case Qt.Key_End: paging.jumpToEnd(); break
        default: return
        }
        event.accepted = true
    }
    // The keys come back to the viewer when what was up closes, unless a text field has them.
    function takeKeys() {
        if (!host.pagesByKeys || !host.visible) return
        const item = Window.activeFocusItem
        if (item && item !== host && item.hasOwnProperty("cursorPosition")) return
        host.forceActiveFocus()
    }
    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    // qmllint disable type
    onPagesByKeysChanged: if (pagesByKeys) Qt.callLater(host.takeKeys)
    // qmllint enable type

    Component.onCompleted: if (model) model.open(recordingId, start, cleanedRunId)
    Component.onDestruction: if (model) model.close()

    Connections {
        target: host.viewer
        function onLoadFailed(message) { host.notice = message }
        function onRecordingChanged() { host.notice = "" }
        function onKeyboardRequestTokenChanged() { host.takeKeys() }
    }
    Connections {
        target: host.model
        function onShareRequested(url, title) { share.share(url, title, null) }
        function onMontageEditorRequested() { host.openSheet("montagePairs") }
        function onSegmentRequested() { host.openSheet("segment") }
        function onHandoffRequested() { host.openSheet("handoff") }
    }

    PhoneViewerTopBar {
        id: topBar
        x: host.margin
        y: host.sideways ? 6 : 8
        width: host.width - 2 * host.margin
        name: host.model ? host.model.recordingName : ""
        time: host.model ? host.model.timeText : ""
        windowText: host.model ? host.model.windowText : ""
        scaleText: host.model ? host.model.scaleText : ""
        rowsText: host.model ? host.model.rowsText : ""
        recents: host.model ? host.model.recents : []
        isTimeOn: host.panel === "goTo"
        isDisplayOn: !!host.model && host.model.displayCardOpen
        isMoreOn: host.panel === "more"
        onBack: host.close()
        onPrevious: host.model.previousPage()
        onNext: host.model.nextPage()
        onTimeTapped: host.panel === "goTo" ? host.model.closePanel() : host.model.showPanel("goTo")
        onDisplay: {
            host.model.closePanel()
            host.model.displayCardOpen = !host.model.displayCardOpen
        }
        onMore: host.panel === "more" ? host.model.closePanel() : host.model.showPanel("more")
        onShowAll: host.model.showAllRows()
        onRecentChosen: (id) => host.model.switchTo(id)
    }

    // While a cleaned run is shown, its banner has a band of its own between the top bar and the
    // traces, so it covers neither the first row nor the rail.
    PhoneViewerCleanedBanner {
        id: cleanedBanner
        visible: !!host.model && host.model.cleanedText.length > 0
        x: (host.width - host.mapReserve - width) / 2
        y: topBar.y + topBar.height + (host.sideways ? 4 : 8)
        maximumWidth: host.width - 2 * host.margin - host.mapReserve
        text: host.model ? host.model.cleanedText : ""
        showsOriginal: !!host.model && host.model.showsOriginal
        onShowsOriginalToggled: (on) => host.model.showsOriginal = on
    }

    ViewerTraceArea {
        id: traces
        objectName: "PhoneViewerTraces"
        viewer: host.viewer
        x: 0
        y: (cleanedBanner.visible ? cleanedBanner.y + cleanedBanner.height : topBar.y + topBar.height)
           + (host.sideways ? 4 : 8)
        width: host.width - (host.sideways ? railColumn.width : 0) - host.mapReserve
        height: axis.y - y - (host.sideways ? 4 : 8)
        onHeightChanged: if (host.model) host.model.traceHeight = height
        Component.onCompleted: {
            if (host.viewer) host.viewer.rowsItem = traces.rowsItem
            if (host.model) host.model.traceHeight = height
        }
    }
    Connections {
        target: host
        function onViewerChanged() { if (host.viewer) host.viewer.rowsItem = traces.rowsItem }
    }
    // Annotate's taps and sideways drags over the plot, and the draft's bubble, kept clear of the
    // rail.
    ViewerAnnotationInput {
        parent: traces.overlays
        anchors.fill: parent
        viewer: host.viewer
        area: traces
        labelWidth: traces.labelWidth
        bubbleRight: host.sideways ? traces.width : railColumn.x
    }

    Item {
        id: railColumn
        x: host.sideways ? host.width - width - host.mapReserve : traces.width - width
        y: traces.y
        width: 36 + 16 + (host.sideways ? 8 : 0)
        height: traces.height
        PhoneViewerRail {
            x: 8
            height: parent.height
            topTools: host.model ? host.model.railTop : []
            bottomTools: host.model ? host.model.railBottom : []
            topStart: host.model ? host.model.railTopStart : 0
            bottomStart: host.model ? host.model.railBottomStart : 0
            active: {
                const on = []
                if (!host.model) return on
                if (host.model.activeTool.length > 0) on.push(host.model.activeTool)
                if (host.panel === "channels" || host.panel === "montage" || host.panel === "electrodes") on.push(host.panel)
                return on
            }
            onChosen: (tool) => host.model.chooseTool(tool)
        }
    }

    // The red time tag at the top of the readout line, where a finger or the pointer is on the
    // traces (kept inside the plot, clear of the rail).
    PhoneViewerRedTag {
        id: redTag
        objectName: "ViewerRedTag"
        readonly property var hover: host.viewer ? host.viewer.tools.hover : ({})
        readonly property real plotX: hover.x === undefined ? 0 : hover.x
        visible: hover.text !== undefined && traces.plotWidth > 0 && host.panel.length === 0
        time: visible && host.model ? host.model.timeTagText(plotX, traces.plotWidth) : ""
        x: Math.max(traces.labelWidth,
                    Math.min(traces.x + traces.labelWidth + plotX - width / 2,
                             (host.sideways ? traces.width : railColumn.x) - width - 2))
        y: traces.y + 2
        z: 1
    }

    // Hints and banners over the top of the traces, clear of the rail.
    Column {
        id: notes
        x: host.margin
        width: (host.sideways ? traces.width : railColumn.x) - host.margin - 4
        y: traces.y + 8
        spacing: 8
        PhoneViewerHint {
            visible: !!host.model && host.model.activeTool === "annotate"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth > 0 ? implicitWidth : 360, notes.width)
            onList: host.model.showPanel("annotations")
            onDone: host.model.chooseTool("annotate")
        }
        PhoneViewerNoticeBanner {
            visible: text.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            identifier: "ViewerNotice"
            text: !host.model || host.model.found ? host.notice : "This recording is no longer in the library."
            MouseArea { anchors.fill: parent; onClicked: host.notice = "" }
        }
    }

    // The bars over the bottom of the traces.
    PhoneViewerSelectionBar {
        id: selectionBar
        visible: !!host.model && host.model.selectedCount > 0 && host.model.activeTool !== "draw"
        anchors.horizontalCenter: traces.horizontalCenter
        y: traces.y + traces.height - height - 10
        scale: Math.min(1, (host.width - 16) / width)
        count: host.model ? host.model.selectedCount : 0
        onlyTheseEnabled: !!host.viewer && host.model.selectedCount < host.viewer.rowCount
        analyzeItems: host.model ? host.model.analyzeItems : []
        colourItems: host.model ? host.model.colourItems : []
        onOnlyThese: host.model.onlySelectedRows()
        onClear: host.model.deselectRows()
        onAnalyze: (item) => host.openAnalysis(item.module)
        onColour: (item) => host.model.colourSelectedRows(item.colour)
    }
    PhoneViewerDrawingBar {
        id: drawingBar
        visible: !!host.model && host.model.activeTool === "draw"
        anchors.horizontalCenter: traces.horizontalCenter
        y: traces.y + traces.height - height - 10
        scale: Math.min(1, (host.width - 16) / width)
        tool: host.viewer ? host.viewer.tools.tool : "pen"
        color: host.viewer ? host.viewer.tools.color : "red"
        lineWidth: host.viewer ? host.viewer.tools.width : "Medium"
        canUndo: !!host.viewer && host.viewer.tools.canUndo
        inks: host.viewer ? host.viewer.tools.colorItems : []
        onToolChosen: (tool) => host.viewer.tools.tool = tool
        onColourChosen: (color) => host.viewer.tools.chooseColor(color)
        onWidthChosen: (width) => host.viewer.tools.width = width
        onUndo: host.viewer.tools.undoDrawing()
        onClear: host.viewer.tools.clearWindowDrawings()
        onDone: host.model.chooseTool("draw")
    }

    PhoneViewerAxis {
        id: axis
        x: host.margin
        y: host.height - height - (host.sideways ? 6 : 12)
        width: host.width - 2 * host.margin - host.mapReserve
        isPlaying: !!host.model && host.model.isPlaying
        pageSeconds: host.model ? host.model.pageSeconds : 2
        rangeText: host.model ? host.model.rangeText : ""
        totalText: host.model ? host.model.totalText : ""
        fraction: host.model ? host.model.fraction : 0
        marks: host.viewer ? host.viewer.paging.timelineMarkers : null
        onPlay: host.model.togglePlay()
        onSpeed: (seconds) => host.model.chooseSpeed(seconds)
        onScrub: (fraction, ended) => host.model.scrub(fraction, ended)
    }

    // ---- the display card ----
    MouseArea {
        anchors.fill: parent
        visible: !!host.model && host.model.displayCardOpen
        onClicked: host.model.displayCardOpen = false
    }
    PhoneViewerDisplayCard {
        visible: !!host.model && host.model.displayCardOpen
        x: Math.max(8, host.width - width - host.margin)
        y: topBar.y + topBar.height + 8
        scale: Math.min(1, (host.width - 16) / width)
        transformOrigin: Item.TopRight
        windowOptions: host.model ? host.model.windowOptions : []
        scaleOptions: host.model ? host.model.scaleOptions : []
        rowsOptions: host.model ? host.model.rowsOptions : []
        window: host.model ? host.model.windowSeconds : 10
        scaleValue: host.model ? host.model.scaleMicrovolts : undefined
        rows: host.model ? host.model.rowsOnScreen : 0
        onWindowChosen: (seconds) => host.model.chooseWindow(seconds)
        onScaleChosen: (microvolts) => host.model.chooseScale(microvolts)
        onRowsChosen: (rows) => host.model.chooseRows(rows)
        MouseArea { anchors.fill: parent; z: -1 }
    }

    // ---- the panels ----
    Rectangle {
        objectName: "ViewerPanelScrim"
        anchors.fill: parent
        // The Electrodes tool's map is a sheet of its own, with its own scrim.
        visible: (host.panel.length > 0 && host.panel !== "electrodes") || host.editorOpen
        color: Qt.rgba(0, 0, 0, host.colours.dark ? 0.35 : 0.18)
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (host.editorOpen) return
                host.model.closePanel()
            }
        }
    }
    Loader {
        id: panelLoader
        readonly property real available: host.height - (host.sideways ? 16 : topBar.y + topBar.height + 24)
        active: host.panel.length > 0 && host.panel !== "electrodes" && !host.editorOpen
        anchors.horizontalCenter: parent.horizontalCenter
        y: host.height - height - (host.sideways ? 8 : 16)
        width: Math.min(330, host.width - 16)
        height: {
            if (!item) return 0
            const wanted = host.panel === "saveWindow" || host.panel === "exclude" ? 470 : 520
            return Math.min(wanted, available)
        }
        sourceComponent: {
            switch (host.panel) {
            case "more": return morePanel
            case "goTo": return goToPanel
            case "channels": return channelsPanel
            case "montage": return montagePanel
            case "filter": return filterPanel
            case "annotations": return annotationsPanel
            case "export": return exportPanel
            case "details": return detailsPanel
            case "saveWindow":
            case "exclude": return windowPanel
            }
            return otherPanel
        }
        onLoaded: item.width = Qt.binding(function() { return panelLoader.width })
    }
    Loader {
        id: editorLoader
        active: host.editorOpen
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(8, host.height - height - (host.sideways ? 8 : 16))
        width: Math.min(330, host.width - 16)
        height: Math.min(560, host.height - 16)
        sourceComponent: PhoneAnnotationEditorPanel {}
        onLoaded: {
            const card = item as PhoneAnnotationEditorPanel
            card.editor = host.viewer.annotations.actions.editor
            card.backToList = Qt.binding(function() { return host.panel === "annotations" })
            card.width = Qt.binding(function() { return editorLoader.width })
        }
    }

    // ---- the Electrodes tool's map ----
    // The map and the sheet read the host by its id from the loader that makes them (the
    // components are not bound: a bound component cannot be made by the loader in Qt 6.4).
    // qmllint disable unqualified
    Loader {
        id: mapPanelLoader
        objectName: "ViewerElectrodeMapPanelSlot"
        active: host.mapShown && host.mapAsPanel
        x: host.width - width - 8
        y: topBar.y + topBar.height + 8
        width: host.mapPanelWidth
        height: Math.max(0, host.height - y - 8)
        sourceComponent: ElectrodeMapPanel {
            viewer: host.viewer
            accent: CompactEnvironment.accentColor
            onClose: host.model.closePanel()
            onRowsAdded: (ids) => host.model.scrollToAddedRows(ids)
        }
    }
    Loader {
        active: host.mapShown && !host.mapAsPanel
        sourceComponent: PhoneSheet {
            id: mapSheet
            objectName: "ViewerElectrodeMapSheet"
            fitsContent: false
            // The medium height, the traces above it usable: a tap on the map scrolls them.
            top: windowHeight / 2
            modal: false
            visible: true
            onClosed: if (host.panel === "electrodes") host.model.closePanel()
            ElectrodeMapView {
                width: mapSheet.availableWidth
                height: mapSheet.availableHeight
                viewer: host.viewer
                linked: true
                hasClose: true
                accent: CompactEnvironment.accentColor
                onClose: mapSheet.dismiss()
                // Into the traces the sheet leaves in view.
                onRowsAdded: (ids) => host.model.scrollToAddedRows(ids, mapSheet.y - traces.mapToItem(null, 0, 0).y)
            }
        }
    }
    // qmllint enable unqualified

    // The panels read the host by its id from the loader that makes them (the components are not
    // bound: a bound component cannot be made by the loader in Qt 6.4).
    // qmllint disable unqualified
    Component {
        id: morePanel
        PhoneViewerMorePanel {
            groups: host.model.moreGroups
            onDone: host.model.closePanel()
            onChosen: (item, tool) => host.model.chooseMore(item, tool)
        }
    }
    Component {
        id: goToPanel
        PhoneViewerGoToPanel {
            prefill: host.model.goToPrefill(host.viewer ? host.viewer.paging.windowStart : 0)
            lengthText: host.model.goToLengthText
            lines: host.model.goToLines
            onDone: host.model.closePanel()
            onGo: (text) => host.model.goToText(text)
            onStep: (next) => host.model.stepAnnotation(next)
            onLineChosen: (id) => host.model.goToAnnotation(id)
        }
    }
    Component {
        id: channelsPanel
        PhoneViewerChannelsPanel {
            search: host.model.channelSearch
            rows: host.model.channelRows
            chips: host.model.channelChips
            countText: host.model.channelCountText
            onDone: host.model.closePanel()
            onSearchEdited: (text) => host.model.channelSearch = text
            onChipChosen: (action) => host.model.applyChannelChip(String(action))
            onChannelSwitched: (index, on) => host.model.setChannelOn(index, on)
        }
    }
    Component {
        id: montagePanel
        PhoneViewerMontagePanel {
            options: host.model.montageOptions
            onDone: host.model.closePanel()
            onOptionTapped: (mode) => host.model.tapMontage(mode)
            onEditPairs: host.model.montageEditorRequested()
            onSavePreset: host.model.montageEditorRequested()
        }
    }
    Component {
        id: filterPanel
        PhoneViewerFilterPanel {
            settings: host.model.filter
            onDone: host.model.closePanel()
            onHighPassStepped: (direction) => host.model.stepHighPass(direction)
            onLowPassStepped: (direction) => host.model.stepLowPass(direction)
            onNotchChosen: (hz) => host.model.chooseNotch(hz)
            onDownsampleSet: (on) => host.model.setDownsample(on)
            onReset: host.model.resetFilter()
        }
    }
    Component {
        id: annotationsPanel
        PhoneViewerAnnotationsPanel {
            scope: host.model.annotationScope
            search: host.model.annotationSearch
            scopeTitles: host.model.annotationScopeTitles
            rows: host.model.annotationRows
            deleted: host.model.deletedAnnotations
            showsDeleted: host.model.showsDeletedAnnotations
            onDone: host.model.closePanel()
            onScopeChosen: (scope) => host.model.annotationScope = scope
            onSearchEdited: (text) => host.model.annotationSearch = text
            onGoTo: (id) => host.model.goToAnnotation(id)
            onEdit: (id) => host.model.editAnnotation(id)
            onToggleShown: (id) => host.model.toggleAnnotationShown(id)
            onRemove: (id) => host.model.deleteAnnotation(id)
            onRestore: (id) => host.model.restoreAnnotation(id)
            onAdd: host.model.addAnnotation()
        }
    }
    Component {
        id: exportPanel
        PhoneViewerExportPanel {
            summary: host.model.exportSummary
            titles: host.model.exportTitles
            onDone: host.model.closePanel()
            onExportChosen: (kind) => host.model.startExport(kind)
            onPrint: host.model.printView()
            onSegment: host.model.segmentRequested()
            onHandoff: host.model.handoffRequested()
        }
    }
    Component {
        id: detailsPanel
        PhoneViewerDetailsPanel {
            groups: host.model.detailGroups
            skippedNote: host.model.skippedNote
            onDone: host.model.closePanel()
        }
    }
    Component {
        id: windowPanel
        PhoneViewerWindowPanel {
            cardState: host.model.windowCard
            onCloseRequested: host.model.closePanel()
            onStartStepped: (direction) => host.model.stepWindowStart(direction)
            onEndStepped: (direction) => host.model.stepWindowEnd(direction)
            onStore: (name, note) => host.model.storeWindow(name, note)
        }
    }
    Component {
        id: otherPanel
        PhoneViewerPanel {
            title: "Recordings"
            identifier: "ViewerRecordingsPanel"
            onDone: host.model.closePanel()
            Text {
                x: 16
                width: parent.width - 32
                wrapMode: Text.Wrap
                text: "Choose a recording from the name at the top."
                font: PhoneMetrics.fontOf(14.5)
                color: host.colours.mutedGrey
            }
        }
    }

    // qmllint enable unqualified

    // ---- the Prepare Signal cover: the compact page of the shown recording, full window ----
    // qmllint disable unqualified
    Loader {
        active: !!host.model && host.model.showsPrepareSignal && !!host.compact
        sourceComponent: PhonePreprocessHost {
            objectName: "ViewerPrepareSignalCover"
            model: host.compact.makePrepare(host, host.recordingId)
            compact: host.compact
            shown: true
            onClosed: host.model.closePrepareSignal()
        }
    }
    // qmllint enable unqualified

    // ---- the module page Analyze opens, in a cover of its own with its own stack ----
    PhoneCover {
        id: analysisCover
        objectName: "ViewerAnalysisCover"
        visible: host.analysisRoute.length > 0
        onDismissed: host.analysisRoute = ""
        onClosed: host.analysisRoute = ""
        PhoneBoundLoader {
            anchors.fill: parent
            fillsWidth: true
            fillsHeight: true
            active: host.analysisRoute.length > 0 && host.compact !== null
            sourceComponent: PhoneNavigationStack {
                objectName: "ViewerAnalysisStack"
                Component.onCompleted: {
                    // By their files: the module pages hold a viewer host of their own (a type
                    // cycle the engine refuses).
                    const page = host.compact.routeShowsPowerSpectrum(host.analysisRoute) ? host.spectrumPageFile
                                                                                         : host.modulePageFile
                    push(page, { compact: host.compact, routeId: host.analysisRoute }, StackView.Immediate)
                }
            }
        }
    }
    readonly property string spectrumPageFile: "qrc:/qt-project.org/imports/Nevoscan/Compact/analysis/PhonePowerSpectrumPage.qml"
    readonly property string modulePageFile: "qrc:/qt-project.org/imports/Nevoscan/Compact/analysis/PhoneModuleShellPage.qml"

    // ---- the recording sheets the panels lead to ----
    PhoneRecordingSheetView {
        objectName: "ViewerRecordingSheets"
        sheets: host.sheetMaker
        recordingId: host.viewer ? host.viewer.recordingId : host.recordingId
        viewer: host.viewer
        sheet: host.sheet
        segmentStart: host.sheetStart
        segmentEnd: host.sheetEnd
        onDismissed: host.sheet = ""
    }

    PhoneShareSheet { id: share }
}
