import QtQuick
import Nevoscan.Kit

// The small upper-case heading of a group of rows, with its count when it has one.
Row {
    id: group
    property string title: ""
    property var count: undefined
    spacing: 8
    Accessible.role: Accessible.Heading
    Accessible.name: title
    Text {
        text: group.title.toUpperCase()
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11)
        font.weight: Font.DemiBold
        font.letterSpacing: 0.66
        color: KitPalette.workspaceTertiaryText
    }
    Text {
        visible: group.count !== undefined && group.count !== null
        text: visible ? String(group.count) : ""
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11)
        font.weight: Font.Medium
        color: KitPalette.workspaceTertiaryText
    }
}
