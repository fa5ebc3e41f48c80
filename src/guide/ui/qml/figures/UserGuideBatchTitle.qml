import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The title bar of the guide's Batch Handoff pictures: the gold stack symbol, "Batch Handoff" and,
// at the far end, `trailing` (the steps the picture shows).
RowLayout {
    id: title
    property string trailing: ""

    spacing: 8
    KitSymbol {
        name: "square.stack.3d.up.fill"
        size: 13
        bold: true
        color: KitPalette.isDark ? Qt.rgba(0.91, 0.76, 0.38, 1) : Qt.rgba(0.63, 0.47, 0.07, 1)
    }
    Text {
        text: "Batch Handoff"
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(12.5)
        font.weight: Font.DemiBold
        color: KitPalette.workspaceText
    }
    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
    Text {
        text: title.trailing
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11)
        color: KitPalette.workspaceTertiaryText
    }
}
