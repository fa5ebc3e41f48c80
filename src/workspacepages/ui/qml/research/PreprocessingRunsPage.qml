import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.WorkspacePages 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// The preprocessing runs of one recording (every run without one) beside the chosen run's detail:
// rename with the draft as typed, duplicate, delete at once, the four reports, open as a cleaned
// tab and the live handoff. "Choose a Recording to Preprocess" (beside the title while runs are
// listed, in the empty state otherwise; only with recordings in the library) pushes the recording
// picker, whose rows open the recording's Prepare Signal page tab. `workspace` is the window;
// Back returns the section to its first page.
Rectangle {
    id: page
    property var workspace: null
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
                ColumnLayout {
                    width: parent.width
                    spacing: 10
                    Item { Layout.preferredHeight: 6 }
                    TextField {
                        objectName: "PreprocessingRunNameField"
                        Layout.fillWidth: true
                        Layout.leftMargin: 14; Layout.rightMargin: 14
                        text: page.run.draftName || ""
                        onTextEdited: runsModel.setDraftName(page.run.runId, text)
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.leftMargin: 14; Layout.rightMargin: 14
                        spacing: 8
                        KitButton { objectName: "PreprocessingRunRename"; text: "Rename"; onClicked: runsModel.renameRun(page.run.runId) }
                        KitButton { objectName: "PreprocessingRunDuplicate"; text: "Duplicate"; onClicked: runsModel.duplicateRun(page.run.runId) }
                        KitButton { objectName: "PreprocessingRunDelete"; text: "Delete"; onClicked: runsModel.deleteRun(page.run.runId) }
                    }
                    Repeater {
                        model: page.run.facts || []
                        delegate: Column {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.leftMargin: 14; Layout.rightMargin: 14
                            spacing: 2
                            Text { text: modelData.label; font.pointSize: looks.pt(11); color: looks.secondaryText }
                            Text { width: parent.width; text: modelData.value; wrapMode: Text.Wrap; font.pointSize: looks.pt(12.5); color: looks.primaryText }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.leftMargin: 14; Layout.rightMargin: 14
                        spacing: 8
                        KitButton {
                            objectName: "PreprocessingRunOpenCleaned"
                            visible: page.run.hasSignal === true
                            text: "Open Cleaned Signal"
                            onClicked: runsModel.openInTab(page.run.runId)
                        }
                        KitButton {
                            objectName: page.run.handoffIdentifier || ""
                            enabled: page.run.handoffAvailable === true
                            text: "Create Research Handoff"
                            onClicked: runsModel.openHandoff(page.run.runId)
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        Layout.leftMargin: 14; Layout.rightMargin: 14
                        spacing: 8
                        Repeater {
                            model: [{format: "csv", title: "CSV Report"}, {format: "json", title: "JSON Report"},
                                    {format: "png", title: "PNG Report"}, {format: "complete", title: "Complete Report"}]
                            delegate: KitButton {
                                required property var modelData
                                objectName: "PreprocessingRunReport-" + modelData.format
                                text: modelData.title
                                isQuiet: true
                                onClicked: runsModel.exportReport(page.run.runId, modelData.format)
                            }
                        }
                    }
                    Text {
                        objectName: "PreprocessingRunReportStatus"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        Layout.leftMargin: 14; Layout.rightMargin: 14
                        wrapMode: Text.Wrap
                        text: page.run.result ? (page.run.result.status || "") : ""
                        font.pointSize: looks.pt(12)
                        color: looks.secondaryText
                    }
                }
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
