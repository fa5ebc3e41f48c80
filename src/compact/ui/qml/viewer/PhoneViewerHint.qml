pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The hint while the viewer waits for an annotation's place, with List and Done.
Item {
    id: hint
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal list()
    signal done()

    objectName: "ViewerAnnotateHint"
    height: 36
    width: Math.min(parent ? parent.width - 24 : 360, 8 + 20 + 8 + sentence.implicitWidth + 8 + listButton.width + 8 + doneButton.width + 5)
    PhoneViewerChipGround { anchors.fill: parent; shadowOffset: 8 }
    Rectangle {
        id: badge
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 10
        color: hint.CompactEnvironment.accentColor
        PhoneIcon {
            anchors.centerIn: parent
            name: "plus"
            size: 12
            weight: "bold"
            color: hint.CompactEnvironment.onAccentColor
        }
    }
    Text {
        id: sentence
        anchors.left: badge.right
        anchors.leftMargin: 8
        anchors.right: listButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: "Tap the traces where an annotation goes. Drag sideways for one that lasts."
        font: PhoneMetrics.fontOf(13, "semibold")
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: font.pointSize * 10 / 13
        color: hint.colours.labelGrey
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    PhoneViewerCapsuleButton {
        id: listButton
        objectName: "ViewerAnnotateList"
        identifier: "ViewerAnnotateList"
        anchors.right: doneButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: "List"
        ground: hint.colours.capsuleGrey
        ink: hint.colours.ink
        onClicked: hint.list()
    }
    PhoneViewerCapsuleButton {
        id: doneButton
        objectName: "ViewerAnnotateDone"
        identifier: "ViewerAnnotateDone"
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        text: "Done"
        ground: hint.CompactEnvironment.accentColor
        ink: hint.CompactEnvironment.onAccentColor
        onClicked: hint.done()
    }
}
