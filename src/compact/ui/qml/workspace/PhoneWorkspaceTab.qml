pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact Workspace tab: its navigation stack, whose root is the home (the header with the
// User Guide, four tiles counting the research records, Continue Working with the latest work and
// its "All" link, and the More rows), and the pages they push by name: the analysis history, the
// preprocessing runs, the Research Handoffs, the saved and excluded windows, the presets, the
// bad-channel decisions, the projects and one project, the batch handoff and one saved run. The
// guide cover shows over it.
Item {
    id: tab
    property CompactWindowModel compact: null
    // The Home tab's model, which makes the saved run page.
    property PhoneHomeModel home: null
    readonly property PhoneWorkspaceHomeModel workspace: compact ? compact.makeWorkspaceHome(tab) : null
    readonly property alias stack: stack
    readonly property bool hidesTabBar: stack.hidesTabBar
    property bool showsGuide: false

    objectName: "PhoneWorkspaceTab"

    // Pushes one page of the tab: "history", "preprocessing", "handoffs", "windows",
    // "excludedWindows", "presets", "decisions", "projects", "project" (with its id), "batch" or
    // "run" (with its id).
    function open(page, id) {
        switch (page) {
        case "history": stack.push(historyPage); break
        case "preprocessing": stack.push(preprocessingPage); break
        case "handoffs": stack.push(handoffsPage); break
        case "windows": stack.push(windowsPage, { excluded: false }); break
        case "excludedWindows": stack.push(windowsPage, { excluded: true }); break
        case "presets": stack.push(presetsPage); break
        case "decisions": stack.push(decisionsPage); break
        case "projects": stack.push(projectsPage); break
        case "project": stack.push(projectPage, { projectId: id || "" }); break
        case "batch": stack.push(batchPage); break
        case "run":
            if (tab.home) stack.push(runPage, { runId: id || "" })
            else stack.push(unavailablePage)
            break
        }
    }
    function openContinue(position) {
        if (!tab.workspace) return
        const target = Object.assign({}, tab.workspace.continueTarget(position))
        if (target["page"] !== undefined) tab.open(target["page"], target["id"])
    }

    PhoneNavigationStack {
        id: stack
        anchors.fill: parent
        initialItem: homePage
    }

    Component {
        id: homePage
        PhonePage {
            id: root
            objectName: "PhoneWorkspaceHome"
            color: PhonePalette.pageGround
            StackView.onActivated: if (tab.workspace) tab.workspace.refresh()

            Flickable {
                anchors.fill: parent
                contentWidth: width
                contentHeight: column.height + 16
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: column
                    width: parent.width
                    PhoneTabHeader {
                        width: parent.width
                        words: ["Workspace"]
                        selection: 0
                        PhoneRoundButton {
                            icon: "questionmark.circle"
                            label: "User Guide"
                            style: "plain"
                            identifier: "WorkspaceUserGuide"
                            onClicked: tab.showsGuide = true
                        }
                    }
                    Item { width: 1; height: 6 }
                    Grid {
                        id: tiles
                        x: 16
                        width: parent.width - 32
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 10
                        // Every tile as tall as the tallest (a title that wraps makes one taller).
                        readonly property real tallest: {
                            let most = 0
                            for (let i = 0; i < tileItems.count; ++i) {
                                const tile = tileItems.itemAt(i)
                                if (tile) most = Math.max(most, (tile as Item).implicitHeight)
                            }
                            return most
                        }
                        Repeater {
                            id: tileItems
                            model: tab.workspace ? tab.workspace.tiles : []
                            delegate: PhoneWorkspaceTile {
                                required property var modelData
                                width: (tiles.width - 10) / 2
                                height: Math.max(implicitHeight, tiles.tallest)
                                count: modelData.count
                                icon: modelData.icon
                                title: modelData.title
                                identifier: modelData.identifier
                                onClicked: tab.open(modelData.page, "")
                            }
                        }
                    }
                    // ---- Continue Working ----
                    PhoneSectionHeader {
                        visible: continueRepeater.count > 0
                        height: visible ? implicitHeight : 0
                        width: parent.width
                        title: "Continue Working"
                        topSpacing: 22
                        bottomSpacing: 9
                        PhoneSectionLink {
                            title: "All"
                            identifier: "WorkspaceContinueAll"
                            onClicked: tab.open("history", "")
                        }
                    }
                    PhoneCard {
                        visible: continueRepeater.count > 0
                        height: visible ? implicitHeight : 0
                        width: parent.width
                        keepsSideMargins: true
                        Item { width: 1; height: 6 }
                        Repeater {
                            id: continueRepeater
                            model: tab.workspace ? tab.workspace.continueRows : null
                            delegate: Item {
                                id: continueRow
                                required property int index
                                required property string title
                                required property string detail
                                required property string timeText
                                required property string tintDark
                                required property string tintLight
                                required property bool isFirst
                                required property bool isLast
                                required property string identifier
                                width: parent ? parent.width : 0
                                height: timeline.implicitHeight
                                PhoneRowButton {
                                    anchors.fill: parent
                                    identifier: continueRow.identifier
                                    accessibleName: continueRow.title
                                    onClicked: tab.openContinue(continueRow.index)
                                    PhoneTimelineLine {
                                        id: timeline
                                        width: continueRow.width
                                        title: continueRow.title
                                        detail: continueRow.detail
                                        timeText: continueRow.timeText
                                        tint: PhonePalette.isDark ? continueRow.tintDark : continueRow.tintLight
                                        isFirst: continueRow.isFirst
                                        isLast: continueRow.isLast
                                    }
                                }
                            }
                        }
                        Item { width: 1; height: 6 }
                    }
                    // ---- More ----
                    PhoneSectionHeader {
                        width: parent.width
                        title: "More"
                        topSpacing: 22
                        bottomSpacing: 9
                    }
                    PhoneCard {
                        width: parent.width
                        keepsSideMargins: true
                        Repeater {
                            model: tab.workspace ? tab.workspace.moreRows : []
                            delegate: Item {
                                id: moreRow
                                required property int index
                                required property var modelData
                                width: parent ? parent.width : 0
                                height: moreButton.height
                                PhoneRowButton {
                                    id: moreButton
                                    width: parent.width
                                    height: moreLabel.implicitHeight
                                    identifier: moreRow.modelData.identifier
                                    accessibleName: moreRow.modelData.title
                                    Accessible.description: moreRow.modelData.value
                                    onClicked: tab.open(moreRow.modelData.page, "")
                                    PhoneRow {
                                        id: moreLabel
                                        width: moreButton.width
                                        title: moreRow.modelData.title
                                        icon: moreRow.modelData.icon
                                        titleStyle: "label"
                                        value: moreRow.modelData.value
                                        showsChevron: true
                                    }
                                }
                                PhoneSeparator {
                                    visible: moreRow.index > 0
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

    // ---- the pages ----
    Component {
        id: historyPage
        PhoneAnalysisHistoryPage {
            compact: tab.compact
            onOpenRun: (id) => tab.open("run", id)
        }
    }
    Component {
        id: preprocessingPage
        PhonePreprocessingRunsPage { compact: tab.compact }
    }
    Component {
        id: handoffsPage
        PhoneWorkspaceHandoffsPage { compact: tab.compact; recordingId: "" }
    }
    Component {
        id: windowsPage
        PhoneWorkspaceWindowsPage { compact: tab.compact; recordingId: "" }
    }
    Component {
        id: presetsPage
        PhoneWorkspacePresetsPage { compact: tab.compact }
    }
    Component {
        id: decisionsPage
        PhoneWorkspaceDecisionsPage { compact: tab.compact }
    }
    Component {
        id: projectsPage
        PhoneWorkspaceProjectsPage { compact: tab.compact }
    }
    Component {
        id: projectPage
        PhoneWorkspaceProjectPage { compact: tab.compact }
    }
    Component {
        id: batchPage
        PhoneBatchHandoffPage { compact: tab.compact }
    }
    Component {
        id: runPage
        PhoneSavedRunPage {
            // The page is made only while the Home model is there.
            home: tab.home as PhoneHomeModel
            compact: tab.compact
        }
    }
    Component {
        id: unavailablePage
        PhoneUnavailablePage { title: "Analysis Run Unavailable"; hidesTabBar: true }
    }

    PhoneGuideCover {
        objectName: "WorkspaceGuideCover"
        visible: tab.showsGuide
        onDismissed: tab.showsGuide = false
        onClosed: tab.showsGuide = false
    }
}
