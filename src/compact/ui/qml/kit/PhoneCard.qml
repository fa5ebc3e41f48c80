import QtQuick
import Nevoscan.Compact

// The rounded card that groups rows on a compact page: its content in one column without
// spacing on the card ground, corners of 20 points, the card shadow, and 16 points of side margin
// when `keepsSideMargins` is set. Everything inside reads CompactEnvironment.phoneOnCard as true.
// `cornerGround` is the colour around the card (the page ground; the sheet ground in a sheet):
// content that paints the card's whole width is hidden past its round corners.
Item {
    id: card
    property bool keepsSideMargins: true
    property color cornerGround: PhonePalette.pageGround
    default property alias content: column.data
    readonly property real sideMargin: keepsSideMargins ? 16 : 0

    width: parent ? parent.width : implicitWidth
    implicitWidth: column.implicitWidth + 2 * sideMargin
    implicitHeight: column.implicitHeight

    Rectangle {
        id: ground
        x: card.sideMargin
        width: card.width - 2 * card.sideMargin
        height: card.height
        radius: 20
        color: PhonePalette.cardGround
        PhoneCardShadow { cornerRadius: 20 }
    }
    Item {
        x: ground.x
        width: ground.width
        height: ground.height
        clip: true
        Column {
            id: column
            width: parent.width
            spacing: 0
            CompactEnvironment.phoneOnCard: true
        }
        PhoneCornerMask {
            radius: 20
            color: card.cornerGround
        }
    }
}
