import QtQuick
import QtQuick.Window

Window {
    id: root
    objectName: "MainWindow"
    title: "EEG Nevoscan"
    width: 1280
    height: 800
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    color: "#f5f5f7"

    Item {
        id: rootView
        objectName: "RootView"
        anchors.fill: parent
    }
}
