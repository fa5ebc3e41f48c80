import QtQuick
import QtQuick.Controls

// The settings host: the wide settings page, given the version text and its first-page token,
// as one accessibility container. Until the page is built in, a page that names it holds its place.
Item {
    id: settingsView
    objectName: "WorkspaceSettingsPage"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Settings"

    property bool usesWorkspaceLayout: true
    property int firstPageToken: 0

    readonly property url pageUrl: "qrc:/app/ui/qml/settings/WorkspaceSettingsPage.qml"
    readonly property bool hasPage: rootModel.hasResource(pageUrl)

    Loader {
        id: page
        anchors.fill: parent
        active: settingsView.hasPage
        source: settingsView.hasPage ? settingsView.pageUrl : ""
        onLoaded: {
            if (item.hasOwnProperty("versionTitle")) item.versionTitle = rootModel.appVersionTitle
            if (item.hasOwnProperty("firstPageToken")) item.firstPageToken = Qt.binding(() => settingsView.firstPageToken)
        }
    }

    Column {
        visible: !settingsView.hasPage
        anchors.centerIn: parent
        spacing: 6
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Settings"
            font.pixelSize: 22
            font.bold: true
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: rootModel.appVersionTitle
            textFormat: Text.PlainText
            color: palette.placeholderText
        }
    }
}
