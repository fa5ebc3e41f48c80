import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's section heading: the title (14 semibold) and an optional detail (14 medium, grey)
// 6 points after it, 22 points in at the sides, 16 above and 8 below. `mark` names the two texts
// (without the margins) as a mark's element.
Item {
    id: heading
    property string title
    property string detail: ""
    property string mark: ""

    width: parent ? parent.width : 402
    implicitHeight: texts.height + 24
    height: implicitHeight

    Row {
        id: texts
        x: 22
        y: 16
        spacing: 6
        UserGuideMark.mark: heading.mark
        Text {
            text: heading.title
            font: PhoneMetrics.fontOf(14, "semibold")
            color: PhonePalette.primaryText
            textFormat: Text.PlainText
        }
        Text {
            visible: heading.detail.length > 0
            text: heading.detail
            font: PhoneMetrics.fontOf(14, "medium")
            color: PhonePalette.mutedText
            textFormat: Text.PlainText
        }
    }
}
