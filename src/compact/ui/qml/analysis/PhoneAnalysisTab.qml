pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact Analysis tab: its navigation stack, whose root page shows the header ("Analysis",
// the User Guide and, with a recording, Start), then either the empty state or the current
// recording's card, its two latest saved runs under "Continue" and the module catalogue in four
// categories. A module row keeps a route for the current recording and pushes the module's page
// (the power spectrum's own, else the module shell) on the tab's stack; so does the Start sheet's
// launch. The tab presents the recording picker, the Start sheet and the guide.
Item {
    id: tab
    property CompactWindowModel compact: null
    readonly property PhoneAnalysisTabModel model: compact ? compact.makeAnalysisTab(tab) : null
    // The saved runs' pages are the Home tab's, over a Home model of this tab's own.
    readonly property PhoneHomeModel home: compact ? compact.makeHome(tab) : null
    readonly property alias stack: stack
    readonly property bool hidesTabBar: stack.hidesTabBar
    // The empty state's "Go to Home".
    signal homeRequested()

    objectName: "PhoneAnalysisTab"

    // Pushes the module page of a route the window keeps.
    function pushRoute(routeId) {
        if (!tab.compact || routeId.length === 0) return
        stack.push(tab.compact.routeShowsPowerSpectrum(routeId) ? powerSpectrumPage : moduleShellPage,
                   { compact: tab.compact, routeId: routeId })
    }
    function openModule(title) {
        if (tab.model) tab.pushRoute(tab.model.openModule(title))
    }
    function pushRun(runId) {
        if (tab.home) stack.push(savedRunPage, { runId: runId })
    }

    Connections {
        target: tab.model
        function onRouteLaunched(routeId) { tab.pushRoute(routeId) }
    }

    PhoneNavigationStack {
        id: stack
        anchors.fill: parent
        initialItem: rootPage
    }

    Component {
        id: rootPage
        PhonePage {
            objectName: "PhoneAnalysisRoot"
            Flickable {
                id: scroller
                objectName: "PhoneAnalysisScroll"
                anchors.fill: parent
                clip: true
                contentHeight: column.height + 16
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: column
                    width: scroller.width

                    PhoneTabHeader {
                        width: parent.width
                        words: ["Analysis"]
                        selection: 0
                        PhoneRoundButton {
                            icon: "questionmark.circle"
                            label: "User Guide"
                            style: "plain"
                            identifier: "AnalysisUserGuide"
                            onClicked: if (tab.model) tab.model.showsGuide = true
                        }
                        PhonePillButton {
                            visible: !!tab.model && tab.model.hasRecording
                            title: "Start"
                            icon: "chart.xyaxis.line"
                            identifier: "StartAnalysisButton"
                            onClicked: tab.model.showsStart = true
                        }
                    }

                    // ---- an empty library ----
                    Item {
                        width: 1
                        height: 186
                        visible: !!tab.model && !tab.model.hasRecording
                    }
                    PhoneEmptyState {
                        objectName: "AnalysisEmptyState"
                        visible: !!tab.model && !tab.model.hasRecording
                        anchors.horizontalCenter: parent.horizontalCenter
                        icon: "chart.xyaxis.line"
                        title: "No recordings yet"
                        line: "Import a recording on Home, then analyze it here."
                        buttonTitle: "Go to Home"
                        buttonIcon: "house"
                        buttonIdentifier: "AnalysisOpenHomeToImportButton"
                        onButtonClicked: tab.homeRequested()
                    }

                    // ---- the current recording ----
                    Column {
                        objectName: "AnalysisContent"
                        width: parent.width
                        visible: !!tab.model && tab.model.hasRecording

                        Item { width: 1; height: 6 }
                        PhoneAnalysisRecordingCard {
                            width: parent.width
                            name: tab.model ? tab.model.cardName : ""
                            line: tab.model ? tab.model.cardLine : ""
                            onClicked: tab.model.showsPicker = true
                        }

                        PhoneSectionHeader {
                            objectName: "AnalysisContinueHeader"
                            visible: continueRows.count > 0
                            width: parent.width
                            title: "Continue"
                            topSpacing: 22
                            bottomSpacing: 9
                            PhoneSectionLink {
                                title: "All"
                                identifier: "ViewAllAnalysisHistory"
                                onClicked: stack.push(historyPage)
                            }
                        }
                        PhoneCard {
                            objectName: "AnalysisContinueCard"
                            visible: continueRows.count > 0
                            width: parent.width
                            Item { width: 1; height: 6 }
                            Repeater {
                                id: continueRows
                                model: tab.model ? tab.model.continueRows : []
                                delegate: PhoneRowButton {
                                    id: runRow
                                    required property var modelData
                                    identifier: modelData.identifier
                                    accessibleName: modelData.accessibleLabel
                                    height: line.implicitHeight
                                    onClicked: tab.pushRun(runRow.modelData.runId)
                                    PhoneTimelineLine {
                                        id: line
                                        width: parent.width
                                        title: runRow.modelData.title
                                        detail: runRow.modelData.detail
                                        timeText: runRow.modelData.timeText
                                        tint: PhonePalette.isDark ? runRow.modelData.tintDark : runRow.modelData.tintLight
                                        isFirst: runRow.modelData.isFirst
                                        isLast: runRow.modelData.isLast
                                    }
                                }
                            }
                            Item { width: 1; height: 6 }
                        }

                        Repeater {
                            model: tab.model ? tab.model.categories : []
                            delegate: Column {
                                id: category
                                required property var modelData
                                width: column.width
                                PhoneSectionHeader {
                                    objectName: category.modelData.identifier
                                    width: parent.width
                                    title: category.modelData.title
                                    info: category.modelData.description
                                    topSpacing: 18
                                    bottomSpacing: 8
                                }
                                PhoneCard {
                                    width: parent.width
                                    Repeater {
                                        model: category.modelData.modules
                                        delegate: PhoneRowButton {
                                            id: moduleRow
                                            required property var modelData
                                            required property int index
                                            identifier: modelData.identifier
                                            accessibleName: modelData.title
                                            height: 46
                                            onClicked: tab.openModule(moduleRow.modelData.title)
                                            PhoneModuleRow {
                                                width: parent.width
                                                height: parent.height
                                                icon: moduleRow.modelData.icon
                                                title: moduleRow.modelData.title
                                            }
                                            PhoneSeparator {
                                                visible: moduleRow.index > 0
                                                width: parent.width
                                                leading: 48
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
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
    Component {
        id: savedRunPage
        PhoneSavedRunPage { home: tab.home; compact: tab.compact }
    }
    Component {
        id: historyPage
        // The Workspace tab's analysis history, every recording's saved runs; a row opens its run.
        PhoneAnalysisHistoryPage {
            compact: tab.compact
            onOpenRun: (id) => tab.pushRun(id)
        }
    }

    // ---- presentations ----
    PhoneBoundLoader {
        active: !!tab.model && tab.model.showsPicker
        sourceComponent: PhoneAnalysisRecordingPicker {
            picker: tab.model.makePicker(this)
            onDismissed: tab.model.showsPicker = false
        }
    }
    PhoneBoundLoader {
        active: !!tab.model && tab.model.showsStart
        sourceComponent: PhoneStartAnalysisSheet {
            launcher: tab.model.makeStartAnalysis(this)
            onDismissed: tab.model.showsStart = false
        }
    }
    PhoneGuideCover {
        objectName: "AnalysisGuideCover"
        visible: !!tab.model && tab.model.showsGuide
        onDismissed: tab.model.showsGuide = false
        onClosed: tab.model.showsGuide = false
    }
}
