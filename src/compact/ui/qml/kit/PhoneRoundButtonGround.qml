import QtQuick
import Nevoscan.Compact

// The ground of a round button or round menu in its style, with its ring, edge and shadow.
Item {
    id: ground
    property string style: "plain"
    readonly property bool onCard: CompactEnvironment.phoneOnCard

    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: width / 2
        color: ground.style === "plain" ? PhonePalette.controlStroke : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: ground.style === "plain" ? (ground.onCard ? PhonePalette.controlGroundOnCard : PhonePalette.controlGround)
             : ground.style === "accent" ? ground.CompactEnvironment.accentColor : Qt.rgba(1, 1, 1, 0.14)
        border.width: ground.style === "glass" ? 0.5 : 0
        border.color: Qt.rgba(1, 1, 1, 0.25)
        PhoneShadow {
            cornerRadius: width / 2
            offsetY: 2
            radius: ground.style === "accent" ? 4 : 3
            readonly property color tone: ground.CompactEnvironment.accentFillTone
            color: ground.style === "plain" ? (PhonePalette.isDark ? Qt.rgba(0, 0, 0, 0.25) : Qt.rgba(17 / 255, 24 / 255, 39 / 255, 0.06))
                 : ground.style === "accent" ? Qt.rgba(tone.r, tone.g, tone.b, 0.28) : "transparent"
        }
    }
}
