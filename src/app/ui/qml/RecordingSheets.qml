import QtQuick
import Nevoscan.Kit

// The two sheets the model asks for: the naming panel while a staged import waits for its name,
// and the CSV panel while a CSV file waits for its conversion settings. Neither closes by a
// click outside or a swipe; their own buttons close them. Each draft and each CSV session gets
// a fresh panel. A compact window shows the Home tab's own sheets instead.
Item {
    id: sheets
    property var window
    property bool dark: false
    property color accentColor: "#007aff"
    // The welcome covers the window: the sheets wait until it is gone.
    property bool blocked: false

    KitSheet {
        id: namingSheet
        objectName: "NameRecordingSheet"
        sheetSize: "large"
        visible: appModel.hasPendingDraft && !sheets.blocked && rootModel.usesWorkspaceLayout
        // Closing every panel does not end the import: the sheet stays while the draft waits.
        onClosed: visible = Qt.binding(() => appModel.hasPendingDraft && !sheets.blocked && rootModel.usesWorkspaceLayout)
        Loader {
            anchors.fill: parent
            active: namingSheet.visible
            // Keyed by the draft: another draft is another panel.
            readonly property string key: appModel.pendingDraftId
            onKeyChanged: if (active) { active = false; active = Qt.binding(() => namingSheet.visible) }
            // The panel by its address: a launch compiles none of the intake panels.
            KitEnvironment.usesWorkspacePanels: true
            function load() {
                if (active) setSource("qrc:/qt-project.org/imports/Nevoscan/Library/intake/NameRecordingPanel.qml",
                                      { workspace: rootModel.workspaceModel })
                else source = ""
            }
            onActiveChanged: load()
            Component.onCompleted: load()
        }
    }

    KitSheet {
        id: csvSheet
        objectName: "CSVImportSheet"
        sheetSize: "large"
        visible: appModel.hasPendingCSVImport && !sheets.blocked && rootModel.usesWorkspaceLayout
        onClosed: visible = Qt.binding(() => appModel.hasPendingCSVImport && !sheets.blocked && rootModel.usesWorkspaceLayout)
        Loader {
            anchors.fill: parent
            active: csvSheet.visible
            readonly property string key: appModel.pendingCSVImportId
            onKeyChanged: if (active) { active = false; active = Qt.binding(() => csvSheet.visible) }
            // The panel by its address: a launch compiles none of the intake panels.
            KitEnvironment.usesWorkspacePanels: true
            function load() {
                if (active) setSource("qrc:/qt-project.org/imports/Nevoscan/Library/intake/CSVImportPanel.qml",
                                      { workspace: rootModel.workspaceModel })
                else source = ""
            }
            onActiveChanged: load()
            Component.onCompleted: load()
        }
    }
}
