import QtQuick
import QtQuick.Dialogs
import Nevoscan.Kit 1.0
import Nevoscan.Library 1.0

// A window's file intake, laid over its whole shell: the drop target with its highlight and the
// file picker. Drops of the application's own drags (a recording row, a tab) are refused.
Item {
    id: intake
    property var workspace: null
    // Made by the window model for this intake.
    readonly property IntakeController controller: workspace ? workspace.makeIntake(intake) : null
    readonly property alias importer: importer
    // Files were dropped here (whether or not they could be read).
    signal filesDropped()

    objectName: "WorkspaceFileIntake"

    IntakeDropHighlight {
        anchors.fill: parent
        visible: intake.workspace ? intake.workspace.isFileDropTargeted : false
    }

    DropArea {
        id: drop
        objectName: "WorkspaceDropArea"
        anchors.fill: parent
        onEntered: (drag) => {
            const ok = controller.acceptsDrag(drag.formats)
            drag.accepted = ok
            if (ok && intake.workspace) intake.workspace.isFileDropTargeted = true
        }
        onExited: if (intake.workspace) intake.workspace.isFileDropTargeted = false
        onDropped: (event) => {
            if (intake.workspace) intake.workspace.isFileDropTargeted = false
            if (!controller.acceptsDrag(event.formats)) return
            intake.filesDropped()
            const format = controller.dataFormat(event.formats, event.hasUrls)
            const data = format !== "" ? event.getDataAsArrayBuffer(format) : new ArrayBuffer(0)
            if (controller.takeDrop(event.urls, format, data)) event.acceptProposedAction()
        }
    }

    FileDialog {
        id: importer
        objectName: "WorkspaceImporter"
        title: "Import"
        fileMode: FileDialog.OpenFiles
        nameFilters: controller.nameFilters
        onAccepted: {
            if (intake.workspace) intake.workspace.isImporterPresented = false
            controller.importPicked(selectedFiles)
        }
        onRejected: if (intake.workspace) intake.workspace.isImporterPresented = false
    }
    Connections {
        target: intake.workspace
        ignoreUnknownSignals: true
        function onIsImporterPresentedChanged() {
            if (intake.workspace.isImporterPresented && !importer.visible) importer.open()
        }
    }

    // The window whose shell came on screen last shows the picker for the Import command.
    Component.onCompleted: controller.registerImportHandler()
    onVisibleChanged: if (visible) controller.registerImportHandler()
}
