import QtQuick
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// One label and value of a parameters list in a workspace panel: side by side, 12 pt apart,
// when both fit on one line, else the label above the value; the value is never cut. A divider
// lies on its bottom edge.
Item {
    id: row
    property string label
    property string value

    readonly property bool isStacked: labelText.implicitWidth + 12 + valueText.implicitWidth + 24 > width
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ", " + value
    implicitWidth: labelText.implicitWidth + 12 + valueText.implicitWidth + 24
    implicitHeight: (isStacked ? labelText.height + 3 + valueText.height
                               : Math.max(labelText.height, valueText.height)) + 14

    Text {
        id: labelText
        x: 12
        y: 7
        width: row.isStacked ? Math.min(implicitWidth, row.width - 24) : implicitWidth
        text: row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pointSize: KitMetrics.pointSize(12.5)
        color: KitPalette.workspaceSecondaryText
    }
    Text {
        id: valueText
        objectName: "AnalysisMetadataRowValue"
        x: row.isStacked ? 12 : row.width - 12 - width
        y: row.isStacked ? labelText.y + labelText.height + 3 : 7
        width: row.isStacked ? row.width - 24 : implicitWidth
        text: row.value
        textFormat: Text.PlainText
        wrapMode: row.isStacked ? Text.Wrap : Text.NoWrap
        horizontalAlignment: row.isStacked ? Text.AlignLeft : Text.AlignRight
        font.pointSize: KitMetrics.pointSize(12.5)
        color: KitPalette.workspaceText
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: KitPalette.workspaceDividerLine
    }
}
