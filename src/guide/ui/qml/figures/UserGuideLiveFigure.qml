import QtQuick
import Nevoscan.Kit
import Nevoscan.Guide

// A guide section's live figure: the kind's picture on a card laid out at the kind's design
// width, scaled down from its top-left corner to the width it is given (never up), with the
// numbered badges of the kind's marks over it. `highlighted` is the number of the step the reader
// chose (undefined: none): its badge lights, the others dim. Nothing inside reacts to the
// pointer or takes keyboard focus; the figure is one accessible element named by its caption.
UserGuideFigureFrame {
    id: figure
    objectName: "UserGuideFigure-" + kind
    readonly property real contentHeight: cardItem.height
    implicitHeight: Math.max(figureScale * contentHeight, 1)
    height: implicitHeight
    card: cardItem
    pictureHost: content
    Accessible.role: Accessible.Graphic
    Accessible.name: caption

    Item {
        id: scaled
        width: figure.designWidth
        height: cardItem.height
        scale: figure.figureScale
        transformOrigin: Item.TopLeft

        Rectangle {
            id: cardItem
            objectName: "UserGuideFigureCard"
            width: figure.designWidth
            height: content.height + 32
            radius: 12
            color: KitPalette.workspaceGroupedBackground
            antialiasing: true
            Column {
                id: content
                objectName: "UserGuideFigureContent"
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
            }
        }
        Rectangle {
            objectName: "UserGuideFigureCardLine"
            anchors.fill: cardItem
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: KitPalette.workspaceControlLine
            antialiasing: true
        }
        Item {
            objectName: "UserGuideFigureMarks"
            anchors.fill: cardItem
            // One badge per drawn mark; a badge stays while only the lighting changes, so it
            // fades between lit, plain and dimmed.
            Repeater {
                model: figure.badges.length
                delegate: UserGuideFigureMark {
                    required property int index
                    badge: figure.badges[index] || ({})
                }
            }
        }
        UserGuideFigureShield {
            objectName: "UserGuideFigureShield"
            anchors.fill: cardItem
        }
    }
}
