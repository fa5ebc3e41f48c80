import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The result of an export under the button that started it: "Save As…" and "Show in Folder"
// for the written file or folder, its name (one line, cut in the middle) and an optional status
// sentence. Empty, and taking no space, when there is neither an artifact nor a status.
// `artifact`: {title, url}. "Save As…" emits `saveAsRequested(url)` for the export panels to copy;
// with `handlesShowInFolder`, "Show in Folder" emits `showInFolderRequested()` for the panel to
// reveal the verified saved copy, else it opens the file's folder. With `tellsPlace`, a line under
// the name says where the file is now: in the app's export storage, or, once the Save As dialog
// handed as `copier` (its `source`, `saved(target)`) copied this artifact, at that copy.
Column {
    id: result
    property var artifact: undefined
    property var status: undefined
    readonly property bool hasArtifact: artifact !== undefined && artifact !== null
    readonly property bool hasStatus: status !== undefined && status !== null
    property bool handlesShowInFolder: false
    property bool tellsPlace: false
    property var copier: null
    // The last Save As copy of an artifact: {from, to} (file URLs as text).
    property var copied: ({ from: "", to: "" })
    readonly property string copyPlace: hasArtifact && copied.from !== ""
                                        && copied.from === String(artifact.url) ? copied.to : ""
    // Why the last Show in Folder here opened nothing; cleared by another artifact.
    property string folderProblem: ""
    onArtifactChanged: folderProblem = ""
    signal saveAsRequested(url url)
    signal showInFolderRequested()

    visible: hasArtifact || hasStatus
    spacing: 6
    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true

    RowLayout {
        visible: result.hasArtifact
        spacing: 6
        width: result.width
        KitButton {
            objectName: "WorkspaceExportSaveAs"
            text: "Save As\u2026"
            isProminent: true
            Layout.minimumWidth: implicitWidth
            onClicked: result.saveAsRequested(result.artifact.url)
        }
        KitButton {
            id: showButton
            objectName: "WorkspaceExportShowInFolder"
            Layout.fillWidth: true
            Accessible.name: "Show in Folder"
            contentItem: KitWideButtonLabel {
                title: "Show in Folder"
                systemImage: "folder"
                color: showButton.foregroundColor
            }
            onClicked: {
                if (result.handlesShowInFolder) {
                    result.showInFolderRequested()
                    return
                }
                result.folderProblem = KitRules.showContainingFolder(result.artifact.url)
            }
        }
    }
    Text {
        objectName: "WorkspaceExportFileName"
        visible: result.hasArtifact
        x: 2
        width: result.width - 4
        text: visible ? KitRules.exportFileName(result.artifact.url) : ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideMiddle
        font.pointSize: KitMetrics.pointSize(11.5)
        color: KitPalette.platformSecondary
    }
    Text {
        objectName: "WorkspaceExportPlace"
        visible: result.tellsPlace && result.hasArtifact
        x: 2
        width: result.width - 4
        text: visible ? KitRules.exportPlace(result.copyPlace) : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(11.5)
        color: KitPalette.platformSecondary
    }
    Connections {
        target: result.copier
        ignoreUnknownSignals: true
        function onSaved(target) {
            result.copied = { from: String(result.copier.source), to: String(target) }
        }
    }
    Text {
        objectName: "WorkspaceExportStatus"
        visible: result.hasStatus || result.folderProblem.length > 0
        x: 2
        width: result.width - 4
        text: !visible ? "" : result.hasStatus && result.folderProblem.length > 0
              ? result.status + " " + result.folderProblem
              : result.hasStatus ? result.status : result.folderProblem
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(11.5)
        color: KitPalette.platformSecondary
    }
}
