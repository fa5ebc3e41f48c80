import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages as Analysis
import Nevoscan.Workspace

// The saved-window or excluded-window editor of one recording as a side panel: the form beside
// the recording's windows, "Done" and the save button, which Return also runs.
KitPanel {
    id: panel
    property WorkspaceWindowModel workspace
    property string recordingId
    property string kind: "saved"
    property real initialStart: 0
    property real initialDuration: 10
    property var initialChannelIndexes: []
    Analysis.AnalysisSectionStyle { id: looks }
    objectName: kind === "saved" ? "SavedWindowsPanel" : "ExcludedWindowsPanel"
    title: kind === "saved" ? "Saved Windows" : "Excluded Windows"
    subtitle: editor.editor.recordingName
    systemImage: kind === "saved" ? "selection.pin.in.out" : "nosign"
    closeIdentifier: kind === "saved" ? "SavedWindowsPanelClose" : "ExcludedWindowsPanelClose"

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: editor.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}
        WindowEditorPane {
            id: editor
            x: 16
            y: 16
            width: flick.width - 32
            focus: true
            workspace: panel.workspace
            recordingId: panel.recordingId
            kind: panel.kind
            isPanel: true
            initialStart: panel.initialStart
            initialDuration: panel.initialDuration
            initialChannelIndexes: panel.initialChannelIndexes
        }
    }
    footer: [
        KitButton {
            visible: editor.editor.editing
            text: "New Window"
            onClicked: editor.editor.startNewWindow()
        },
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        KitButton {
            objectName: panel.kind === "saved" ? "SavedWindowsPanelDone" : "ExcludedWindowsPanelDone"
            text: "Done"
            onClicked: panel.close()
        },
        KitButton {
            objectName: panel.kind === "saved" ? "SaveResearchWindowButton" : "AddExcludedWindowButton"
            text: editor.editor.saveTitle
            isProminent: true
            enabled: editor.editor.canSave
            onClicked: editor.editor.save()
        }
    ]
}
