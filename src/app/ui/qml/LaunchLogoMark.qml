import QtQuick

// The logo mark in a `side` × `side` square: the mark's drawing fitted, aspect kept, into a box as
// wide as the square and side × 0.8537277… high, centred. Hidden from accessibility.
Item {
    id: mark
    objectName: "LaunchLogoMark"
    property real side: 100
    readonly property real boxHeight: side * 0.8537277479892761

    width: side
    height: side
    Accessible.ignored: true

    Image {
        objectName: "LaunchLogoMarkImage"
        anchors.centerIn: parent
        width: mark.side
        height: mark.boxHeight
        source: "images/LogoMark.svg"
        // Qt 6.4's qmllint refuses Qt.size() for a QSize property (the engine converts it).
        // qmllint disable type
        sourceSize: Qt.size(Math.ceil(mark.side * 2), Math.ceil(mark.boxHeight * 2))
        // qmllint enable type
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
