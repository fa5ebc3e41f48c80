import QtQuick
import QtQuick.Controls

// The software update window: the check's one sentence and its buttons, in the system's palette.
Window {
    id: window
    objectName: "FreshetUpdateWindow"
    title: "Software Update"
    width: 420
    height: 150
    minimumWidth: 360
    minimumHeight: 130
    color: palette.window

    Label {
        objectName: "FreshetUpdateMessage"
        x: 20
        y: 20
        width: window.width - 40
        text: updateWindow.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 14
        font.bold: true
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 8
        Button {
            objectName: "FreshetOpenDownloadPage"
            visible: updateWindow.showsDownload
            text: "Open Download Page"
            onClicked: updateWindow.openDownloadPage()
        }
        Button {
            objectName: "FreshetUpdateClose"
            text: updateWindow.showsDownload ? "Not Now" : "OK"
            onClicked: updateWindow.close()
        }
    }
}
