pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The compact analysis history: every saved run, newest first, in groups by the day it was saved
// ("Today", "Yesterday", "This week", then month and year), with a chip per analysis kind and a
// search; a tap opens the run (`openRun`), the menu renames and duplicates it, a swipe deletes it
// after a confirmation.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    readonly property PhoneAnalysisHistoryModel history: compact ? compact.makeAnalysisHistory(page) : null
    property string openRow: ""
    property var renaming: null
    signal openRun(string id)

    objectName: "PhoneAnalysisHistoryPage"
    hidesTabBar: true
    color: PhonePalette.pageGround

    function rename(id) {
        page.renaming = { id: id, title: "Rename Run", message: "", actionTitle: "Rename",
                          initial: page.history.runTitle(id) }
    }

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Analysis History"
        leading: "back"
        titleInset: 66
        PhoneListSearch {
            visible: page.history !== null && page.history.hasRuns
            identifier: "WorkspaceHistorySearch"
            isOn: page.history !== null && page.history.searching
            onToggled: (on) => page.history.searching = on
        }
    }

    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            width: parent.width
            PhoneEmptyState {
                visible: page.history !== null && !page.history.hasRuns
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 186
                icon: "chart.xyaxis.line"
                title: "No Saved Runs"
                line: "Save Run on an analysis keeps it here."
            }
            Item {
                visible: page.history !== null && page.history.hasRuns && page.history.searching
                width: parent.width
                height: visible ? field.height + 4 : 0
                PhoneSearchField {
                    id: field
                    x: 16
                    y: 4
                    width: parent.width - 32
                    prompt: "Search runs"
                    identifier: "WorkspaceHistorySearchField"
                    text: page.history ? page.history.query : ""
                    onEdited: (text) => page.history.query = text
                }
            }
            PhoneFilterChips {
                visible: page.history !== null && page.history.hasRuns
                chips: {
                    const out = []
                    const source = page.history ? page.history.chips : []
                    for (let i = 0; i < source.length; ++i)
                        out.push({ title: source[i].title, value: source[i].kind, isOn: source[i].isOn,
                                   identifier: source[i].identifier })
                    return out
                }
                onChosen: (value) => page.history.module = value
            }
            PhoneEmptyState {
                visible: page.history !== null && page.history.hasRuns && !page.history.hasMatches
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 186
                icon: "magnifyingglass"
                title: "No Matching Runs"
                line: page.history ? page.history.noMatchLine : ""
            }
            Repeater {
                model: page.history ? page.history.rows : null
                delegate: Item {
                    id: row
                    required property string kind
                    required property string title
                    required property string line
                    required property string time
                    required property string runId
                    required property bool isFirst
                    required property bool isLast
                    required property string identifier
                    width: column.width
                    height: kind === "group" ? groupHeader.height : runRow.height
                    PhoneSectionHeader {
                        id: groupHeader
                        visible: row.kind === "group"
                        width: parent.width
                        title: row.title
                        topSpacing: 22
                        bottomSpacing: 9
                    }
                    Item {
                        id: runRow
                        visible: row.kind === "run"
                        x: 16
                        width: parent.width - 32
                        height: swipe.height
                        PhoneCardSlice {
                            anchors.fill: parent
                            isFirst: row.isFirst
                            isLast: row.isLast
                        }
                        PhoneSwipeRow {
                            id: swipe
                            width: parent.width
                            rowID: row.runId
                            openID: page.openRow
                            // The slice under it draws the card and its corners.
                            ground: "transparent"
                            onOpenChanging: (id) => page.openRow = id
                            onDeleteRequested: page.history.requestDelete(row.runId)
                            menuEntries: Component {
                                PhoneMenuEntries {
                                    PhoneMenuChoice {
                                        text: "Open"
                                        symbol: "arrow.up.right"
                                        onTriggered: page.openRun(row.runId)
                                    }
                                    PhoneMenuChoice {
                                        text: "Rename"
                                        symbol: "pencil"
                                        onTriggered: page.rename(row.runId)
                                    }
                                    PhoneMenuChoice {
                                        text: "Duplicate"
                                        symbol: "plus.square.on.square"
                                        onTriggered: page.history.duplicate(row.runId)
                                    }
                                }
                            }
                            PhoneRowButton {
                                width: swipe.width
                                height: workspaceLine.implicitHeight
                                identifier: row.identifier
                                accessibleName: row.title
                                onClicked: page.openRun(row.runId)
                                PhoneWorkspaceLine {
                                    id: workspaceLine
                                    width: swipe.width
                                    title: row.title
                                    line: row.line
                                    time: row.time
                                }
                            }
                        }
                        PhoneSeparator {
                            visible: !row.isFirst
                            width: parent.width
                            leading: 18
                        }
                    }
                }
            }
        }
    }

    PhoneConfirmDelete {
        objectName: "WorkspaceHistoryDelete"
        item: page.history && page.history.deletingId.length > 0 ? page.history.deletingId : null
        titleOf: function(item) { return page.history.deletingTitle }
        messageOf: function(item) {
            return "The saved run and its results are removed from this device. The recording and its other runs stay."
        }
        actionTitleOf: function(item) { return "Delete Run" }
        onPerform: page.history.confirmDelete()
        onFinished: if (page.history) page.history.cancelDelete()
    }
    PhoneNameAlert {
        request: page.renaming
        onSaved: (request, text) => page.history.rename(request.id, text)
        onFinished: page.renaming = null
    }
}
