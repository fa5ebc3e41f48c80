import QtQuick
import QtQuick.Dialogs
import Nevoscan.Kit

// "Save As…" of an export: the user picks where a copy of the stored file goes; the page copies
// it and says so in its status line.
FileDialog {
    id: dialog
    property var page
    property url source
    fileMode: FileDialog.SaveFile
    title: "Save As\u2026"
    currentFile: source
    // A name typed into the dialog comes back joined to the folder shown, without a scheme.
    onAccepted: if (page) page.saveArtifactCopy(dialog.source, KitSavePlaces.chosen(dialog.selectedFile, dialog.currentFolder))
}
