import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.ExportPanels as ExportPanels

// The analysis history over the section: every saved run, newest first, searched by title and
// summary, in the kit's table beside the chosen run's detail (the first searched run until one is
// chosen); a row's delete asks for confirmation first, the detail's Delete Run acts at once. Opened for one recording it lists that recording's runs only and
// offers to clear them. Without a recording, Start Analysis pushes the recording picker over the
// history; its back returns.
Rectangle {
    id: page
    property var model
    readonly property var h: model.history
    property bool showsPicker: false
    onVisibleChanged: if (!visible) showsPicker = false
    AnalysisSectionStyle { id: looks }
    // The section the back control returns to.
    property string backTitle: "Analysis"
    objectName: "AnalysisHistoryPage"
    color: looks.listGround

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
                    objectName: "AnalysisHistoryBack"
                    text: "\u2039 " + page.backTitle
                    isQuiet: true
                    onClicked: page.model.closePage()
                }
                Text {
                    text: "Analysis History"
                    font.pointSize: looks.pt(17); font.weight: 650; color: looks.primaryText
                    Accessible.role: Accessible.Heading
                }
                Item { Layout.fillWidth: true }
                TextField {
                    objectName: "AnalysisHistorySearchField"
                    visible: !page.h.isEmpty
                    Layout.preferredWidth: 220
                    placeholderText: "Search runs"
                    text: page.model.historySearch
                    onTextChanged: page.model.historySearch = text
                }
                StartAnalysisButton {
                    objectName: "AnalysisHistoryStartButton"
                    visible: !page.h.isEmpty && page.h.canStartAnalysis === true
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
        }
        Text {
            Layout.fillWidth: true
            Layout.margins: 16
            wrapMode: Text.Wrap
            text: "Saved Analysis Runs are local research signal inspection records. They store settings, warnings, data and processing history, and anonymised recording IDs."
            font.pointSize: looks.pt(12)
            color: looks.secondaryText
        }
        KitListEmptyState {
            visible: page.h.isEmpty === true
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: "No saved analysis runs"
            systemImage: "clock.arrow.circlepath"
            StartAnalysisButton {
                objectName: "EmptyAnalysisHistoryStartButton"
                visible: page.h.canStartAnalysis === true
            }
        }
        RowLayout {
            visible: !page.h.isEmpty
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            // The searched runs as the kit's table: Recording, Module and Saved give way in that
            // order; a row's delete asks first ("Delete “title”?"), Cancel keeps the run.
            Flickable {
                id: runsScroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: width
                contentHeight: tablePart.implicitHeight + 28
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                Column {
                    id: tablePart
                    x: 16
                    y: 0
                    width: runsScroll.width - 32
                    spacing: 12
                    KitListTable {
                        id: runsTable
                        objectName: "AnalysisHistoryTable"
                        visible: (page.h.rows || []).length > 0
                        width: parent.width
                        selectable: true
                        selectedID: page.h.selectedRunId || undefined
                        columns: page.model.historyColumns()
                        rows: page.h.rows || []
                        rowIdentifier: function(row) { return row.identifier; }
                        deletion: ({
                            actionTitle: "Delete Run",
                            confirmationTitle: function(row) { return row.deleteTitle; },
                            message: page.model.historyDeleteMessage(),
                            delete: function(row) { page.model.deleteHistoryRun(row.runId); }
                        })
                        onChosen: function(id) { page.model.selectHistoryRun(id) }
                        cell: Component {
                            Item {
                                id: runCell
                                property var row
                                property string columnId
                                property bool columnsHidden
                                readonly property bool titled: columnId === "run" || columnId === "module"
                                implicitHeight: titled ? titleCell.implicitHeight : valueCell.implicitHeight
                                KitTableTitleCell {
                                    id: titleCell
                                    visible: runCell.titled
                                    width: parent.width
                                    title: runCell.row ? (runCell.columnId === "run" ? runCell.row.title : runCell.row.module) : ""
                                    detail: runCell.columnId === "run" && runCell.row ? runCell.row.summary : undefined
                                    detailLineLimit: 1
                                }
                                KitListCellText {
                                    id: valueCell
                                    visible: !runCell.titled
                                    width: parent.width
                                    text: runCell.row && !runCell.titled ? String(runCell.row[runCell.columnId]) : ""
                                    isSecondary: runCell.columnId === "saved"
                                    horizontalAlignment: runCell.columnId === "saved" ? Text.AlignRight : Text.AlignLeft
                                }
                            }
                        }
                    }
                    KitListNote {
                        objectName: "AnalysisHistoryNoMatch"
                        visible: (page.h.note || "").length > 0
                        width: parent.width
                        text: page.h.note || ""
                        systemImage: "magnifyingglass"
                    }
                    KitButton {
                        id: clearButton
                        objectName: "AnalysisHistoryClearRecordingButton"
                        visible: (page.h.recordingId || "").length > 0
                        isDestructive: true
                        text: "Clear Recording History"
                        contentItem: Row {
                            spacing: 6
                            KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: "trash"; size: 13; color: clearButton.foregroundColor }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: clearButton.text
                                textFormat: Text.PlainText
                                font: clearButton.font
                                color: clearButton.foregroundColor
                            }
                        }
                        onClicked: page.model.clearRecordingHistory()
                    }
                }
            }
            Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: looks.controlBorder }
            AnalysisHistoryRunDetail {
                Layout.preferredWidth: page.h.detailWidth || 320
                Layout.fillHeight: true
                model: page.model
                visible: (page.h.selectedRunId || "").length > 0 && page.model.runColumn.found === true
            }
        }
    }

    // "Start Analysis" beside the search and in the empty state.
    component StartAnalysisButton: KitButton {
        id: start
        isProminent: true
        text: "Start Analysis"
        contentItem: Row {
            spacing: 6
            KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: "play.circle"; size: 13; color: start.foregroundColor }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: start.text
                textFormat: Text.PlainText
                font: start.font
                color: start.foregroundColor
            }
        }
        onClicked: page.showsPicker = true
    }

    // The recording picker pushed by Start Analysis; its column back returns to the history.
    Item {
        id: pickerHost
        anchors.fill: parent
        visible: page.showsPicker
        readonly property var workspaceColumnBack: ({title: "Analysis History", action: function() { page.showsPicker = false }})
        // Nothing reaches the history under the picker.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
        Loader {
            anchors.fill: parent
            active: page.showsPicker
            sourceComponent: ExportPanels.AnalysisRecordingPickerPage {
                workspace: page.model.workspace
                picker: "module"
            }
        }
    }
}
