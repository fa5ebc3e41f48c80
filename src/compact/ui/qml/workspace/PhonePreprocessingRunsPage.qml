pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact preprocessing runs page: the saved runs by recording (every recording's, or those
// of `recordingId`), the section with the newest run first, `highlighted` brought into view. A tap
// opens the run's cleaned signal in the full-window viewer (the unavailable page, with its Close,
// once the recording is gone); the menu uses it in an analysis (the power spectrum over the cleaned
// signal with the default filter), exports a segment of it or its report (kept and shared), renames
// and duplicates it; a swipe deletes it after a confirmation.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    property string recordingId: ""
    property string highlighted: ""
    readonly property PhonePreprocessingRunsModel runs: compact ? compact.makePreprocessingRuns(page, recordingId, highlighted) : null
    property string openRow: ""
    property var renaming: null
    // The run whose cleaned signal the cover shows ({available, recordingId, start, runId}).
    property var cleaned: null
    // The run whose cleaned signal is exported ({recordingId, runId, channels, start, end}).
    property var exporting: null
    readonly property PhoneSheetMaker sheets: compact ? compact.makeSheets(page) : null

    objectName: "PhonePreprocessingRunsPage"
    hidesTabBar: true
    color: PhonePalette.pageGround

    function openCleaned(id) {
        page.cleaned = Object.assign({}, page.runs.cleanedSignal(id))
    }
    function useInAnalysis(id) {
        const route = page.runs.useInAnalysis(id)
        const stack = page.StackView.view
        if (route.length === 0 || !stack) return
        stack.push(page.compact.routeShowsPowerSpectrum(route) ? powerSpectrumPage : moduleShellPage,
                   { compact: page.compact, routeId: route })
    }
    function exportCleaned(id) {
        const target = Object.assign({}, page.runs.cleanedExport(id))
        page.exporting = target["recordingId"] === undefined ? null : target
    }
    function rename(id) {
        page.renaming = { id: id, title: "Rename Run", message: "", actionTitle: "Rename",
                          initial: page.runs.runName(id) }
    }

    Connections {
        target: page.runs
        function onShareReady(url, title) {
            share.share(url, title, function(outcome) { page.runs.shareClosed() })
        }
    }

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Preprocessing Runs"
        subtitle: page.runs ? page.runs.subtitle : ""
        leading: "back"
        titleInset: 66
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
                visible: page.runs !== null && page.runs.isEmpty
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 186
                icon: "slider.horizontal.3"
                title: "No Preprocessing Runs"
                line: "Save in Preprocess Signal keeps a run here."
            }
            Repeater {
                id: rows
                model: page.runs ? page.runs.rows : null
                delegate: Item {
                    id: row
                    required property int index
                    required property string kind
                    required property string title
                    required property string line
                    required property string time
                    required property string count
                    required property string runId
                    required property bool isFirst
                    required property bool isLast
                    required property string identifier
                    width: column.width
                    height: kind === "section" ? sectionHeader.height : runRow.height
                    PhoneSectionHeader {
                        id: sectionHeader
                        visible: row.kind === "section"
                        width: parent.width
                        title: row.title
                        count: row.count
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
                            onDeleteRequested: page.runs.requestDelete(row.runId)
                            menuEntries: Component {
                                PhoneMenuEntries {
                                    PhoneMenuChoice {
                                        text: "Open Cleaned Signal"
                                        symbol: "waveform"
                                        onTriggered: page.openCleaned(row.runId)
                                    }
                                    PhoneMenuChoice {
                                        text: "Use in Analysis"
                                        symbol: "chart.xyaxis.line"
                                        onTriggered: page.useInAnalysis(row.runId)
                                    }
                                    MenuSeparator {}
                                    PhoneMenuChoice {
                                        text: "Export Cleaned Signal\u2026"
                                        symbol: "arrow.down.doc"
                                        onTriggered: page.exportCleaned(row.runId)
                                    }
                                    PhoneMenuChoice {
                                        text: "Export Report"
                                        symbol: "doc.text"
                                        onTriggered: page.runs.exportReport(row.runId)
                                    }
                                    MenuSeparator {}
                                    PhoneMenuChoice {
                                        text: "Rename"
                                        symbol: "pencil"
                                        onTriggered: page.rename(row.runId)
                                    }
                                    PhoneMenuChoice {
                                        text: "Duplicate"
                                        symbol: "plus.square.on.square"
                                        onTriggered: page.runs.duplicate(row.runId)
                                    }
                                    MenuSeparator {}
                                }
                            }
                            PhoneRowButton {
                                width: swipe.width
                                height: workspaceLine.implicitHeight
                                identifier: row.identifier
                                accessibleName: row.title
                                onClicked: page.openCleaned(row.runId)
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
            PhoneInfoLine {
                objectName: "WorkspacePreprocessingStatus"
                visible: page.runs !== null && page.runs.reportStatus.length > 0
                x: 22
                width: parent.width - 44
                icon: "info.circle"
                tint: PhonePalette.isDark ? "#8E949F" : "#8B919C"
                text: page.runs ? page.runs.reportStatus : ""
            }
        }
    }
    // The highlighted run in the middle of the screen once the rows are laid out.
    // Qt 6.4's qmllint reads Qt.callLater as a property.
    // qmllint disable type
    Component.onCompleted: Qt.callLater(function() {
        if (!page.runs || page.runs.highlightedRow < 0) return
        const item = rows.itemAt(page.runs.highlightedRow)
        if (!item) return
        const target = item.y + item.height / 2 - scroller.height / 2
        scroller.contentY = Math.max(0, Math.min(target, scroller.contentHeight - scroller.height))
    })
    // qmllint enable type

    Component {
        id: powerSpectrumPage
        PhonePowerSpectrumPage {}
    }
    Component {
        id: moduleShellPage
        PhoneModuleShellPage {}
    }

    // ---- the cleaned signal ----
    PhoneCover {
        id: cleanedCover
        objectName: "WorkspaceCleanedSignalCover"
        visible: page.cleaned !== null
        onDismissed: page.cleaned = null
        onClosed: page.cleaned = null
        CompactEnvironment.phoneViewerClose: function() { cleanedCover.dismiss() }
        PhoneBoundLoader {
            anchors.fill: parent
            fillsWidth: true
            fillsHeight: true
            active: page.cleaned !== null
            sourceComponent: page.cleaned !== null && page.cleaned["available"] ? cleanedViewer : cleanedGone
        }
    }
    Component {
        id: cleanedViewer
        PhoneViewerHost {
            compact: page.compact
            recordingId: page.cleaned ? page.cleaned["recordingId"] : ""
            start: page.cleaned ? page.cleaned["start"] : undefined
            cleanedRunId: page.cleaned ? page.cleaned["runId"] : ""
        }
    }
    Component {
        id: cleanedGone
        PhoneUnavailablePage {
            title: "Recording Unavailable"
            leading: "close"
        }
    }

    // ---- the cleaned signal's segment export ----
    PhoneBoundLoader {
        active: page.exporting !== null && page.sheets !== null
        sourceComponent: PhoneSegmentExportSheet {
            segment: page.sheets.makeRunSegment(page, page.exporting["recordingId"], page.exporting["runId"],
                                                page.exporting["start"], page.exporting["end"])
            onDismissed: page.exporting = null
        }
    }

    PhoneShareSheet { id: share }
    PhoneConfirmDelete {
        objectName: "WorkspacePreprocessingDelete"
        item: page.runs && page.runs.deletingId.length > 0 ? page.runs.deletingId : null
        titleOf: function(item) { return page.runs.deletingTitle }
        messageOf: function(item) {
            return "The saved preprocessing run is removed from this device. The recording itself does not change."
        }
        actionTitleOf: function(item) { return "Delete Run" }
        onPerform: page.runs.confirmDelete()
        onFinished: if (page.runs) page.runs.cancelDelete()
    }
    PhoneNameAlert {
        request: page.renaming
        onSaved: (request, text) => page.runs.rename(request.id, text)
        onFinished: page.renaming = null
    }
}
