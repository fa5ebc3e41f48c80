import QtQuick
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The face of the link to a result's provenance: the "list.clipboard" symbol and "Data &
// Processing History", read as one element.
Row {
    id: label
    property color color: KitPalette.workspaceAccentColor
    property real fontSize: 12.5

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: "View Data & Processing History"
    KitSymbol {
        anchors.verticalCenter: parent.verticalCenter
        name: "list.clipboard"
        size: label.fontSize
        color: label.color
        Accessible.ignored: true
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "Data & Processing History"
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(label.fontSize)
        font.weight: Font.DemiBold
        color: label.color
        Accessible.ignored: true
    }
}
