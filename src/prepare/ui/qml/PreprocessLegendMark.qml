import QtQuick
import Nevoscan.Kit

// One legend entry of the page's before/after figures: a 14 x 2.5 point line with corners of 1.5
// in the series' colour, then its name at 11 points; read as one element.
Row {
    id: mark
    property color color
    property string title
    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Rectangle {
        objectName: "PreprocessLegendLine"
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 2.5
        radius: 1.5
        color: mark.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: mark.title
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11)
        color: KitPalette.workspaceSecondaryText
    }
}
