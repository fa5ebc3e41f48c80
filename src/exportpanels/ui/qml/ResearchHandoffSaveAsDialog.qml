import QtQuick
import QtQuick.Dialogs

// "Save As…" of a saved handoff folder: the user picks the folder a copy goes into; an existing
// folder of the same name is never replaced.
FolderDialog {
    id: dialog
    property var model
    property url source
    signal refused()
    title: "Save As\u2026"
    onAccepted: if (model && !model.saveArtifactCopy(dialog.source, dialog.selectedFolder)) dialog.refused()
}
