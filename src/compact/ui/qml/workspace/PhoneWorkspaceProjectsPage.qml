pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The Workspace tab's projects: each with its counts; a tap opens its page, a swipe deletes the
// project (its recordings, runs and exports stay) after a confirmation.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    readonly property PhoneProjectsPageModel model: compact ? compact.makeProjectsPage(page, "") : null
    property string openRow: ""
    property string deleting: ""

    objectName: "PhoneWorkspaceProjectsPage"
    hidesTabBar: true

    function stackView() { return StackView.view }

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Projects"
    }
    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.height + 24
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: content
            width: parent.width
            PhoneRecordsEmpty {
                visible: page.model !== null && page.model.rows.count === 0
                objectName: "WorkspaceProjectsEmpty"
                icon: "folder"
                title: "No Projects"
                line: "A project keeps recordings, runs and handoffs of one study together."
            }
            Item { width: 1; height: 8; visible: page.model !== null && page.model.rows.count > 0 }
            PhoneRecordCard {
                visible: page.model !== null && page.model.rows.count > 0
                rows: page.model ? page.model.rows : null
                identifierPrefix: "WorkspaceProject-"
                tappable: true
                openID: page.openRow
                onOpenChanging: (id) => page.openRow = id
                onDeleteRequested: (id) => page.deleting = id
                onTapped: (id) => {
                    const stack = page.stackView()
                    if (stack) stack.push(projectPage, { projectId: id })
                }
            }
        }
    }
    Component {
        id: projectPage
        PhoneWorkspaceProjectPage { compact: page.compact }
    }
    PhoneConfirmDelete {
        objectName: "WorkspaceDeleteProject"
        item: page.deleting.length > 0 ? page.deleting : null
        titleOf: function(item) { return page.model.deletionTitle(item) }
        messageOf: function(item) { return page.model.deletionMessage() }
        actionTitleOf: function(item) { return "Delete Project" }
        onPerform: (item) => page.model.deleteProject(item)
        onFinished: page.deleting = ""
    }
}
