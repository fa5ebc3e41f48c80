import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's card: its content in one column without spacing, on the card ground with corners
// of 20 points and the card shadow, 16 points in from the picture's sides. Content reads
// CompactEnvironment.phoneOnCard as true. `mark` names the card's own rectangle as a mark's element.
Item {
    id: card
    property string mark: ""
    default property alias content: column.data

    width: parent ? parent.width : 402
    implicitHeight: column.implicitHeight
    height: implicitHeight

    Rectangle {
        id: ground
        x: 16
        width: card.width - 32
        height: card.height
        radius: 20
        color: PhonePalette.cardGround
        UserGuideMark.mark: card.mark
        PhoneCardShadow { cornerRadius: 20 }
    }
    Column {
        id: column
        x: 16
        width: card.width - 32
        spacing: 0
        CompactEnvironment.phoneOnCard: true
    }
}
