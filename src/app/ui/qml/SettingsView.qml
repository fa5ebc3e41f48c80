import QtQuick

// The settings host: the wide settings page, given its view-model, the version text and the
// first-page token, as one accessibility container.
Item {
    id: settingsView
    objectName: "WorkspaceSettingsPage"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Settings"

    property bool usesWorkspaceLayout: true
    property int firstPageToken: 0

    Loader {
        id: page
        anchors.fill: parent
        Component.onCompleted: setSource("qrc:/qt-project.org/imports/Nevoscan/Settings/WorkspaceSettingsPage.qml", {
            model: rootModel.settingsPage,
            versionTitle: rootModel.appVersionTitle,
            firstPageToken: settingsView.firstPageToken
        })
        onLoaded: item.firstPageToken = Qt.binding(() => settingsView.firstPageToken)
    }
}
