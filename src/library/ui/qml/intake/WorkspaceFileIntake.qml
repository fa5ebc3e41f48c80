import QtQuick
import Nevoscan.Library

// A window's file intake, laid over its whole shell: the drop target with its highlight and the
// file picker. Drops of the application's own drags (a recording row, a tab) are refused.
Item {
    id: intake
    property var workspace: null
    // Made by the window model for this intake.
    readonly property IntakeController controller: workspace ? workspace.makeIntake(intake) : null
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

    // The file picker, made the first time it is asked for (by its address, so a launch does not
    // load the dialogs module).
    Loader { id: importer }
    // Opens the picker unless it is open already.
    function openImporter() {
        if (!importer.item)
            importer.setSource("qrc:/qt-project.org/imports/Nevoscan/Library/intake/IntakeFilePicker.qml",
                               { workspace: intake.workspace, controller: intake.controller })
        // Not named by its type, which would load the dialogs module with this file.
        const picker = importer.item
        // qmllint disable type
        if (picker && !picker.visible) picker.open()
        // qmllint enable type
    }
    Connections {
        target: intake.workspace
        ignoreUnknownSignals: true
        function onIsImporterPresentedChanged() {
            if (intake.workspace.isImporterPresented) intake.openImporter()
        }
    }

    // The window whose shell came on screen last shows the picker for the Import command.
    Component.onCompleted: controller.registerImportHandler()
    onVisibleChanged: if (visible) controller.registerImportHandler()
}
