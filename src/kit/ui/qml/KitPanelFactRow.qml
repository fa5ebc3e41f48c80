import QtQuick
import Nevoscan.Kit

// One label/value line of a facts list: the label at full width, the value trailing in the
// secondary colour with tabular digits, wrapping; a workspaceDividerLine below unless `isLast`.
Item {
    id: row
    property string label
    property string value
    property bool isLast: false

    Accessible.role: Accessible.StaticText
    Accessible.name: label + ", " + value
    implicitWidth: labelText.implicitWidth + 32 + naturalValue.implicitWidth + 22  // 12 + at least 8 + 12 between
    implicitHeight: Math.max(33, Math.max(labelText.height, valueText.height) + 16)

    Text {
        id: labelText
        x: 11
        y: 8
        text: row.label
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(13)
        color: KitPalette.workspaceText
        maximumLineCount: 1
        Accessible.ignored: true
    }
    Text {
        id: valueText
        objectName: "FactValue"
        anchors.right: parent.right
        anchors.rightMargin: 11
        anchors.baseline: labelText.baseline
        // The value's one-line width, measured apart: the wrapped text's own would follow its width.
        width: Math.min(naturalValue.implicitWidth, Math.max(0, row.width - 22 - labelText.implicitWidth - 32))
        text: row.value
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(13)
        color: KitPalette.workspaceSecondaryText
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
    Text {
        id: naturalValue
        visible: false
        text: row.value
        textFormat: Text.PlainText
        font: valueText.font
    }
    Rectangle {
        objectName: "FactDivider"
        visible: !row.isLast
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: KitPalette.workspaceDividerLine
    }
}
