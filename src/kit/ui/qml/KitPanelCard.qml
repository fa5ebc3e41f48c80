import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A card of the workspace: rounded 9, card ground, a 1-point line inside its edge, the content
// stacked top to bottom inside `padding` and clipped to the card.
Rectangle {
    id: card
    property real padding: 0
    default property alias content: stack.data

    implicitWidth: stack.implicitWidth + 2 * padding
    implicitHeight: stack.implicitHeight + 2 * padding
    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    radius: 9
    color: KitPalette.cardGround
    clip: true

    Column {
        id: stack
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 0
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.width: 1
        border.color: KitPalette.line
        z: 10
    }
}
