import QtQuick
import Nevoscan.Kit

// The green "NEW" capsule beside a title, the same in light and dark.
Rectangle {
    id: tag
    property real textSize: 13
    objectName: "NewTag"
    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 4
    radius: 4
    // Its baseline lies half a cap height below its centre, so a baseline-aligned row centres it on
    // the capitals of the title beside it.
    baselineOffset: height / 2 + KitRules.capHeight(textSize) / 2
    color: Qt.rgba(0.122, 0.616, 0.341, 1)
    Accessible.role: Accessible.StaticText
    Accessible.name: "New in this version"
    Text {
        id: label
        anchors.centerIn: parent
        text: "NEW"
        font.pointSize: KitMetrics.pointSize(9.5)
        font.bold: true
        font.letterSpacing: 0.5
        color: "white"
    }
}
