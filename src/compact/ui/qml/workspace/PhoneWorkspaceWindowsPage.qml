pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The Workspace tab's saved windows page, or its excluded windows (every recording's, or those of
// `recordingId`): a search over names and recordings, chips by recording counting the search's
// result, sections in code-point order of the recording names; a tap opens the viewer at the
// window's start; a saved window's menu analyses, exports, edits or renames it; a swipe deletes.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    property string recordingId: ""
    property bool excluded: false
    readonly property PhoneWindowsPageModel model: compact ? compact.makeWindowsPage(page, recordingId, excluded) : null
    property string openRow: ""
    property string deleting: ""
    property bool searching: false
    property var renaming: null
    property string editing: ""
    property string viewerRecording: ""
    property real viewerStart: 0
    property string segmentRecording: ""
    property real segmentStart: 0
    property real segmentEnd: 0

    objectName: "PhoneWorkspaceWindowsPage"
    hidesTabBar: true

    function stackView() { return StackView.view }

    function openViewer(id) {
        const recording = page.model.recordingOf(id)
        if (recording.length === 0) return
        page.viewerStart = page.model.startOf(id)
        page.viewerRecording = recording
    }
    function analyze(id) {
        const route = page.model.analyze(id)
        const stack = page.stackView()
        if (route.length === 0 || !stack) return
        stack.push(page.compact.routeShowsPowerSpectrum(route) ? powerSpectrumPage : modulePage,
                   { compact: page.compact, routeId: route })
    }

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Windows"
        PhoneRoundButton {
            icon: "magnifyingglass"
            label: page.searching ? "Close Search" : "Search"
            identifier: "WorkspaceWindowsSearch"
            onClicked: {
                page.searching = !page.searching
                if (!page.searching) page.model.query = ""
            }
        }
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
            Item {
                visible: page.searching
                width: parent.width
                height: visible ? field.height + 4 : 0
                PhoneSearchField {
                    id: field
                    x: 16
                    y: 4
                    width: parent.width - 32
                    prompt: "Search windows"
                    identifier: "WorkspaceWindowsSearchField"
                    text: page.model ? page.model.query : ""
                    onEdited: (text) => page.model.query = text
                    Component.onCompleted: forceActiveFocus()
                }
            }
            Item {
                width: parent.width
                height: kinds.height + 4
                PhoneWordSwitch {
                    id: kinds
                    objectName: "WorkspaceWindowKinds"
                    x: 22
                    y: 4
                    width: parent.width - 44
                    style: "page"
                    words: ["Saved", "Excluded"]
                    selection: page.model && page.model.excluded ? 1 : 0
                    onSelected: (index) => page.model.excluded = index === 1
                }
            }
            PhoneRecordsEmpty {
                visible: page.model !== null && page.model.isEmpty
                objectName: "WorkspaceWindowsEmpty"
                icon: page.model ? page.model.emptyIcon : ""
                title: page.model ? page.model.emptyTitle : ""
                line: page.model ? page.model.emptyLine : ""
            }
            Flickable {
                visible: page.model !== null && !page.model.isEmpty
                width: parent.width
                height: visible ? chips.height + 6 : 0
                contentWidth: chips.width + 32
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: chips
                    x: 16
                    y: 6
                    spacing: 6
                    Repeater {
                        model: page.model ? page.model.chips : []
                        delegate: PhoneChip {
                            required property var modelData
                            title: modelData.title + " " + modelData.count
                            isOn: (page.model ? page.model.recordingFilter : "") === modelData.value
                            identifier: "WorkspaceFilter-" + modelData.title
                            onClicked: page.model.recordingFilter = modelData.value
                        }
                    }
                }
            }
            Repeater {
                model: page.model ? page.model.sections : null
                // Every window the recording filter keeps is listed: those the search leaves out are
                // hidden, so a keystroke shows and hides rows in place.
                delegate: Column {
                    id: section
                    required property string title
                    required property int count
                    required property bool shown
                    required property var rows
                    visible: section.shown
                    width: content.width
                    PhoneSectionHeader {
                        width: parent.width
                        title: section.title
                        count: String(section.count)
                    }
                    PhoneCard {
                        id: card
                        Repeater {
                            model: section.rows
                            delegate: Column {
                                id: entry
                                required property string rowId
                                required property string title
                                required property string line
                                required property real start
                                required property real duration
                                required property bool isFirst
                                required property bool shown
                                visible: entry.shown
                                width: card.width - 2 * card.sideMargin
                                PhoneSeparator { visible: !entry.isFirst; width: parent.width; leading: 18 }
                                PhoneSwipeRow {
                                    rowID: entry.rowId
                                    openID: page.openRow
                                    onOpenChanging: (id) => page.openRow = id
                                    onDeleteRequested: page.deleting = entry.rowId
                                    // A saved window still stored: Analyze, Export Segment…, Edit…, Rename;
                                    // otherwise Open in Viewer.
                                    menuEntries: Component {
                                        PhoneMenuEntries {
                                            id: windowMenu
                                            readonly property bool ofSaved: !page.model.excluded
                                                                            && page.model.isStoredSavedWindow(entry.rowId)
                                            PhoneMenuChoice {
                                                text: "Analyze"; symbol: "chart.xyaxis.line"
                                                visible: windowMenu.ofSaved; height: visible ? implicitHeight : 0
                                                onTriggered: page.analyze(entry.rowId)
                                            }
                                            PhoneMenuChoice {
                                                text: "Export Segment\u2026"; symbol: "scissors"
                                                visible: windowMenu.ofSaved; height: visible ? implicitHeight : 0
                                                onTriggered: {
                                                    page.segmentStart = entry.start
                                                    page.segmentEnd = entry.start + entry.duration
                                                    page.segmentRecording = page.model.recordingOf(entry.rowId)
                                                }
                                            }
                                            PhoneMenuChoice {
                                                text: "Edit\u2026"; symbol: "slider.horizontal.3"
                                                visible: windowMenu.ofSaved; height: visible ? implicitHeight : 0
                                                onTriggered: page.editing = entry.rowId
                                            }
                                            PhoneMenuChoice {
                                                text: "Rename"; symbol: "pencil"
                                                visible: windowMenu.ofSaved; height: visible ? implicitHeight : 0
                                                onTriggered: page.renaming = { id: entry.rowId, title: "Rename Window", message: "",
                                                                               actionTitle: "Rename", initial: page.model.labelOf(entry.rowId) }
                                            }
                                            PhoneMenuChoice {
                                                text: "Open in Viewer"; symbol: "waveform"
                                                visible: !windowMenu.ofSaved; height: visible ? implicitHeight : 0
                                                onTriggered: page.openViewer(entry.rowId)
                                            }
                                        }
                                    }
                                    PhoneRowButton {
                                        width: parent ? parent.width : 0
                                        identifier: "WorkspaceWindow-" + entry.rowId
                                        accessibleName: entry.title
                                        onClicked: page.openViewer(entry.rowId)
                                        PhoneRecordLine { title: entry.title; line: entry.line }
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
        id: powerSpectrumPage
        PhonePowerSpectrumPage {}
    }
    Component {
        id: modulePage
        PhoneModuleShellPage {}
    }
    PhoneCover {
        id: viewerCover
        objectName: "WorkspaceWindowViewerCover"
        visible: page.viewerRecording.length > 0
        onDismissed: page.viewerRecording = ""
        onClosed: page.viewerRecording = ""
        CompactEnvironment.phoneViewerClose: function() { viewerCover.dismiss() }
        PhoneBoundLoader {
            anchors.fill: parent
            fillsWidth: true
            fillsHeight: true
            active: page.viewerRecording.length > 0
            sourceComponent: PhoneViewerHost {
                compact: page.compact
                recordingId: page.viewerRecording
                start: page.viewerStart
            }
        }
    }
    PhoneRecordingSheetView {
        sheets: page.segmentRecording.length > 0 && page.compact ? page.compact.makeSheets(page) : null
        recordingId: page.segmentRecording
        sheet: page.segmentRecording.length > 0 ? "segment" : ""
        segmentStart: page.segmentStart
        segmentEnd: page.segmentEnd
        onDismissed: page.segmentRecording = ""
    }
    PhoneBoundLoader {
        active: page.editing.length > 0 && page.compact !== null
        sourceComponent: PhoneWindowEditorSheet {
            editor: page.compact.makeWindowEditor(this, page.editing)
            onFinished: page.editing = ""
        }
    }
    PhoneNameAlert {
        objectName: "WorkspaceRenameWindow"
        request: page.renaming
        onSaved: (request, text) => page.model.rename(request.id, text)
        onFinished: page.renaming = null
    }
    PhoneConfirmDelete {
        objectName: "WorkspaceDeleteWindow"
        item: page.deleting.length > 0 ? page.deleting : null
        titleOf: function(item) { return page.model.deletionTitle(item) }
        messageOf: function(item) { return page.model.deletionMessage() }
        actionTitleOf: function(item) { return "Delete Window" }
        onPerform: (item) => page.model.deleteWindow(item)
        onFinished: page.deleting = ""
    }
}
