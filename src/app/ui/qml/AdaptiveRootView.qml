import QtQuick
import QtQuick.Controls

// The window's layout: the wide workspace shell while the window is at least 900 x 600 points,
// the compact tab view (Nevoscan.Compact's MainTabView) below that. Each layout is made afresh
// when it comes on screen; the models above the root keep their state. The shell's controls
// follow the palette, so an accent change reaches them in the next frame without rebuilding it.
// Until the shell exists, an empty page holds its place.
Item {
    id: adaptive
    objectName: "AdaptiveRootView"

    property bool dark: false
    property color accentColor: "#007aff"
    readonly property bool usesWorkspaceLayout: rootModel.usesWorkspaceLayout

    readonly property url shellUrl: "qrc:/workspace/ui/qml/shell/WorkspaceShell.qml"
    readonly property bool hasShell: rootModel.hasResource(shellUrl)

    Loader {
        id: shellLoader
        objectName: "WorkspaceShellLoader"
        anchors.fill: parent
        active: adaptive.hasShell && adaptive.usesWorkspaceLayout
        visible: active
        source: adaptive.hasShell ? adaptive.shellUrl : ""
    }

    Loader {
        id: compactLoader
        objectName: "MainTabLoader"
        anchors.fill: parent
        active: !adaptive.usesWorkspaceLayout
        visible: active
        // Made with its window's models in place, afresh each time the compact layout shows.
        function load() {
            if (active) setSource("qrc:/qt-project.org/imports/Nevoscan/Compact/MainTabView.qml",
                                  { compact: rootModel.compactModel, workspace: rootModel.workspaceModel })
            else source = ""
        }
        onActiveChanged: load()
        Component.onCompleted: load()
    }

    Rectangle {
        objectName: "EmptyWorkspacePage"
        anchors.fill: parent
        visible: adaptive.usesWorkspaceLayout && (!adaptive.hasShell || shellLoader.status === Loader.Error)
        color: adaptive.dark ? "#1e1e1e" : "#f5f5f7"

        Column {
            anchors.centerIn: parent
            spacing: 6
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "EEG Nevoscan"
                font.pixelSize: 22
                font.bold: true
                color: adaptive.dark ? "#f2f3f5" : "#1c1d21"
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: appModel.recordingCount === 1 ? "1 recording in the library"
                                                    : appModel.recordingCount + " recordings in the library"
                font.pixelSize: 14
                color: adaptive.dark ? "#a9adb8" : "#666b78"
            }
        }
    }
}
