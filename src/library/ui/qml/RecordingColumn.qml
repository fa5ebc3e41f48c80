import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Analysis
import Nevoscan.Library

// The column that describes one stored recording beside the library list ("libraryColumn") or
// in the viewer's inspector ("inspector"): title, chips, Open in Tab and Show in Folder, the File,
// Workflow, Tools, Workspace Links and Metadata sections and the delete card. Its controller is
// made by the window model for the column.
Rectangle {
    id: column
    objectName: "WorkspaceRecordingColumn"
    property var workspace
    property var recordingId
    property string presentation: "libraryColumn"
    readonly property RecordingColumnController controller: workspace ? workspace.makeRecordingColumn(column) : null

    // The controller learns its recording and presentation once the column is complete, and of
    // each change after that. Not through Binding elements: the inspector makes the column
    // asynchronously, and a write during that (the viewer's recording appearing) would refill the
    // lists under Repeaters still being incubated, which Qt does not survive.
    property bool complete: false
    function handOver() {
        if (!complete || !controller) return
        controller.presentation = presentation
        controller.recordingId = recordingId
    }
    Component.onCompleted: { complete = true; handOver() }
    onControllerChanged: handOver()
    onPresentationChanged: if (complete && controller) controller.presentation = presentation
    // True where one column shows one recording after another (the inspector): each starts at
    // the column's top.
    property bool scrollsToTopForAnotherRecording: false
    onRecordingIdChanged: {
        if (!complete || !controller) return
        controller.recordingId = recordingId
        if (scrollsToTopForAnotherRecording) scroll.contentItem.contentY = 0
    }
    LibraryStyle { id: looks }
    // Set a turn of the event loop after the window's first frame is on screen (or the next
    // one, for a column made later).
    property bool pastFirstFrame: false
    function passFirstFrame() { pastFirstFrame = true }
    Connections {
        target: column.Window.window
        enabled: !column.pastFirstFrame
        function onFrameSwapped() {
            // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
            // qmllint disable type
            Qt.callLater(column.passFirstFrame)
            // qmllint enable type
        }
    }

    color: looks.columnGround
    KitEnvironment.workspaceColumnMargin: controller.margin
    Accessible.role: Accessible.Grouping
    Keys.onReturnPressed: controller.openInTab()

    KitListEmptyState {
        anchors.fill: parent
        visible: !controller.found
        title: "Recording unavailable"
        systemImage: "exclamationmark.triangle"
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        visible: controller.found
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 0

            // Header.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: controller.margin
                Layout.rightMargin: controller.margin
                Layout.topMargin: controller.margin
                spacing: 0
                Text {
                    objectName: "RecordingColumnTitle"
                    Layout.fillWidth: true
                    text: controller.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pointSize: looks.pt(18)
                    font.weight: 650
                    color: looks.text
                    Accessible.role: Accessible.Heading
                }
                Item { Layout.preferredHeight: 6 }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: controller.chips
                        KitChip { required property string modelData; text: modelData }
                    }
                }
                Item { Layout.preferredHeight: 12 }
                RecordingActivityStrip {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    cornerRadius: 8
                    source: controller.activityStrip
                    recordingId: controller.recordingId
                }
                Item { Layout.preferredHeight: controller.isLibraryColumn ? 12 : 0 }
                RowLayout {
                    visible: controller.isLibraryColumn
                    Layout.fillWidth: true
                    Layout.bottomMargin: 6
                    spacing: 8
                    Rectangle {
                        id: openInTab
                        objectName: "RecordingOpenInTabButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 32
                        radius: 7
                        // The accent as a fill (the text colour of the accent would be pale in
                        // dark appearance, under white text).
                        color: KitPalette.workspaceAccentFill
                        opacity: openTap.pressed ? 0.72 : 1
                        Accessible.role: Accessible.Button
                        Accessible.name: "Open in Tab"
                        Accessible.onPressAction: controller.openInTab()
                        Row {
                            anchors.centerIn: parent
                            spacing: 7
                            KitSymbol { name: "waveform"; size: 13; color: KitPalette.workspaceAccentForeground; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "RecordingOpenInTabLabel"
                                text: "Open in Tab"
                                font.pointSize: looks.pt(13)
                                font.weight: Font.Medium
                                color: KitPalette.workspaceAccentForeground
                            }
                            Text {
                                text: "\u21A9"
                                font.pointSize: looks.pt(10)
                                font.weight: Font.DemiBold
                                opacity: 0.75
                                color: KitPalette.workspaceAccentForeground
                            }
                        }
                        TapHandler { id: openTap; onTapped: controller.openInTab() }
                    }
                    Rectangle {
                        objectName: "RecordingShareButton"
                        Layout.preferredWidth: 38
                        Layout.preferredHeight: 32
                        radius: 7
                        color: looks.controlFill
                        border.width: 1
                        border.color: looks.border
                        opacity: folderTap.pressed ? 0.72 : 1
                        Accessible.role: Accessible.Button
                        Accessible.name: "Show in Folder"
                        Accessible.onPressAction: controller.showInFolder()
                        ToolTip.visible: folderHover.hovered
                        ToolTip.text: "Show in Folder"
                        HoverHandler { id: folderHover }
                        KitSymbol { anchors.centerIn: parent; name: "folder"; size: 13; color: looks.text }
                        TapHandler { id: folderTap; onTapped: controller.showInFolder() }
                    }
                }
            }

            // File.
            ColumnLayout {
                readonly property bool shown: controller.fileFacts.count > 0 || controller.skippedRecordsNote.length > 0
                visible: shown
                Layout.fillWidth: true
                spacing: 0
                KitGroupTitle { Layout.fillWidth: true; text: "File" }
                KitColumnCard {
                    visible: controller.fileFacts.count > 0
                    Repeater {
                        model: controller.fileFacts
                        KitColumnFact {
                            required label
                            required value
                            required isLast
                        }
                    }
                }
                KitColumnNote {
                    objectName: "SkippedRecordsNote"
                    visible: controller.skippedRecordsNote.length > 0
                    Layout.fillWidth: true
                    Layout.topMargin: controller.fileFacts.count > 0 ? 0 : 4
                    text: controller.skippedRecordsNote
                    keeps: "warning"
                }
            }

            // Workflow.
            KitGroupTitle {
                Layout.fillWidth: true
                text: "Workflow"
                info: "Reviewed records your explicit confirmation after inspecting the signal. Importing or opening alone does not mark it reviewed."
            }
            KitColumnCard {
                KitColumnRow {
                    title: "Review signal"
                    icon: "waveform"
                    identifier: "RecordingReviewSignalEntry"
                    value: controller.reviewStatus
                    actionable: controller.isLibraryColumn
                    onActivated: controller.reviewSignal()
                    accessory: KitSmallButton {
                        objectName: "RecordingMarkReviewedButton"
                        visible: controller.showsMarkReviewed
                        text: "Mark Reviewed"
                        onClicked: controller.markReviewed()
                    }
                }
                KitColumnRow {
                    title: "Preprocess Signal"
                    icon: "slider.horizontal.3"
                    identifier: "RecordingPrepareSignalPreprocessEntry"
                    showsChevron: true
                    actionable: true
                    onActivated: controller.openPreprocessPage()
                }
                KitColumnRow {
                    title: "Analyze Signal"
                    icon: "chart.xyaxis.line"
                    identifier: "RecordingAnalyzeSignalEntry"
                    value: "8 modules"
                    showsChevron: true
                    actionable: true
                    onActivated: controller.activeSheet = "startAnalysis"
                }
                KitColumnRow {
                    title: "Recording Overview"
                    icon: "square.grid.2x2"
                    identifier: "RecordingOverviewEntry"
                    showsChevron: true
                    actionable: true
                    onActivated: controller.openRecordingOverview()
                }
                KitColumnRow {
                    title: "Research Handoff"
                    icon: "shippingbox"
                    identifier: "RecordingCreateResearchHandoffButton"
                    showsChevron: true
                    actionable: true
                    onActivated: controller.openResearchHandoff()
                    isLast: true
                }
            }

            // Tools.
            KitGroupTitle { Layout.fillWidth: true; text: "Tools" }
            KitColumnCard {
                KitColumnRow {
                    title: "Channels"; icon: "list.bullet"; identifier: "RecordingChannelsEntry"
                    value: controller.toolValues.channels; showsChevron: true
                    actionable: true; onActivated: controller.activeSheet = "channels"
                }
                KitColumnRow {
                    title: "Montage"; icon: "slider.horizontal.3"; identifier: "RecordingMontageEntry"
                    value: controller.toolValues.montage; showsChevron: true
                    actionable: true; onActivated: controller.activeSheet = "montage"
                }
                KitColumnRow {
                    title: "Electrode Map"; icon: "electrodeHead"; identifier: "RecordingElectrodeMapEntry"
                    showsChevron: true
                    actionable: true; onActivated: controller.activeSheet = "electrodeMap"
                }
                KitColumnRow {
                    title: "Filter / Downsample"; icon: "line.3.horizontal.decrease"; identifier: "RecordingFilterEntry"
                    showsChevron: true
                    actionable: true; onActivated: controller.activeSheet = "filter"
                }
                // Excluded and Saved Windows open their editors of this recording as large panels.
                KitColumnRow {
                    title: "Excluded Windows"; icon: "nosign"; identifier: "RecordingExcludedWindowsEntry"
                    value: controller.toolValues.excludedWindows; showsChevron: true
                    actionable: true; onActivated: controller.activeSheet = "excludedWindows"
                }
                KitColumnRow {
                    title: "Saved Windows"; icon: "selection.pin.in.out"; identifier: "RecordingSavedWindowsEntry"
                    value: controller.toolValues.savedWindows; showsChevron: true
                    actionable: true; onActivated: controller.activeSheet = "savedWindows"
                }
                KitColumnRow {
                    title: "Recording Files"; icon: "folder"; identifier: "RecordingFilesEntry"
                    showsChevron: true; isLast: true
                    actionable: true
                    onActivated: controller.activeSheet = "recordingFiles"
                }
            }

            // Workspace links.
            KitGroupTitle { Layout.fillWidth: true; text: "Workspace Links" }
            KitColumnCard {
                KitColumnRow {
                    title: "Analysis History"; icon: "clock"; identifier: "RecordingAnalysisHistoryEntry"
                    value: controller.linkValues.analysisRuns; showsChevron: true
                    actionable: true; onActivated: controller.openWorkspaceLink("analysisHistory")
                }
                KitColumnRow {
                    title: "Preprocessing Runs"; icon: "waveform"; identifier: "RecordingPreprocessingRunsEntry"
                    value: controller.linkValues.preprocessingRuns; showsChevron: true
                    actionable: true; onActivated: controller.openWorkspaceLink("preprocessingRuns")
                }
                KitColumnRow {
                    title: "Research Handoffs"; icon: "shippingbox"; identifier: "RecordingHandoffBundlesEntry"
                    showsChevron: true
                    actionable: true; onActivated: controller.openWorkspaceLink("researchHandoffs")
                }
                KitColumnRow {
                    title: "Project Workspace"; icon: "folder"; identifier: "RecordingProjectWorkspaceEntry"
                    showsChevron: true
                    actionable: true; onActivated: controller.openWorkspaceLink("projectWorkspace")
                }
                KitColumnRow {
                    title: "Add to First Project"; icon: "plus"; identifier: "RecordingAddToFirstProjectButton"
                    value: controller.linkValues.firstProject
                    opacity: controller.linkValues.firstProject !== undefined ? 1 : 0.45
                    actionable: controller.linkValues.firstProject !== undefined
                    onActivated: controller.addToFirstProject()
                    isLast: true
                }
            }

            // Metadata and the delete card, below the column's first screen: in the library's
            // column made once the window's first frame is on screen (they follow the rest, so
            // nothing above moves); the inspector's column is made over frames already.
            Loader {
                Layout.fillWidth: true
                active: column.pastFirstFrame || column.presentation === "inspector"
                sourceComponent: ColumnLayout {
                    spacing: 0
                    // Metadata.
                    KitGroupTitle { Layout.fillWidth: true; text: "Metadata / Anonymisation" }
                    KitColumnCard {
                        Repeater {
                            model: controller.metadataFacts
                            KitColumnFact {
                                required label
                                required value
                                required isLast
                            }
                        }
                    }

                    // Delete.
                    Item { Layout.preferredHeight: 12 }
                    KitColumnCard {
                        KitColumnRow {
                            title: "Delete Recording"
                            icon: "trash"
                            identifier: "RecordingDeleteButton"
                            isDestructive: true
                            isLast: true
                            actionable: true
                            onActivated: controller.showDeleteConfirmation = true
                        }
                    }
                    Item { Layout.preferredHeight: 16 }
                }
            }
        }
    }

    // The Tools sheets: one at a time, each panel made afresh from the stored recording, from the
    // library and from the viewer's inspector alike.
    KitSheet {
        id: toolSheet
        objectName: "RecordingToolSheet"
        readonly property string kind: controller.found ? controller.activeSheet : ""
        sheetSize: kind === "channels" ? { width: 620, height: controller.channelsSheetHeight }
                 : kind === "montage" ? "regular"
                 : kind === "filter" ? "small"
                 : kind === "recordingFiles" || kind === "segmentExport" || kind === "startAnalysis"
                   || kind === "electrodeMap" || kind === "placeElectrodes"
                   || kind === "savedWindows" || kind === "excludedWindows" ? "large"
                 : "dialog"
        visible: kind !== ""
        onClosed: controller.activeSheet = ""
        // The panels by their address, made as the sheet opens: the library's first frame
        // compiles none of them.
        Loader {
            id: toolContent
            anchors.fill: parent
            readonly property bool shown: toolSheet.visible
            function load() {
                if (shown) setSource("qrc:/qt-project.org/imports/Nevoscan/Library/RecordingToolSheetContent.qml", {
                    workspace: column.workspace,
                    controller: column.controller,
                    kind: toolSheet.kind
                })
                else source = ""
            }
            onLoaded: {
                item.workspace = Qt.binding(() => column.workspace)
                item.controller = Qt.binding(() => column.controller)
                item.kind = Qt.binding(() => toolSheet.kind)
            }
            onShownChanged: load()
            Component.onCompleted: load()
        }
    }

    KitDeleteConfirmation {
        objectName: "RecordingDeleteAlert"
        title: controller.deleteTitle
        presented: controller.showDeleteConfirmation && controller.found
        actionTitle: "Delete Recording"
        message: "Permanently removes the anonymised EDF copy from this device along with local analysis runs, preprocessing runs, excluded windows, and export records for this recording. This cannot be undone."
        onConfirmed: controller.confirmDelete()
        onCancelled: controller.cancelDelete()
        onDismissed: controller.cancelDelete()
    }
}
