import QtQuick
import QtQuick.Layouts
import Nevoscan.Workspace 1.0
import Nevoscan.WorkspacePages 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// The saved-window or excluded-window editor of one recording without page chrome: the form
// beside the recording's windows from 600 points on, the windows above the form below that;
// "New Window" while editing and the save button under the form. In a side panel (`isPanel`)
// Return saves while saving is allowed.
Item {
    id: pane
    property var workspace
    property string kind: "saved"
    property string recordingId
    property bool active: true
    property bool isPanel: false
    property real initialStart: 0
    property real initialDuration: 10
    readonly property alias editor: ed
    readonly property bool excluded: kind === "excluded"
    readonly property bool sideBySide: width >= 600
    Analysis.AnalysisSectionStyle { id: looks }
    implicitHeight: active ? (sideBySide ? Math.max(formColumn.implicitHeight, listColumn.implicitHeight)
                                         : listColumn.implicitHeight + 16 + formColumn.implicitHeight) : 0

    WindowEditorModel {
        id: ed
        workspace: pane.active ? pane.workspace : null
        kind: pane.kind
        initialStart: pane.initialStart
        initialDuration: pane.initialDuration
        recordingId: pane.active ? pane.recordingId : ""
        isPanel: pane.isPanel
    }
    Keys.onReturnPressed: ed.returnPressed()

    ColumnLayout {
        id: listColumn
        x: pane.sideBySide ? pane.width - 280 : 0
        width: pane.sideBySide ? 280 : pane.width
        spacing: 8
        WorkspacePanelHeading {
            Layout.fillWidth: true
            text: pane.excluded ? "This Recording\u2019s Windows" : "Saved Windows"
            trailing: ed.countText !== "" ? ed.countText : undefined
        }
        Text {
            visible: ed.windows.length === 0
            leftPadding: 2
            text: pane.excluded ? "No excluded windows for this recording." : "No Saved Windows for this recording."
            font.pointSize: looks.pt(11.5)
            color: looks.secondaryText
        }
        Repeater {
            model: ed.windows
            WorkspacePanelListCard {
                required property var modelData
                Layout.fillWidth: true
                isChosen: modelData.isChosen
                identifier: modelData.identifier
                deleteLabel: modelData.deleteLabel
                onChoose: ed.edit(modelData.id)
                onRemove: ed.deleteWindow(modelData.id)
                Text { text: modelData.title; font.pointSize: looks.pt(13); font.weight: Font.Medium; color: looks.primaryText; elide: Text.ElideRight; width: parent ? parent.width : 0; textFormat: Text.PlainText }
                Text { text: modelData.detail; font.pointSize: looks.pt(11.5); color: looks.secondaryText; wrapMode: Text.Wrap; maximumLineCount: 2; width: parent ? parent.width : 0 }
                Text { visible: modelData.note !== ""; text: modelData.note; font.pointSize: looks.pt(11.5); color: looks.secondaryText; wrapMode: Text.Wrap; maximumLineCount: 2; width: parent ? parent.width : 0; textFormat: Text.PlainText }
                Row {
                    visible: modelData.problem !== ""
                    spacing: 4
                    WorkspaceSymbol { name: "exclamationmark.triangle"; size: 11.5; color: "#E67E00" }
                    Text { text: modelData.problem; font.pointSize: looks.pt(11.5); color: "#E67E00" }
                }
            }
        }
        WorkspacePanelNote {
            Layout.fillWidth: true
            Layout.topMargin: pane.excluded ? 0 : 4
            visible: !pane.excluded
            text: "Labels are human-readable only. Export paths and canonical IDs use the anonymised recording ID and stable window UUID."
        }
    }

    ColumnLayout {
        id: formColumn
        x: 0
        y: pane.sideBySide ? 0 : listColumn.implicitHeight + 16
        width: pane.sideBySide ? pane.width - 280 - 16 : pane.width
        spacing: 14
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 7
            WorkspacePanelHeading { Layout.fillWidth: true; text: ed.heading }
            WorkspacePanelField {
                Layout.fillWidth: true
                placeholder: pane.excluded ? "Title" : "Label"
                identifier: pane.excluded ? "ExcludedWindowTitleField" : "SavedWindowLabelField"
                text: ed.label
                onEdited: (t) => ed.label = t
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: pane.excluded
            spacing: 7
            WorkspacePanelHeading { Layout.fillWidth: true; text: "Note"; trailing: "Optional" }
            WorkspacePanelField {
                Layout.fillWidth: true
                placeholder: "Note"
                minimumLines: 2
                maximumLines: 4
                identifier: "ExcludedWindowNoteField"
                text: ed.note
                onEdited: (t) => ed.note = t
            }
        }
        WorkspacePanelSection {
            Layout.fillWidth: true
            title: "Time"
            WorkspacePanelRow {
                width: parent ? parent.width : 0
                label: "Start"
                WorkspacePanelNumberField {
                    title: "Start"; unit: "s"; minimumFractionDigits: 2; maximumFractionDigits: 2
                    identifier: pane.excluded ? "ExcludedWindowStartField" : "SavedWindowStartField"
                    value: ed.start
                    onEdited: (v) => ed.start = v
                }
            }
            WorkspacePanelRow {
                width: parent ? parent.width : 0
                label: pane.excluded ? "Duration" : "End"
                WorkspacePanelNumberField {
                    title: pane.excluded ? "Duration" : "End"; unit: "s"; minimumFractionDigits: 2; maximumFractionDigits: 2
                    identifier: pane.excluded ? "ExcludedWindowDurationField" : "SavedWindowEndField"
                    value: pane.excluded ? ed.duration : ed.end
                    onEdited: (v) => { if (pane.excluded) ed.duration = v; else ed.end = v }
                }
            }
            WorkspacePanelRow {
                width: parent ? parent.width : 0
                label: pane.excluded ? "End" : "Duration"
                isLast: true
                WorkspacePanelValue { text: pane.excluded ? ed.endText : ed.durationText }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: !pane.excluded
            spacing: 7
            RowLayout {
                spacing: 8
                WorkspacePanelHeading { text: "Channels" }
                WorkspaceButton { text: "All"; isQuiet: true; Accessible.name: "Select all channels"; onClicked: ed.selectAllChannels() }
                WorkspaceButton { text: "None"; isQuiet: true; Accessible.name: "Select no channels"; onClicked: ed.selectNoChannels() }
                Text { text: ed.channelCountText; font.pointSize: looks.pt(11); font.weight: Font.DemiBold; color: looks.tertiaryText }
            }
            WorkspaceChannelGrid {
                id: chips
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                mostInARow: 5
                rowHeight: 30
                minimumCellWidth: WorkspaceKitMetrics.channelGridColumnWidth(ed.channels.map(c => c.label), [])
                model: ed.channels
                delegate: Item {
                    id: cell
                    required property var modelData
                    width: chips.cellContentWidth
                    height: chips.rowHeight
                    WorkspaceChannelChip {
                        anchors.fill: parent
                        label: cell.modelData.label
                        isOn: cell.modelData.on
                        onToggle: pane.editor.toggleChannel(cell.modelData.index)
                    }
                }
            }
        }
        Row {
            visible: ed.validationMessage !== ""
            spacing: 5
            WorkspaceSymbol { name: "exclamationmark.triangle"; size: 11.5; color: "#E67E00" }
            Text { width: formColumn.width - 20; text: ed.validationMessage; wrapMode: Text.Wrap; font.pointSize: looks.pt(11.5); color: "#E67E00"; textFormat: Text.PlainText }
        }
        RowLayout {
            // In a side panel the panel's footer holds these.
            visible: !pane.isPanel
            Layout.fillWidth: true
            spacing: 8
            WorkspaceButton { visible: ed.editing; text: "New Window"; onClicked: ed.startNewWindow() }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            WorkspaceButton {
                objectName: pane.excluded ? "AddExcludedWindowButton" : "SaveResearchWindowButton"
                text: ed.saveTitle
                isProminent: true
                enabled: ed.canSave
                onClicked: ed.save()
            }
        }
        WorkspacePanelNote {
            Layout.fillWidth: true
            visible: pane.excluded
            text: "Excluded windows are research inspection markers you set: by hand, or from the bad stretches the ICA step of Preprocess Signal found, when you add them. Nothing is excluded unless you choose it, and they do not provide clinical interpretation."
        }
    }
}
