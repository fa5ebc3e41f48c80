pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// One line of a compact activity timeline: the time column, a dot in the entry's colour on the
// vertical connector (which stops inside the first and the last dot of a card), the title and
// the detail, both wrapping where one line would cut them. Read as one element, "title, detail",
// with the time as its value.
Item {
    id: line
    property string title
    property string detail
    property string timeText
    property color tint: "#7A8190"
    property bool isFirst: false
    property bool isLast: false

    implicitHeight: Math.max(textColumn.height, 20) + 14
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ", " + detail
    Accessible.description: timeText

    // The connector, 66 points in, through the dot's centre.
    Rectangle {
        visible: !(line.isFirst && line.isLast)
        x: 66
        width: 1
        y: line.isFirst ? 14 : 0
        height: (line.isLast ? 14 : line.height) - y
        color: PhonePalette.timelineLineTone
    }
    Text {
        x: 16
        y: 9
        width: 46
        text: line.timeText
        color: PhonePalette.tertiaryText
        font: PhoneMetrics.font("timelineLineRegular12_5")
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
    Rectangle {
        x: 66.5 - 6.5  // centred on the connector
        y: 7 + 5 - 2
        width: 13
        height: 13
        radius: 6.5
        color: PhonePalette.timelineLineTone2
        Rectangle {
            anchors.centerIn: parent
            width: 9
            height: 9
            radius: 4.5
            color: line.tint
        }
    }
    Column {
        id: textColumn
        x: 16 + 46 + 18
        y: 7
        width: line.width - x - 16
        spacing: 1
        // A title longer than the line (a long recording name in the least window) goes on over
        // the next lines instead of losing its end.
        Text {
            objectName: "PhoneTimelineTitle"
            width: parent.width
            height: Math.max(20, implicitHeight)
            verticalAlignment: Text.AlignVCenter
            text: line.title
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: 20
            color: PhonePalette.primaryText
            font: PhoneMetrics.font("rowName")
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width
            text: line.detail
            wrapMode: Text.Wrap
            color: PhonePalette.secondaryText
            font: PhoneMetrics.font("rowSubtitle")
            lineHeight: 16.9
            lineHeightMode: Text.FixedHeight
            textFormat: Text.PlainText
        }
    }
}
