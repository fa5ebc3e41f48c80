import QtQuick
import QtQuick.Dialogs
import Nevoscan.Kit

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
    // Opens in the documents folder (home without one), not the working directory; later
    // opens keep the folder last shown.
    Component.onCompleted: currentFolder = KitSavePlaces.proposedFolder()
}
