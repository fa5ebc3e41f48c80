import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages
import Nevoscan.WorkspacePages as Analysis
import Nevoscan.Workspace
import Nevoscan.ExportPanels as ExportPanels

// The preprocessing runs of one recording (every run without one) beside the chosen run's detail:
// rename with the draft as typed, duplicate, delete at once, the four reports with their files,
// open in a cleaned tab, the cleaned signal's BDF+ export and the live handoff. "Choose a Recording to Preprocess" (beside the title while runs are
// listed, in the empty state otherwise; only with recordings in the library) pushes the recording
// picker, whose rows open the recording's Prepare Signal page tab. `workspace` is the window;
// Back returns the section to its first page.
Rectangle {
    id: page
    property WorkspaceWindowModel workspace: null
    property string recordingId
    property bool showsPicker: false
    onVisibleChanged: if (!visible) showsPicker = false
    signal back()
    readonly property alias model: runsModel
    readonly property var run: runsModel.selectedRun
    Analysis.AnalysisSectionStyle { id: looks }
    objectName: "PreprocessingRunsPage"
    color: looks.listGround

    PreprocessingRunsModel {
        id: runsModel
        workspace: page.workspace
        recordingId: page.recordingId
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            color: looks.barGround
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 10
                KitButton {
                    objectName: "PreprocessingRunsBack"
                    text: "\u2039 Back"
                    isQuiet: true
                    onClicked: page.back()
                }
                Text {
                    objectName: "PreprocessingRunsTitle"
                    text: "Preprocessing Runs"
                    font.pointSize: looks.pt(17); font.weight: 650; color: looks.primaryText
                    Accessible.role: Accessible.Heading
                }
                Item { Layout.fillWidth: true }
                ChooseRecordingButton {
                    objectName: "PreprocessingRunsChooseRecordingButton"
                    visible: runsModel.canChooseRecording && runsModel.runs.count > 0
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
        }
        KitListEmptyState {
            visible: runsModel.runs.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: "No preprocessing runs"
            systemImage: "waveform.path.badge.plus"
            ChooseRecordingButton {
                objectName: "EmptyPreprocessingChooseRecordingButton"
                visible: runsModel.canChooseRecording
            }
        }
        RowLayout {
            visible: runsModel.runs.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            // The runs as the kit's table: Steps, Recording, Bad channels and Warnings give way in
            // that order; Duplicate in the row menu; Delete Run after its confirmation.
            Flickable {
                id: runsScroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: width
                contentHeight: runsTable.implicitHeight + 28
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                KitListTable {
                    id: runsTable
                    objectName: "PreprocessingRunsTable"
                    x: 16
                    y: 14
                    width: runsScroll.width - 32
                    selectable: true
                    selectedID: page.run.runId
                    columns: runsModel.runColumns()
                    rows: runsModel.tableRows
                    rowIdentifier: function(row) { return row.identifier; }
                    rowMenu: function(row) { return [{title: "Duplicate", action: function() { runsModel.duplicateRun(row.id); }}]; }
                    deletion: ({
                        actionTitle: "Delete Run",
                        confirmationTitle: function(row) { return runsModel.deleteConfirmationTitle(row.id); },
                        message: "The saved preprocessing run is removed from this device. The recording itself does not change.",
                        delete: function(row) { runsModel.deleteRunFromTable(row.id); }
                    })
                    onChosen: function(id) { runsModel.selectRun(id) }
                    cell: Component {
                        Item {
                            id: runCell
                            property var row
                            property string columnId
                            property bool columnsHidden
                            readonly property string value: row && columnId !== "run" ? String(row[columnId]) : ""
                            implicitHeight: columnId === "run" ? titleCell.implicitHeight : valueCell.implicitHeight
                            KitTableTitleCell {
                                id: titleCell
                                visible: runCell.columnId === "run"
                                width: parent.width
                                title: runCell.row ? runCell.row.name : ""
                                detail: runCell.columnsHidden && runCell.row ? runCell.row.steps : undefined
                                detailLineLimit: 2
                            }
                            KitListCellText {
                                id: valueCell
                                visible: runCell.columnId !== "run"
                                width: parent.width
                                text: runCell.value
                                isSecondary: runCell.columnId === "steps"
                                             || (runCell.columnId === "badChannels" && runCell.value === "None")
                                             || (runCell.columnId === "warnings" && runCell.value === "0")
                                horizontalAlignment: runCell.columnId === "warnings" ? Text.AlignRight : Text.AlignLeft
                            }
                        }
                    }
                }
            }
            Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: looks.controlBorder }
            ScrollView {
                objectName: "PreprocessingRunDetail"
                Layout.preferredWidth: runsModel.detailWidth(page.width)
                Layout.fillHeight: true
                visible: (page.run.runId || "").length > 0
                contentWidth: availableWidth
                // The run's name, its facts, its cleaned signal (with the recording in the
                // library), its four reports with the last result of this run, and its handoff.
                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    Item { Layout.preferredHeight: 2 }
                    DetailSection {
                        KitPanelHeading { Layout.fillWidth: true; text: "Run name" }
                        KitPanelField {
                            Layout.fillWidth: true
                            placeholder: "Run name"
                            text: page.run.draftName || ""
                            onEdited: function(value) { runsModel.setDraftName(page.run.runId, value) }
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6
                            KitButton { objectName: "PreprocessingRunRenameButton"; text: "Rename"; onClicked: runsModel.renameRun(page.run.runId) }
                            KitButton { objectName: "PreprocessingRunDuplicateButton"; text: "Duplicate"; onClicked: runsModel.duplicateRun(page.run.runId) }
                            KitButton { objectName: "PreprocessingRunDeleteButton"; text: "Delete"; isDestructive: true; onClicked: runsModel.deleteRun(page.run.runId) }
                        }
                    }
                    KitFactsCard {
                        objectName: "PreprocessingRunFacts"
                        Layout.fillWidth: true
                        Layout.leftMargin: 14; Layout.rightMargin: 14
                        facts: page.run.facts || []
                    }
                    DetailSection {
                        objectName: "PreprocessingRunSignalSection"
                        visible: page.run.hasSignal === true
                        KitPanelHeading {
                            Layout.fillWidth: true
                            text: "Signal"
                            trailing: (page.run.signalTrailing || "").length > 0 ? page.run.signalTrailing : undefined
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6
                            KitButton { objectName: "PreprocessingRunOpenInTab"; text: "Open in Tab"; onClicked: runsModel.openInTab(page.run.runId) }
                            KitButton { objectName: "PreprocessingRunExportSegment"; text: "Export BDF+\u2026"; onClicked: runsModel.openCleanedExport(page.run.runId) }
                        }
                    }
                    DetailSection {
                        KitPanelHeading { Layout.fillWidth: true; text: "Report" }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6
                            Repeater {
                                model: [{format: "csv", title: "CSV", identifier: "PreprocessingRunReportCSV"},
                                        {format: "json", title: "JSON", identifier: "PreprocessingRunReportJSON"},
                                        {format: "png", title: "PNG", identifier: "PreprocessingRunReportPNG"},
                                        {format: "complete", title: "All Results", identifier: "PreprocessingRunReportAll"}]
                                delegate: KitButton {
                                    required property var modelData
                                    objectName: modelData.identifier
                                    text: modelData.title
                                    onClicked: runsModel.exportReport(page.run.runId, modelData.format)
                                }
                            }
                        }
                        KitExportResult {
                            objectName: "PreprocessingRunReportResult"
                            Layout.fillWidth: true
                            artifact: page.run.result ? page.run.result.artifact : undefined
                            status: page.run.result ? page.run.result.status : undefined
                        }
                    }
                    DetailSection {
                        KitWarningLine {
                            objectName: "PreprocessingRunHandoffUnavailable"
                            visible: page.run.handoffAvailable !== true
                            Layout.fillWidth: true
                            text: page.run.handoffUnavailableText || ""
                        }
                        KitButton {
                            id: handoffButton
                            objectName: page.run.handoffIdentifier || ""
                            visible: page.run.handoffAvailable === true
                            Layout.fillWidth: true
                            text: "Create Research Handoff from This Run"
                            contentItem: KitWideButtonLabel { title: handoffButton.text; systemImage: "shippingbox.fill"; color: handoffButton.foregroundColor }
                            onClicked: runsModel.openHandoff(page.run.runId)
                        }
                    }
                    Item { Layout.preferredHeight: 8 }
                }
            }
        }
    }

    // A titled block of the detail: 7 points between its rows, 14 from the pane's edges.
    component DetailSection: ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        spacing: 7
    }

    // "Export BDF+…": the run's cleaned signal as a de-identified BDF+ segment over the whole
    // recording, its output channels and the run as the source; empty once the recording left
    // the library. "Done", a dismissal or the workspace's close-panels notice clear the run.
    KitSheet {
        id: cleanedExportSheet
        objectName: "PreprocessingRunExportSheet"
        sheetSize: ({width: 760, height: 700})
        visible: runsModel.cleanedExportRunId.length > 0
        onClosed: runsModel.closeCleanedExport()
        Loader {
            anchors.fill: parent
            active: cleanedExportSheet.visible && runsModel.cleanedExportRecordingId.length > 0
            sourceComponent: ExportPanels.SegmentExportPanel {
                workspace: page.workspace
                recordingId: runsModel.cleanedExportRecordingId
                sourceRunId: runsModel.cleanedExportRunId
                isPresented: true
                hasClose: true
                KitEnvironment.usesWorkspacePanels: true
                onClose: runsModel.closeCleanedExport()
            }
        }
    }

    // The entry to the recording picker.
    component ChooseRecordingButton: KitButton {
        id: choose
        isProminent: true
        text: "Choose a Recording to Preprocess"
        contentItem: Row {
            spacing: 6
            KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: "plus.circle"; size: 13; color: choose.foregroundColor }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: choose.text
                textFormat: Text.PlainText
                font: choose.font
                color: choose.foregroundColor
            }
        }
        onClicked: page.showsPicker = true
    }

    // The recording picker pushed over the runs: every recording of the library; a chosen row
    // opens its Prepare Signal page tab (the same recording again selects that tab) and no row
    // stays marked. Its back returns to the runs.
    Item {
        anchors.fill: parent
        visible: page.showsPicker
        // Nothing reaches the runs under the picker.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
        KitListPage {
            id: picker
            objectName: "PreprocessingRecordingPickerPage"
            anchors.fill: parent
            title: "Choose Recording"
            intro: "Choose an existing local recording. This opens the same Preprocess Signal workflow used from Recording Detail."
            backTitle: "Preprocessing Runs"
            showsActions: false
            onBack: page.showsPicker = false
            Flickable {
                id: pickerScroll
                anchors.fill: parent
                contentWidth: width
                contentHeight: pickerContent.height + 14
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                Item {
                    id: pickerContent
                    x: 16
                    width: Math.min(pickerScroll.width - 32, 900)
                    height: runsModel.pickerRows.count === 0 ? noRecordings.implicitHeight : table.implicitHeight
                    KitListNote {
                        id: noRecordings
                        objectName: "PreprocessingRecordingPickerEmpty"
                        visible: runsModel.pickerRows.count === 0
                        width: parent.width
                        text: "No imported recordings"
                        systemImage: "doc.badge.plus"
                    }
                    KitListTable {
                        id: table
                        visible: runsModel.pickerRows.count > 0
                        width: parent.width
                        selectable: true
                        columns: runsModel.pickerColumns()
                        rows: runsModel.pickerRows
                        rowIdentifier: function(row) { return row.identifier; }
                        onChosen: function(id) {
                            selectedID = undefined
                            runsModel.openPickedRecording(id)
                        }
                        cell: Component {
                            Item {
                                id: cellItem
                                property var row
                                property string columnId
                                property bool columnsHidden
                                implicitHeight: columnId === "name" ? nameCell.implicitHeight : textCell.implicitHeight
                                KitTableTitleCell {
                                    id: nameCell
                                    visible: cellItem.columnId === "name"
                                    width: parent.width
                                    title: cellItem.row ? cellItem.row.title : ""
                                    detail: cellItem.columnsHidden && cellItem.row ? cellItem.row.anonymisedLine : undefined
                                    detailLineLimit: 2
                                }
                                KitListCellText {
                                    id: textCell
                                    visible: columnId !== "name"
                                    width: parent.width
                                    text: row && columnId !== "name" ? String(row[columnId]) : ""
                                    isSecondary: columnId === "duration" || columnId === "channels"
                                    horizontalAlignment: columnId === "duration" || columnId === "channels" ? Text.AlignRight : Text.AlignLeft
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
