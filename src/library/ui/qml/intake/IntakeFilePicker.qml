import QtQuick
import QtQuick.Dialogs

// A window's file picker for the import, which its file intake makes the first time it is asked
// for.
FileDialog {
    id: picker
    property var workspace: null
    property var controller: null

    objectName: "WorkspaceImporter"
    title: "Import"
    fileMode: FileDialog.OpenFiles
    nameFilters: picker.controller ? picker.controller.nameFilters : []
    onAccepted: {
        if (picker.workspace) picker.workspace.isImporterPresented = false
        if (picker.controller) picker.controller.importPicked(selectedFiles)
    }
    onRejected: if (picker.workspace) picker.workspace.isImporterPresented = false
}
