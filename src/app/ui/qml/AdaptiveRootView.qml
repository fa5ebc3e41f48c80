import QtQuick
import QtQuick.Controls

// The wide workspace: the workspace shell. Its controls follow the palette, so an accent change
// reaches them in the next frame without rebuilding it. Until the shell exists, an empty page
// holds its place.
Item {
    id: adaptive
    objectName: "AdaptiveRootView"

    property bool dark: false
    property color accentColor: "#007aff"

    readonly property url shellUrl: "qrc:/qt-project.org/imports/Nevoscan/Workspace/shell/WorkspaceShell.qml"
    readonly property bool hasShell: rootModel.hasResource(shellUrl)

    Loader {
        id: shellLoader
        objectName: "WorkspaceShellLoader"
        anchors.fill: parent
        active: adaptive.hasShell
        source: adaptive.hasShell ? adaptive.shellUrl : ""
    }

    Rectangle {
        objectName: "EmptyWorkspacePage"
        anchors.fill: parent
        visible: !adaptive.hasShell || shellLoader.status === Loader.Error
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
