import QtQuick
import Nevoscan.Kit

// A 1 x 20 pt workspaceControlLine bar with 3 pt on each side.
Item {
    implicitWidth: 7
    implicitHeight: 20
    Accessible.ignored: true
    Rectangle {
        x: 3
        width: 1
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        color: KitPalette.workspaceControlLine
    }
}
