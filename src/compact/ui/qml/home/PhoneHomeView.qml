pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Dialogs
import Nevoscan.Kit
import Nevoscan.Compact

// The compact Home tab: its navigation stack, whose root page shows the header (Activity or
// Library, the User Guide and the add menu), the import card while an import runs, and the empty
// state, the activity page or the library list; the selection bar in selection mode on the
// library; and everything the tab presents (the file picker, the viewer and guide covers, the name
// prompt, the two delete confirmations, the move sheet). The recording page is on the stack exactly
// while the application asks for a recording to be presented; Back clears the request.
Item {
    id: view
    required property PhoneHomeModel home
    // The window's compact model: the viewer cover and the pages the recording page pushes are made by it.
    property CompactWindowModel compact: null
    readonly property alias stack: stack
    // The stack's top page hides the tab bar, or the selection bar is up.
    readonly property bool hidesTabBar: stack.hidesTabBar || home.showsSelectionBar

    objectName: "PhoneHomeView"

    // A request for the recording whose page the stack already holds (the start's late catch-up
    // after the change itself pushed it) leaves that page and the pages opened from it.
    function pushRecording(id) {
        if (id.length === 0) return
        const held = stack.find(function(item) {
            const shown = item as PhoneRecordingPage
            return shown !== null && shown.recordingId === id
        })
        if (held) return
        while (stack.depth > 1) stack.pop(null, StackView.Immediate)
        stack.push(recordingPage, { recordingId: id })
    }
    function pushSavedRun(runId) {
        stack.push(savedRunPage, { runId: runId })
    }
    function pushActivity(entryId) {
        const to = Object.assign({}, home.activityDestination(entryId))
        if (to["kind"] === "savedRun")
            stack.push(savedRunPage, { runId: to["runId"] })
        else if (to["kind"] === "unavailable")
            stack.push(unavailablePage, { title: to["title"] })
        else if (to["kind"] === "preprocessingRuns")
            stack.push(preprocessingRunsPage, { compact: view.compact, recordingId: to["recordingId"],
                                                highlighted: to["highlighted"] })
        else if (to["kind"] === "handoffs")
            stack.push(handoffsPage, { compact: view.compact, recordingId: to["recordingId"] })
    }

    Connections {
        target: view.home
        function onPresentedRecordingChanged() {
            if (view.home.presentedRecordingId.length > 0) {
                view.pushRecording(view.home.presentedRecordingId)
            } else {
                while (stack.depth > 1 && stack.currentItem && (stack.currentItem as PhoneRecordingPage) !== null)
                    stack.pop()
            }
        }
        function onImporterRequested() { picker.open() }
    }
    // After the stack has its root page.
    // Qt 6.4's qmllint reads Qt.callLater as a property.
    // qmllint disable type
    Component.onCompleted: Qt.callLater(function() {
        if (view.home.presentedRecordingId.length > 0) view.pushRecording(view.home.presentedRecordingId)
    })
    // qmllint enable type

    PhoneNavigationStack {
        id: stack
        anchors.fill: parent
        initialItem: rootPage
        // Back from the recording page (the stack down to its root from above): the request to
        // present it is cleared.
        property int lastDepth: 0
        onDepthChanged: {
            const fell = depth === 1 && lastDepth > 1
            lastDepth = depth
            if (fell && view.home.presentedRecordingId.length > 0) view.home.recordingPageClosed()
        }
    }

    Component {
        id: rootPage
        PhonePage {
            id: root
            objectName: "PhoneHomeRoot"
            hidesTabBar: view.home.showsSelectionBar

            // One list for the whole page: the header, the import card, the empty state or the
            // activity page, the library's search and chips above its rows (only the rows on
            // screen are made, so a library of thousands scrolls as one of ten).
            ListView {
                id: scroller
                objectName: "PhoneHomeScroll"
                anchors.fill: parent
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                onMovementStarted: forceActiveFocus()
                model: view.home.content === "library" ? view.home.libraryRows : null
                reuseItems: true
                cacheBuffer: 400

                header: headerSlot.component

                delegate: PhoneLibraryListRow {
                    width: scroller.width
                    home: view.home
                }

                footer: footerSlot.component
            }

            // The list's header and footer, moved into the list (see PhoneListSlot).
            PhoneListSlot {
                id: headerSlot
                list: scroller
                content: Column {
                    id: column
                    width: scroller.width

                    PhoneTabHeader {
                        width: parent.width
                        words: ["Activity", "Library"]
                        selection: view.home.page
                        onSelected: (index) => view.home.page = index

                        PhoneRoundButton {
                            icon: "questionmark.circle"
                            label: "User Guide"
                            style: "plain"
                            identifier: "HomeUserGuide"
                            onClicked: view.home.showsGuide = true
                        }
                        PhoneRoundMenu {
                            icon: "plus"
                            label: "Import or New Subject"
                            style: "accent"
                            identifier: "HomeAddMenu"
                            PhoneMenuChoice {
                                objectName: "HomeImportRecordings"
                                text: "Import Recordings\u2026"
                                symbol: "square.and.arrow.down"
                                enabled: view.home.importsEnabled
                                onTriggered: view.home.requestImport()
                            }
                            PhoneMenuChoice {
                                objectName: "HomeNewSubject"
                                text: "New Subject"
                                symbol: "person.badge.plus"
                                onTriggered: view.home.requestNewSubject()
                            }
                        }
                    }

                    Item { width: 1; height: 8; visible: view.home.isImporting }
                    PhoneImportCard {
                        visible: view.home.isImporting
                        width: parent.width
                        home: view.home
                    }

                    Item {
                        width: 1
                        height: 186
                        visible: view.home.content === "emptyState"
                    }
                    PhoneEmptyState {
                        objectName: "HomeEmptyState"
                        visible: view.home.content === "emptyState"
                        anchors.horizontalCenter: parent.horizontalCenter
                        enabled: view.home.emptyStateEnabled
                        icon: "square.and.arrow.down"
                        title: "No recordings yet"
                        line: "EDF, BDF or CSV"
                        buttonTitle: "Import"
                        buttonIcon: "square.and.arrow.down"
                        buttonIdentifier: "HomeImportButton"
                        linkTitle: view.home.sampleLinkTitle
                        linkIdentifier: "HomeOpenSampleRecording"
                        onButtonClicked: view.home.requestImport()
                        onLinkClicked: view.home.openSample()
                    }

                    PhoneHomeActivity {
                        visible: view.home.content === "activity"
                        width: parent.width
                        home: view.home
                        onPushRequested: (entryId) => view.pushActivity(entryId)
                    }

                    PhoneLibraryControls {
                        visible: view.home.content === "library"
                        width: parent.width
                        home: view.home
                        searchTop: view.home.isImporting ? 12 : 4
                    }
                }
            }
            PhoneListSlot {
                id: footerSlot
                list: scroller
                isFooter: true
                content: Item {
                    width: scroller.width
                    height: (noMatch.visible ? noMatch.height + 40 : 0) + 16 + (view.home.showsSelectionBar ? 120 : 0)
                    Text {
                        id: noMatch
                        objectName: "HomeRecordingsNoMatches"
                        visible: view.home.content === "library" && view.home.noMatchText.length > 0
                        x: 24
                        y: 40
                        width: parent.width - 48
                        text: view.home.noMatchText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: PhonePalette.secondaryText
                        font: PhoneMetrics.fontOf(15)
                        textFormat: Text.PlainText
                    }
                }
            }

            // The selection bar, in selection mode on the library page.
            PhoneBottomBar {
                id: selectionBar
                objectName: "HomeSelectionBar"
                visible: view.home.showsSelectionBar
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                note: view.home.selectionNote
                PhoneButton {
                    Layout.fillWidth: true
                    identifier: "HomeSelectionMove"
                    text: "Move to Subject\u2026"
                    kind: "secondary"
                    enabled: view.home.selectionCount > 0
                    onClicked: view.home.moveSelection()
                }
                PhoneButton {
                    Layout.fillWidth: true
                    identifier: "HomeSelectionDelete"
                    text: "Delete\u2026"
                    kind: "destructive"
                    enabled: view.home.selectionCount > 0
                    onClicked: view.home.deleteSelection()
                }
            }
        }
    }

    Component {
        id: recordingPage
        PhoneRecordingPage { home: view.home; compact: view.compact }
    }
    Component {
        id: savedRunPage
        PhoneSavedRunPage { home: view.home; compact: view.compact }
    }
    Component {
        id: unavailablePage
        PhoneUnavailablePage {}
    }
    Component {
        id: preprocessingRunsPage
        PhonePreprocessingRunsPage {}
    }
    Component {
        id: handoffsPage
        PhoneWorkspaceHandoffsPage {}
    }

    // ---- presentations ----

    FileDialog {
        id: picker
        objectName: "HomeFilePicker"
        title: "Import Recordings"
        fileMode: FileDialog.OpenFiles
        nameFilters: ["Recordings (*.edf *.EDF *.bdf *.BDF *.csv *.CSV *.tsv *.TSV *.txt *.TXT *.rec *.REC)",
                      "All files (*)"]
        onAccepted: view.home.importFiles(selectedFiles)
        onVisibleChanged: if (!visible) view.home.showsImporter = false
        // Opens in the documents folder (home without one), not the working directory; later
        // opens keep the folder last shown.
        Component.onCompleted: currentFolder = KitSavePlaces.proposedFolder()
    }

    PhoneCover {
        id: viewerCover
        objectName: "HomeViewerCover"
        visible: view.home.hasViewer
        onDismissed: view.home.closeViewer()
        onClosed: if (view.home.hasViewer) view.home.closeViewer()
        CompactEnvironment.phoneViewerClose: function() { viewerCover.dismiss() }
        PhoneBoundLoader {
            anchors.fill: parent
            fillsWidth: true
            fillsHeight: true
            active: view.home.hasViewer && view.compact !== null
            sourceComponent: PhoneViewerHost {
                compact: view.compact
                recordingId: view.home.viewerRecordingId
                start: view.home.viewerStart
            }
        }
    }
    PhoneGuideCover {
        id: guideCover
        objectName: "HomeGuideCover"
        visible: view.home.showsGuide
        onDismissed: view.home.showsGuide = false
        onClosed: view.home.showsGuide = false
    }

    PhoneNameAlert {
        request: view.home.hasPrompt ? { id: view.home.promptId, title: view.home.promptTitle,
                                         message: "", actionTitle: view.home.promptAction,
                                         initial: view.home.promptInitial } : null
        onSaved: (request, text) => view.home.savePrompt(text)
        onFinished: if (view.home.hasPrompt) view.home.closePrompt()
    }
    PhoneConfirmDelete {
        objectName: "HomeDeleteRecordings"
        item: view.home.hasDeleteRecordings ? view.home.deleteRecordingsId : null
        titleOf: function(item) { return view.home.deleteRecordingsTitle }
        messageOf: function(item) { return view.home.deleteRecordingsMessage }
        actionTitleOf: function(item) { return view.home.deleteRecordingsButton }
        onPerform: view.home.confirmDeleteRecordings()
        onFinished: if (view.home.hasDeleteRecordings) view.home.closeDeleteRecordings()
    }
    PhoneConfirmDelete {
        objectName: "HomeDeleteSubject"
        item: view.home.hasDeleteSubject ? view.home.deleteSubjectTitle : null
        titleOf: function(item) { return view.home.deleteSubjectTitle }
        messageOf: function(item) { return view.home.deleteSubjectMessage }
        actionTitleOf: function(item) { return view.home.deleteSubjectButton }
        onPerform: view.home.confirmDeleteSubject()
        onFinished: if (view.home.hasDeleteSubject) view.home.closeDeleteSubject()
    }
    // The naming sheet while a staged import waits for its name, the CSV sheet while a CSV file
    // waits for its settings (the wide layout's sheets stand aside in a compact window).
    PhoneNameRecordingSheet {
        naming: view.home.makeNamingSheet(view)
    }
    PhoneCSVImportSheet {
        csv: view.home.makeCSVSheet(view)
    }
    PhoneBoundLoader {
        active: view.home.hasMove
        sourceComponent: PhoneMoveToSubjectSheet {
            sheet: view.home.makeMoveSheet(this)
            onDone: view.home.moveFinished()
        }
    }
}
