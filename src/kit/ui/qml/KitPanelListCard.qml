import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// A selectable card of a saved-items list with a delete button: the whole card chooses, the
// trash button deletes. Chosen: the accent at 11 % with a 50 % accent outline.
Item {
    id: card
    property bool isChosen: false
    property string identifier
    property string deleteLabel: "Delete"
    default property alias content: contentColumn.data

    signal choose()
    signal remove()

    implicitWidth: 240
    implicitHeight: Math.max(28, contentColumn.implicitHeight) + 14

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: card.isChosen ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.11)
                             : KitPalette.workspaceSurfaceFill
        border.width: 1
        border.color: card.isChosen ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.5)
                                    : KitPalette.workspaceControlLine
    }

    T.AbstractButton {
        id: chooseButton
        objectName: card.identifier
        Accessible.name: card.identifier
        x: 11
        y: 7
        width: parent.width - 11 - 4 - deleteButton.width - 5
        height: parent.height - 14
        onClicked: card.choose()
        contentItem: Item {}
        background: Item {}
        Column {
            id: contentColumn
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 2
        }
    }

    T.Button {
        id: deleteButton
        objectName: card.identifier + "-Delete"
        Accessible.name: card.deleteLabel
        hoverEnabled: true
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        padding: 0
        onClicked: card.remove()
        contentItem: Item {
            KitSymbol {
                anchors.centerIn: parent
                name: "trash"
                size: 15
                weight: 1.92
                color: KitPalette.workspaceSecondaryText
            }
        }
        background: Item { PointerHighlight { cornerRadius: 7 } }
        KitToolTip { text: card.deleteLabel; shown: deleteButton.hovered }
    }
}
