pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The Workspace tab's bad-channel decisions, by recording: a swipe takes a decision off this list
// on this device (after a confirmation); the preprocessing run that made it keeps it.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    readonly property PhoneDecisionsPageModel model: compact ? compact.makeDecisionsPage(page) : null
    property string openRow: ""
    property string deleting: ""

    objectName: "PhoneWorkspaceDecisionsPage"
    hidesTabBar: true

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Bad Channel Decisions"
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
                visible: page.model !== null && page.model.sections.count === 0
                objectName: "WorkspaceDecisionsEmpty"
                icon: "smallcircle.filled.circle"
                title: "No Decisions"
                line: "The Bad Channels step of Preprocess Signal records them."
            }
            Repeater {
                model: page.model ? page.model.sections : null
                delegate: Column {
                    id: section
                    required property string title
                    required property var rows
                    width: content.width
                    PhoneSectionHeader { width: parent.width; title: section.title }
                    PhoneRecordCard {
                        rows: section.rows
                        identifierPrefix: "WorkspaceDecision-"
                        openID: page.openRow
                        onOpenChanging: (id) => page.openRow = id
                        onDeleteRequested: (id) => page.deleting = id
                    }
                }
            }
        }
    }
    PhoneConfirmDelete {
        objectName: "WorkspaceDeleteDecision"
        item: page.deleting.length > 0 ? page.deleting : null
        titleOf: function(item) { return "Delete this decision?" }
        messageOf: function(item) {
            return "It is taken off this list. The preprocessing run that made it keeps it, and so do the results made with that run."
        }
        actionTitleOf: function(item) { return "Delete Decision" }
        onPerform: (item) => page.model.hide(item)
        onFinished: page.deleting = ""
    }
}
