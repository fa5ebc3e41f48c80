pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// The compact Prepare Signal page of one recording: the header (back, More with presets), the
// five-step switch, the step's column in a scroll view and the action bar pinned under it. Its
// close asks the host to close its cover when the page is carried by one, otherwise it pops
// itself. The component page is pushed on the same stack. Every value and action is the page
// model's.
PhonePage {
    id: page
    required property PhonePreparePageModel model
    // The window's compact model: Open Cleaned Signal shows the saved run in the full-window viewer;
    // Use in Analysis's Start Analysis sheet and the module page it launches are made by it.
    property CompactWindowModel compact: null
    // The saved run the viewer cover shows cleaned, and where it opens ("" while it is closed).
    property string cleanedRunId: ""
    property real cleanedStart: 0
    // Set by a host that carries the page in a cover: closing the page then asks the host
    // (`closeRequested`) instead of popping.
    property bool carried: false
    signal closeRequested()
    readonly property var frame: model.frame

    objectName: "PreprocessSignalPhone"
    hidesTabBar: true
    Accessible.role: Accessible.Pane
    Accessible.name: "Preprocess Signal"

    function close() {
        if (page.carried) { page.closeRequested(); return }
        const stack = page.StackView.view
        if (stack && stack.depth > 1) stack.pop()
    }
    function openComponent(index) {
        const stack = page.StackView.view
        if (stack) stack.push(Qt.resolvedUrl("PhoneICAComponentPage.qml"), { model: page.model, index: index })
    }

    Component.onCompleted: model.appeared()

    // ---- Use in Analysis: Start Analysis with the saved run as the source, then its module page ----
    property bool showsStart: false
    Connections {
        target: page.model
        function onAnalysisRequested(runId) { page.showsStart = !!page.compact }
        function onAnalysisRouteKept(routeId) {
            page.showsStart = false
            const stack = page.StackView.view
            if (stack && page.compact)
                stack.push(page.compact.routeShowsPowerSpectrum(routeId) ? powerSpectrumPage : moduleShellPage,
                           { compact: page.compact, routeId: routeId })
        }
    }
    PhoneBoundLoader {
        active: page.showsStart
        sourceComponent: PhoneStartAnalysisSheet {
            launcher: page.compact.makePrepareStart(this, page.model)
            onDismissed: {
                page.showsStart = false
                page.model.closeStart()
            }
        }
    }
    Component {
        id: moduleShellPage
        PhoneModuleShellPage {}
    }
    Component {
        id: powerSpectrumPage
        PhonePowerSpectrumPage {}
    }

    Column {
        id: top
        width: parent.width
        PhonePageHeader {
            id: header
            width: parent.width
            title: "Preprocess Signal"
            subtitle: page.frame.subtitle
            leading: "back"
            titleInset: 108
            handlesBack: true
            onBack: page.close()
            PhoneGuideHelpButton {
                article: { "mode": "topics", "title": "Clean a Recording: Bad Channels, ICA, Then Use the Result" }
                identifier: "PageUserGuide"
            }
            PhoneRoundMenu {
                icon: "ellipsis"
                label: "More"
                identifier: "PreprocessMoreMenu"
                PhoneMenuChoice { text: "Preprocessing Runs"; symbol: "clock.arrow.circlepath"; onTriggered: page.model.showPreprocessingRuns() }
                PhoneMenuChoice { text: "Read the Window Again"; symbol: "arrow.triangle.2.circlepath"; onTriggered: page.model.loadWindow() }
                MenuSeparator {}
                Menu {
                    id: presetMenu
                    objectName: "ApplyPreprocessingPresetMenu"
                    title: "Apply Preset"
                    enabled: page.frame.presets.length > 0
                    Repeater {
                        model: page.frame.presets
                        delegate: PhoneMenuChoice {
                            required property var modelData
                            text: modelData.title
                            subtitle: modelData.subtitle
                            onTriggered: page.model.applyPreset(modelData.index)
                        }
                    }
                }
                PhoneMenuChoice {
                    objectName: "SavePreprocessingSettingsAsPreset"
                    text: "Save Settings as Preset\u2026"
                    symbol: "square.and.arrow.down"
                    onTriggered: page.model.askPresetName()
                }
            }
        }
        PhoneStepSwitch {
            objectName: "PreprocessStepSwitch"
            width: parent.width
            steps: page.model.stepTitles
            selection: page.frame.shownStep
            done: page.frame.doneSteps
            onSelected: (index) => { page.model.step = index }
        }
    }

    // The steps' areas between the switch and the bar. A step is made the first time it is shown
    // and kept (hidden) when another is shown, so moving between steps shows a made page; the
    // step after the one shown is made ahead while the window is idle (an asynchronous
    // incubation, completed at once should the step be shown before it is ready). Each area
    // scrolls on its own.
    Item {
        id: stepArea
        anchors.top: top.bottom
        anchors.bottom: bar.top
        width: parent.width

        Repeater {
            model: page.model.stepTitles
            delegate: Item {
                id: slot
                required property int index
                required property string modelData
                readonly property bool isShown: index === page.frame.shownStep
                readonly property bool isNext: index === page.frame.shownStep + 1
                // The step's area once made; it lives on with the page.
                property Item made: null
                property var incubator: null
                anchors.fill: parent
                visible: isShown

                function make(now) {
                    if (slot.made) return
                    if (!slot.incubator) {
                        const files = ["PhonePrepareWindowStep.qml", "PhonePrepareBadChannelsStep.qml",
                                       "PhonePrepareFiltersStep.qml", "PhonePrepareICAStep.qml",
                                       "PhonePrepareSaveStep.qml"]
                        const component = Qt.createComponent(Qt.resolvedUrl(files[slot.index]))
                        slot.incubator = component.incubateObject(
                            slot, { prepare: page.model, objectName: "PreprocessStepContent-" + slot.modelData },
                            now ? Qt.Synchronous : Qt.Asynchronous)
                        if (slot.incubator.status !== Component.Ready) {
                            const incubating = slot.incubator
                            incubating.onStatusChanged = function(status) {
                                if (status === Component.Ready && !slot.made) slot.made = incubating.object
                            }
                        }
                    }
                    if (now && slot.incubator.status !== Component.Ready) slot.incubator.forceCompletion()
                    if (slot.incubator.status === Component.Ready) slot.made = slot.incubator.object
                }
                onIsShownChanged: if (isShown) make(true)
                onIsNextChanged: if (isNext && !made) ahead.restart()
                Component.onCompleted: {
                    if (isShown) make(true)
                    else if (isNext) ahead.restart()
                }
                // The next step is made ahead once the shown one has had its frames; an engine
                // without an incubation controller (one not under a window's) never moves an
                // asynchronous incubation on, so one that has not finished a second later is
                // completed there and then.
                Timer {
                    id: ahead
                    interval: 400
                    onTriggered: {
                        if (!slot.isNext) return
                        slot.make(false)
                        if (!slot.made) stalled.restart()
                    }
                }
                Timer {
                    id: stalled
                    interval: 1000
                    onTriggered: slot.make(true)
                }
                Connections {
                    target: slot.made
                    ignoreUnknownSignals: true
                    function onOpenComponent(component) { page.openComponent(component) }
                }
            }
        }
    }

    PhoneBottomBar {
        id: bar
        objectName: "PreprocessActionBar"
        anchors.bottom: parent.bottom
        width: parent.width
        Repeater {
            model: page.frame.bar
            delegate: PhoneButton {
                required property var modelData
                Layout.fillWidth: true
                text: modelData.title
                kind: modelData.primary ? "primary" : "secondary"
                identifier: modelData.identifier
                enabled: modelData.enabled
                onClicked: page.model.perform(modelData.action)
            }
        }
    }

    Connections {
        target: page.model
        function onOpenCleanedRequested(runId, start) {
            if (!page.compact) return
            page.cleanedStart = start
            page.cleanedRunId = runId
        }
    }
    onCleanedRunIdChanged: cleanedViewer.load()
    PhoneCover {
        id: cleanedCover
        objectName: "PreprocessCleanedViewerCover"
        visible: page.cleanedRunId.length > 0
        onDismissed: page.cleanedRunId = ""
        onClosed: page.cleanedRunId = ""
        CompactEnvironment.phoneViewerClose: function() { cleanedCover.dismiss() }
        // By its file: the viewer host carries this page in its own Preprocess cover.
        Loader {
            id: cleanedViewer
            anchors.fill: parent
            function load() {
                if (page.cleanedRunId.length > 0 && page.compact !== null)
                    setSource(Qt.resolvedUrl("../viewer/PhoneViewerHost.qml"),
                              { compact: page.compact, recordingId: page.model.recordingId,
                                start: page.cleanedStart, cleanedRunId: page.cleanedRunId })
                else
                    source = ""
            }
        }
    }

    PhoneNameAlert {
        request: Object.keys(page.model.edit).length > 0 ? page.model.edit : null
        onSaved: (request, text) => page.model.submitEdit(text)
        onFinished: page.model.cancelEdit()
    }
}
