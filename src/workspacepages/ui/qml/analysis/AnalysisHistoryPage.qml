import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.ExportPanels as ExportPanels

// The analysis history over the section: every saved run, newest first, searched by title and
// summary, beside the chosen run's column (the first searched run until one is chosen); a row's
// delete button removes it. Opened for one recording it lists that recording's runs only and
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
                KitButton {
                    objectName: "AnalysisHistoryClearRecordingButton"
                    visible: (page.h.recordingId || "").length > 0 && !page.h.isEmpty
                    text: "Clear Recording History"
                    onClicked: page.model.clearRecordingHistory()
                }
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
        Text {
            objectName: "AnalysisHistoryNoMatch"
            visible: (page.h.note || "").length > 0
            Layout.leftMargin: 16
            text: page.h.note || ""
            font.pointSize: looks.pt(13)
            color: looks.secondaryText
        }
        RowLayout {
            visible: !page.h.isEmpty
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.h.rows || []
            delegate: Rectangle {
                required property var modelData
                objectName: modelData.identifier
                width: ListView.view.width
                height: 52
                HoverHandler { id: rowHover }
                color: modelData.selected ? looks.selectedGround : (rowHover.hovered ? looks.hoverGround : "transparent")
                TapHandler { onTapped: page.model.selectHistoryRun(modelData.runId) }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 10
                    Column {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { width: parent.width; text: modelData.title; font.pointSize: looks.pt(13); font.weight: Font.DemiBold; color: looks.primaryText; elide: Text.ElideRight }
                        Text { width: parent.width; text: modelData.summary; font.pointSize: looks.pt(11.5); color: looks.tertiaryText; elide: Text.ElideRight }
                    }
                    Text { Layout.preferredWidth: 160; text: modelData.module; font.pointSize: looks.pt(12); color: looks.primaryText; elide: Text.ElideRight }
                    Text { Layout.preferredWidth: 104; text: modelData.recording; font.pointSize: looks.pt(12); color: looks.primaryText; elide: Text.ElideRight }
                    Text { Layout.preferredWidth: 118; horizontalAlignment: Text.AlignRight; text: modelData.saved; font.pointSize: looks.pt(12); color: looks.secondaryText }
                    KitButton {
                        objectName: "AnalysisHistoryDelete-" + modelData.runId
                        text: "Delete"
                        isQuiet: true
                        onClicked: page.model.deleteHistoryRun(modelData.runId)
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
            }
        }
        Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: looks.controlBorder }
        AnalysisRunColumn {
            Layout.preferredWidth: page.h.detailWidth || 320
            Layout.fillHeight: true
            model: page.model
            visible: (page.h.selectedRunId || "").length > 0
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
