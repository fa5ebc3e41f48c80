pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact page of one recording, pushed on the Home tab's stack with the recording's id. Over
// the dark ground: the preview section (header, ten seconds of traces with the red line, the
// scrubber over the activity strip), the pull-up workflow panel (action bar, Activity / Tools /
// Info) and the floating title bar with Back, the star and the More menu. The frame follows the
// panel's pull fraction K. A recording that is gone shows "Recording Unavailable". Everything the
// page opens is bound to its model: the pushed page, the Start Analysis sheet, the sheets, the
// export chooser, the viewer cover, the rename prompt, the delete confirmation and the move sheet.
PhonePage {
    id: page
    required property PhoneHomeModel home
    required property string recordingId
    // The window's compact model, which makes the viewer of the cover and the Prepare Signal page
    // this page pushes.
    property CompactWindowModel compact: null
    readonly property PhoneRecordingPageModel model: home.makeRecordingPage(page, recordingId)
    // The pull fraction on screen: the model's at once while a finger drags the panel's head, and
    // sprung to it (0.3 s) when the panel comes to rest raised or low.
    property real shownPull: 0
    // The frame for it (no safe areas on a desktop window).
    readonly property var frame: model.frame(shownPull, 0, 0, height)
    function followPull() {
        pullSpring.stop()
        if (model.isDragging || !visible) {
            shownPull = model.pullFraction
        } else if (shownPull !== model.pullFraction) {
            pullSpring.to = model.pullFraction
            pullSpring.start()
        }
    }
    NumberAnimation {
        id: pullSpring
        target: page
        property: "shownPull"
        duration: 300
        easing.type: Easing.OutCubic
    }
    Component.onCompleted: shownPull = model.pullFraction

    objectName: "PhoneRecordingPageHost"
    hidesTabBar: true
    color: PhonePalette.pageGround
    PhoneLightStatusBarWords { requested: page.model.found && page.visible }

    // The model's push: the page for the route on the same stack; its pop clears the push.
    Connections {
        target: page.model
        function onNavigationChanged() { page.syncPush() }
        function onPanelChanged() { page.followPull() }
        function onDismissRequested() { page.leave() }
    }
    property string pushedKind: ""
    function syncPush() {
        const push = Object.assign({}, model.push)
        const stack = page.StackView.view
        if (!stack) return
        const kind = push["kind"] === undefined ? "" : push["kind"]
        if (kind === pushedKind) return
        pushedKind = kind
        if (kind.length === 0) return
        if ((kind === "module" || kind === "overview") && page.compact) {
            // The module page of the route the window keeps (a launch or the Recording Overview).
            const routeId = page.compact.keepRecordingRoute(page.model)
            if (routeId.length > 0)
                stack.push(page.compact.routeShowsPowerSpectrum(routeId) ? powerSpectrumPage : moduleShellPage,
                           { compact: page.compact, routeId: routeId })
            else
                stack.push(unavailablePage, { title: page.destinationTitle(push) })
        } else if (kind === "analysisRun")
            stack.push(savedRunPage, { runId: push["runId"] })
        else if (kind === "files" && page.home.sheets)
            stack.push(filesPage)
        else if (kind === "preprocess" && page.compact) {
            const prepare = page.compact.makePrepare(page, page.recordingId)
            if (prepare) stack.push(preparePage, { model: prepare, compact: page.compact })
            else stack.push(unavailablePage, { title: page.destinationTitle(push) })
        } else if (kind === "preprocessingRuns" && page.compact)
            stack.push(preprocessingRunsPage, { compact: page.compact, recordingId: page.recordingId })
        else if ((kind === "savedWindows" || kind === "excludedWindows") && page.compact)
            stack.push(windowsPage, { compact: page.compact, recordingId: page.recordingId,
                                      excluded: kind === "excludedWindows" })
        else if (kind === "handoffs" && page.compact)
            stack.push(handoffsPage, { compact: page.compact, recordingId: page.recordingId })
        else
            stack.push(unavailablePage, { title: page.destinationTitle(push) })
    }
    function destinationTitle(push) {
        switch (push["kind"]) {
        case "module": return "Analysis"
        case "preprocess": return "Prepare Signal"
        case "overview": return "Recording Overview"
        case "files": return "Recording Files"
        case "savedWindows": return "Saved Windows"
        case "excludedWindows": return "Excluded Windows"
        case "preprocessingRuns": return "Preprocessing Runs"
        case "handoffs": return "Research Handoffs"
        }
        return ""
    }
    function leave() {
        const stack = page.StackView.view
        if (stack && stack.currentItem === page) stack.pop()
    }
    StackView.onActivated: {
        if (pushedKind.length > 0) {
            pushedKind = ""
            model.popPush()
        }
    }

    Component {
        id: savedRunPage
        PhoneSavedRunPage { home: page.home; compact: page.compact }
    }
    Component {
        id: filesPage
        PhonePage {
            id: filesHost
            hidesTabBar: true
            PhoneRecordingFilesPage {
                anchors.fill: parent
                sheets: page.home.sheets
                recordingId: page.recordingId
                files: page.home.sheets.makeRecordingFiles(filesHost, page.recordingId)
                onBack: {
                    const stack = filesHost.StackView.view
                    if (stack) stack.pop()
                }
            }
        }
    }
    Component {
        id: windowsPage
        PhoneWorkspaceWindowsPage {}
    }
    Component {
        id: handoffsPage
        PhoneWorkspaceHandoffsPage {}
    }
    Component {
        id: preparePage
        PhonePreparePage {}
    }
    Component {
        id: preprocessingRunsPage
        PhonePreprocessingRunsPage {}
    }
    Component {
        id: moduleShellPage
        PhoneModuleShellPage {}
    }
    Component {
        id: powerSpectrumPage
        PhonePowerSpectrumPage {}
    }
    // A destination whose recording or saved run went while the page was open.
    Component {
        id: unavailablePage
        PhoneUnavailablePage { hidesTabBar: true }
    }

    // ---- a recording that is gone ----
    PhoneBoundLoader {
        anchors.fill: parent
        fillsWidth: true
        fillsHeight: true
        active: !page.model.found
        sourceComponent: PhoneUnavailablePage { title: "Recording Unavailable" }
    }

    // ---- the frame ----
    Item {
        id: frameItem
        objectName: "PhoneRecordingPage"
        anchors.fill: parent
        visible: page.model.found
        Accessible.role: Accessible.Pane
        Accessible.name: page.model.name

        PhoneDarkGround { anchors.fill: parent }

        PhoneRecordingPreview {
            id: preview
            width: parent.width
            height: page.frame.previewHeight
            opacity: page.frame.previewOpacity
            enabled: page.frame.previewTakesTouches
            Accessible.ignored: page.frame.previewHiddenFromAccessibility
            model: page.model
            home: page.home
        }

        PhoneWorkflowPanel {
            id: panel
            y: page.frame.panelTop
            width: parent.width
            height: page.frame.panelHeight
            model: page.model
            frame: page.frame
        }

        PhoneRecordingTitleBar {
            width: parent.width
            height: 46
            model: page.model
            titleOpacity: page.frame.titleOpacity
            titleHidden: page.frame.titleHiddenFromAccessibility
            onBack: page.leave()
        }
    }

    // ---- presentations ----
    PhoneBoundLoader {
        active: page.model.showsStart
        sourceComponent: PhoneStartAnalysisSheet {
            launcher: page.model.makeStartAnalysis(this)
            onDismissed: page.model.showsStart = false
        }
    }
    PhoneRecordingSheetView {
        id: recordingSheets
        sheets: page.home.sheets
        compact: page.compact
        recordingId: page.recordingId
        sheet: page.model.sheet
        segmentStart: page.model.segmentStart
        segmentEnd: page.model.segmentEnd
        onDismissed: page.model.closeSheet()
        onSheetRequested: (raw) => page.model.showSheet(raw)
    }
    PhoneBoundLoader {
        active: page.model.showsExport
        sourceComponent: PhoneRecordingExportChooser {
            onChosen: (choice) => page.model.chooseExport(choice)
            onDismissed: {
                page.model.showsExport = false
                page.model.exportChooserClosed()
            }
        }
    }
    PhoneCover {
        id: viewerCover
        objectName: "RecordingViewerCover"
        visible: page.model.hasViewer
        onDismissed: page.model.viewerClosed()
        onClosed: if (page.model.hasViewer) page.model.viewerClosed()
        CompactEnvironment.phoneViewerClose: function() { viewerCover.dismiss() }
        PhoneBoundLoader {
            anchors.fill: parent
            fillsWidth: true
            fillsHeight: true
            active: page.model.hasViewer
            sourceComponent: PhoneViewerHost {
                compact: page.compact
                recordingId: page.recordingId
                start: page.model.viewerStart
            }
        }
    }
    PhoneNameAlert {
        request: page.model.hasPrompt ? { id: page.model.promptId, title: page.model.promptTitle,
                                          message: "", actionTitle: page.model.promptAction,
                                          initial: page.model.promptInitial } : null
        onSaved: (request, text) => page.model.savePrompt(text)
        onFinished: if (page.model.hasPrompt) page.model.closePrompt()
    }
    PhoneConfirmDelete {
        objectName: "RecordingDeleteConfirmation"
        item: page.model.hasDelete ? page.model.deleteId : null
        titleOf: function(item) { return page.model.deleteTitle }
        messageOf: function(item) { return page.model.deleteMessage }
        actionTitleOf: function(item) { return page.model.deleteButton }
        onPerform: page.model.confirmDelete()
        onFinished: if (page.model.hasDelete) page.model.closeDelete()
    }
    PhoneBoundLoader {
        active: page.model.hasMove
        sourceComponent: PhoneMoveToSubjectSheet {
            sheet: page.model.makeMoveSheet(this)
            onDone: page.model.moveFinished()
        }
    }
}
