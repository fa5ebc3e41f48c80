import QtQuick
import QtQuick.Dialogs
import Nevoscan.Kit

// "Save As…" of an export of a page (an analysis module page, the Prepare Signal page's report):
// `offer(url)` opens the file dialog in the user's documents folder (the home folder without one)
// under the stored file's own name, as the export panels' does; the name may be edited, to a plain
// name, a relative path or a full path; `page.saveArtifactCopy` copies the stored file there (the
// stored one stays where it is).
Item {
    id: saveAs
    // What copies: an object with `saveArtifactCopy(source, target)`.
    property var page
    property url source
    readonly property alias picker: picker

    function offer(url) {
        source = url
        picker.currentFolder = KitSavePlaces.proposedFolder()
        picker.selectedFile = KitSavePlaces.proposedFile(url)
        picker.open()
    }

    FileDialog {
        id: picker
        objectName: "AnalysisSaveAsPicker"
        fileMode: FileDialog.SaveFile
        // The window the page was made in may be none yet (a page made before it was pushed): the
        // dialog opens over the window its owner is in when asked.
        parentWindow: saveAs.Window.window
        title: "Save As\u2026"
        acceptLabel: "Save"
        // A name typed into the dialog comes back joined to the folder shown, without a scheme.
        onAccepted: if (saveAs.page) saveAs.page.saveArtifactCopy(
                        saveAs.source, KitSavePlaces.chosen(selectedFile, currentFolder))
    }
}
