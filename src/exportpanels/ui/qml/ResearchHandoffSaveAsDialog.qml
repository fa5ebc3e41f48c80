import QtQuick
import QtQuick.Dialogs
import Nevoscan.Kit

// "Save As…" of a saved handoff folder: `offer(url)` opens the folder dialog in the user's documents
// folder (the home folder without one); the user picks the folder a copy goes into; an existing
// folder of the same name is never replaced. `saved(target)` gives the copy's place.
FolderDialog {
    id: dialog
    property var model
    property url source
    signal refused()
    signal saved(url target)
    title: "Save As\u2026"
    onAccepted: copyInto(selectedFolder)
    function offer(url) {
        source = url
        currentFolder = KitSavePlaces.proposedFolder()
        open()
    }
    // The copy of `source` into `folder`.
    function copyInto(folder) {
        if (!model) return
        if (!model.saveArtifactCopy(dialog.source, folder)) {
            dialog.refused()
            return
        }
        dialog.saved(String(folder).replace(/\/+$/, "") + "/" + KitRules.exportFileName(dialog.source))
    }
}
