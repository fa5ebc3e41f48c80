pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The Workspace tab's page of one project: its note, its recordings, its five newest analyses
// (a tap opens the saved run) and its Research Handoffs, whose files are checked one at a time
// while the page is shown. "Delete…" removes the project and goes back only when it was removed.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    property string projectId: ""
    readonly property PhoneProjectsPageModel model: compact ? compact.makeProjectsPage(page, projectId) : null
    property string deleting: ""

    objectName: "PhoneWorkspaceProjectPage"
    hidesTabBar: true

    function stackView() { return StackView.view }
    Component.onDestruction: if (model) model.stopChecks()

    PhonePageHeader {
        id: header
        visible: page.model !== null && page.model.found
        width: parent.width
        title: page.model ? page.model.name : ""
        subtitle: "Project"
        PhoneRoundMenu {
            icon: "ellipsis"
            label: "More"
            identifier: "WorkspaceProjectMore"
            PhoneDeleteMenuItem {
                text: "Delete\u2026"
                onRequested: page.deleting = page.projectId
            }
        }
    }
    Flickable {
        visible: header.visible
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.height + 24
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: content
            width: parent.width
            PhoneLineText {
                visible: text.length > 0
                x: 22
                width: parent.width - 44
                topPadding: 4
                text: page.model ? page.model.note : ""
                font: PhoneMetrics.fontOf(14)
                boxHeight: 55 / 3 + 4
                color: PhonePalette.mutedText
            }
            PhoneSectionHeader {
                width: parent.width
                title: "Recordings"
                count: page.model ? String(page.model.recordings.count) : "0"
            }
            PhoneRecordCard {
                rows: page.model ? page.model.recordings : null
                identifierPrefix: "WorkspaceProjectRecording-"
                swipes: false
            }
            PhoneSectionHeader {
                visible: page.model !== null && page.model.runCount > 0
                width: parent.width
                title: "Analyses"
                count: page.model ? String(page.model.runCount) : "0"
            }
            PhoneRecordCard {
                visible: page.model !== null && page.model.runCount > 0
                rows: page.model ? page.model.runs : null
                identifierPrefix: "WorkspaceRun-"
                swipes: false
                tappable: true
                onTapped: (id) => {
                    const stack = page.stackView()
                    if (stack) stack.push(savedRunPage, { runId: id })
                }
            }
            PhoneSectionHeader {
                visible: page.model !== null && page.model.handoffs.count > 0
                width: parent.width
                title: "Handoffs"
                count: page.model ? String(page.model.handoffs.count) : "0"
            }
            PhoneRecordCard {
                visible: page.model !== null && page.model.handoffs.count > 0
                rows: page.model ? page.model.handoffs : null
                identifierPrefix: "WorkspaceHandoff-"
                swipes: false
            }
        }
    }
    PhoneBoundLoader {
        anchors.fill: parent
        fillsWidth: true
        fillsHeight: true
        active: page.model !== null && !page.model.found
        sourceComponent: PhoneUnavailablePage { title: "Project Unavailable" }
    }
    Component {
        id: savedRunPage
        PhoneSavedRunPage { home: page.compact.makeHome(page); compact: page.compact }
    }
    PhoneConfirmDelete {
        objectName: "WorkspaceDeleteProject"
        item: page.deleting.length > 0 ? page.deleting : null
        titleOf: function(item) { return page.model.deletionTitle(item) }
        messageOf: function(item) { return page.model.deletionMessage() }
        actionTitleOf: function(item) { return "Delete Project" }
        onPerform: (item) => {
            // Back only once the project is gone; a refused deletion keeps the page.
            if (page.model.deleteProject(item)) {
                const stack = page.stackView()
                if (stack && stack.depth > 1) stack.pop()
            }
        }
        onFinished: page.deleting = ""
    }
}
