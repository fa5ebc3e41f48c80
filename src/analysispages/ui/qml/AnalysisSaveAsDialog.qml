import QtQuick
import QtQuick.Dialogs

// "Save As…" of an export: the user picks where a copy of the stored file goes; the page copies
// it and says so in its status line.
FileDialog {
    id: dialog
    property var page
    property url source
    fileMode: FileDialog.SaveFile
    title: "Save As\u2026"
    currentFile: source
    onAccepted: if (page) page.saveArtifactCopy(dialog.source, dialog.selectedFile)
}
