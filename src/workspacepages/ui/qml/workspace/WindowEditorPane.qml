import QtQuick
import Nevoscan.WorkspacePages
import Nevoscan.Workspace

// The saved-window or excluded-window editor of one recording without page chrome: the form
// beside the recording's windows from 600 points on, the windows above the form below that;
// "New Window" while editing and the save button under the form. In a side panel (`isPanel`)
// Return saves while saving is allowed.
Item {
    id: pane
    property WorkspaceWindowModel workspace
    property string kind: "saved"
    property string recordingId
    property bool active: true
    property bool isPanel: false
    property real initialStart: 0
    property real initialDuration: 10
    property var initialChannelIndexes: []
    readonly property alias editor: ed
    readonly property bool excluded: kind === "excluded"
    readonly property bool sideBySide: width >= 600
    implicitHeight: active ? (sideBySide ? Math.max(formColumn.implicitHeight, listColumn.implicitHeight)
                                         : listColumn.implicitHeight + 16 + formColumn.implicitHeight) : 0

    WindowEditorModel {
        id: ed
        workspace: pane.active ? pane.workspace : null
        kind: pane.kind
        initialStart: pane.initialStart
        initialDuration: pane.initialDuration
        initialChannelIndexes: pane.initialChannelIndexes
        recordingId: pane.active ? pane.recordingId : ""
        isPanel: pane.isPanel
    }
    Keys.onReturnPressed: ed.returnPressed()

    WindowEditorList {
        id: listColumn
        x: pane.sideBySide ? pane.width - 280 : 0
        width: pane.sideBySide ? 280 : pane.width
        editor: ed
    }

    WindowEditorForm {
        id: formColumn
        x: 0
        y: pane.sideBySide ? 0 : listColumn.implicitHeight + 16
        width: pane.sideBySide ? pane.width - 280 - 16 : pane.width
        editor: ed
        isPanel: pane.isPanel
    }
}
