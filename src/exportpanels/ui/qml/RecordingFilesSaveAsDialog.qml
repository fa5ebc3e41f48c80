import QtQuick
import QtQuick.Dialogs

// "Save As…" of a saved file: the user picks where a copy of the stored file goes.
FileDialog {
    id: dialog
    property var model
    property url source
    fileMode: FileDialog.SaveFile
    title: "Save As\u2026"
    currentFile: source
    onAccepted: if (model) model.saveArtifactCopy(dialog.source, dialog.selectedFile)
}
