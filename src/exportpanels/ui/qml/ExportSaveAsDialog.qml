import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Nevoscan.Kit
import Nevoscan.ExportPanels

// "Save As…" of a saved export, the same in every export panel: `offer(url)` opens the file
// dialog in the user's documents folder (the home folder without one) under the saved item's name;
// the name may be edited, to a plain name or a full path; the chosen place gets a copy
// (the saved item stays where it is). An item already there is replaced only after the user says
// so in the alert that asks; a copy that cannot be written says why in the same alert.
Item {
    id: saveAs
    property url source
    // The chosen place; `saved(target)` once the copy is there.
    property url target
    signal saved(url target)

    readonly property alias picker: picker
    readonly property alias alert: alert
    // The file dialog or the alert is up (the panel's Return is theirs then).
    readonly property bool isShown: picker.visible || alert.visible

    function offer(url) {
        source = url
        picker.currentFolder = copier.proposedFolder()
        picker.selectedFile = copier.proposedFile(url)
        picker.open()
    }
    // The copy to `place`: asks first when something is there.
    function saveTo(place) {
        target = place
        finish(copier.copy(source, place, false))
    }
    function finish(outcome) {
        if (outcome === "saved") {
            alert.close()
            saved(target)
        } else {
            alert.asksToReplace = outcome === "needsConfirmation"
            alert.open()
        }
    }

    ExportSaveAs { id: copier }

    FileDialog {
        id: picker
        objectName: "ExportSaveAsPicker"
        fileMode: FileDialog.SaveFile
        // The window the dialog was made in may be none yet (a popup's content, a page made before
        // it was pushed): it opens over the window its owner is in when asked.
        parentWindow: saveAs.Window.window
        // The replace question is the alert's, on every platform, asked once.
        // A name Qt 6.4's qmllint does not know (its QML types of Qt leave it out).
        // qmllint disable type
        options: FileDialog.DontConfirmOverwrite
        // qmllint enable type
        title: "Save As\u2026"
        acceptLabel: "Save"
        // A name typed into the dialog comes back joined to the folder shown, without a scheme.
        onAccepted: saveAs.saveTo(KitSavePlaces.chosen(selectedFile, currentFolder))
    }

    Dialog {
        id: alert
        objectName: "ExportSaveAsAlert"
        property bool asksToReplace: false
        readonly property string name: KitRules.exportFileName(saveAs.target)
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(380, parent ? parent.width - 40 : 380)
        closePolicy: Popup.CloseOnEscape
        contentItem: Text {
            objectName: "ExportSaveAsAlertText"
            text: alert.asksToReplace
                  ? "\u201C" + alert.name + "\u201D already exists. Do you want to replace it? Replacing it overwrites its current contents."
                  : "The copy could not be saved. " + copier.failure
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.workspaceText
        }
        background: Rectangle {
            radius: 12
            color: KitPalette.panelGround
            border.width: 1
            border.color: KitPalette.line
        }
        padding: 18
        footer: Item {
            implicitHeight: buttons.implicitHeight + 18
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.top: parent.top
                spacing: 8
                KitButton {
                    objectName: "ExportSaveAsCancel"
                    visible: alert.asksToReplace
                    text: "Cancel"
                    onClicked: alert.close()
                }
                KitButton {
                    objectName: "ExportSaveAsReplace"
                    visible: alert.asksToReplace
                    text: "Replace"
                    isProminent: true
                    onClicked: saveAs.finish(copier.copy(saveAs.source, saveAs.target, true))
                }
                KitButton {
                    objectName: "ExportSaveAsOK"
                    visible: !alert.asksToReplace
                    text: "OK"
                    isProminent: true
                    onClicked: alert.close()
                }
            }
        }
    }
}
