import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A card in a column: rounded 10, card ground, inside line, the content within `padding`
// (`topPadding` ... `rightPadding`), inset by the column margin and followed by `gapBelow`.
Item {
    id: columnCard
    property real topPadding: 0
    property real leftPadding: 0
    property real bottomPadding: 0
    property real rightPadding: 0
    property real gapBelow: 10
    readonly property real margin: KitEnvironment.workspaceColumnMargin
    default property alias content: stack.data

    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    implicitHeight: stack.implicitHeight + topPadding + bottomPadding + gapBelow
    implicitWidth: stack.implicitWidth + leftPadding + rightPadding + 2 * margin

    Rectangle {
        objectName: "WorkspaceColumnCardFrame"
        x: columnCard.margin
        width: columnCard.width - 2 * columnCard.margin
        height: columnCard.height - columnCard.gapBelow
        radius: 10
        color: KitPalette.cardGround
        clip: true
        Column {
            id: stack
            x: columnCard.leftPadding
            y: columnCard.topPadding
            width: parent.width - columnCard.leftPadding - columnCard.rightPadding
            spacing: 0
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: 1
            border.color: KitPalette.line
        }
    }
}
