import QtQuick
import Nevoscan.Compact

// A tile of the Workspace home: the count large, and under it the accent icon and the title, on a
// rounded card under two soft shadows; one accessible button named by its title with the count as
// its value. A title too long for the tile even at 85 % of its size wraps onto a second line at
// its full size.
Item {
    id: tile
    property string count: "0"
    property string icon
    property string title
    property string identifier: ""
    signal clicked()

    objectName: identifier
    implicitHeight: content.implicitHeight + 25
    opacity: area.down ? 0.75 : 1
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: count

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: PhonePalette.cardGround
        PhoneCardShadow { cornerRadius: 18 }
    }
    Column {
        id: content
        x: 14
        y: 13
        width: parent.width - 28
        spacing: 2
        Text {
            objectName: tile.identifier + "-Count"
            width: parent.width
            height: 36.33
            verticalAlignment: Text.AlignVCenter
            text: tile.count
            color: PhonePalette.primaryText
            font: PhoneMetrics.fontOf(28, "heavy")
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
        Row {
            width: parent.width
            height: Math.max(17, titleText.height)
            spacing: 5
            PhoneIcon {
                y: (17 - height) / 2
                name: tile.icon
                size: 14
                color: tile.CompactEnvironment.accentColor
            }
            Text {
                id: titleText
                objectName: tile.identifier + "-Title"
                // Shrunk to 85 % it still needs more than the room: two lines at full size.
                readonly property bool wraps: measure.advanceWidth * 0.85 > width
                width: parent.width - 19
                height: wraps ? implicitHeight : 17
                verticalAlignment: Text.AlignVCenter
                text: tile.title
                color: PhonePalette.isDark ? "#A1A6B0" : "#6B717D"
                font: PhoneMetrics.fontOf(13)
                // The font is sized in points, so the least size is a point size: 85 % of the title's.
                fontSizeMode: wraps ? Text.FixedSize : Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.85
                wrapMode: wraps ? Text.Wrap : Text.NoWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                Accessible.ignored: true
                TextMetrics {
                    id: measure
                    font: titleText.font
                    text: titleText.text
                }
            }
        }
    }
    PhoneButtonArea {
        id: area
        widens: false
        accessibleName: tile.title
        onActivated: tile.clicked()
    }
}
