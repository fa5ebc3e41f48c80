import QtQuick
import Nevoscan.Kit

// A step's 20-point round badge: a green tick when done, the number on gold when current, else
// the number in secondary text on a faint disc.
Rectangle {
    id: badge
    property int number: 1
    property bool current: false
    property bool done: false

    width: 20
    height: 20
    radius: 10
    Accessible.ignored: true
    color: done ? KitPalette.withOpacity(KitPalette.workspaceGreenText, 0.18)
         : KitPalette.withOpacity(KitPalette.workspaceText, 0.08)
    Rectangle {
        visible: badge.current && !badge.done
        anchors.fill: parent
        radius: parent.radius
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0.98, 0.92, 0.72, 1) }
            GradientStop { position: 0.45; color: Qt.rgba(0.92, 0.78, 0.40, 1) }
            GradientStop { position: 1.0; color: Qt.rgba(0.73, 0.52, 0.09, 1) }
        }
    }
    KitSymbol {
        visible: badge.done
        anchors.centerIn: parent
        name: "checkmark"
        size: 10
        bold: true
        color: KitPalette.workspaceGreenText
    }
    Text {
        visible: !badge.done
        anchors.centerIn: parent
        text: badge.number
        font.pointSize: KitMetrics.pointSize(11)
        font.bold: true
        color: badge.current ? Qt.rgba(0.20, 0.14, 0.03, 1) : KitPalette.platformSecondary
    }
}
