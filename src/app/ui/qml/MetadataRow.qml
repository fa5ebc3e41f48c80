import QtQuick
import QtQuick.Controls

// A label and its value. In workspace panels: a full-width row that keeps label and value on one
// line while both fit (the value never cut; the bundled font's digits are all of one width) and
// puts the value under the label otherwise, with a hairline at its foot. Elsewhere: one line, the
// value trailing in the secondary colour.
Item {
    id: row
    property bool usesWorkspacePanels: true
    property string label: ""
    property string value: ""
    property color textColor: palette.windowText
    property color secondaryColor: palette.placeholderText
    property color separatorColor: palette.mid

    readonly property real horizontalPadding: usesWorkspacePanels ? 12 : 0
    readonly property real verticalPadding: usesWorkspacePanels ? 7 : 0
    // One line when label, gap and value fit the width inside the padding.
    readonly property bool oneLine: !usesWorkspacePanels
        || labelText.implicitWidth + 12 + valueText.implicitWidth <= width - 2 * horizontalPadding

    implicitWidth: labelText.implicitWidth + 12 + valueText.implicitWidth + 2 * horizontalPadding
    implicitHeight: (oneLine ? Math.max(labelText.implicitHeight, valueText.implicitHeight)
                             : labelText.implicitHeight + 3 + valueText.implicitHeight)
                    + 2 * verticalPadding + (usesWorkspacePanels ? 1 : 0)

    Label {
        id: labelText
        objectName: "MetadataLabel"
        x: row.horizontalPadding
        y: row.verticalPadding + (row.oneLine ? row.baselineShift(this) : 0)
        text: row.label
        textFormat: Text.PlainText
        font.pixelSize: row.usesWorkspacePanels ? 12 : font.pixelSize
        color: row.textColor
        elide: row.oneLine ? Text.ElideRight : Text.ElideNone
        width: row.oneLine ? Math.min(implicitWidth, row.width - 2 * row.horizontalPadding - valueText.implicitWidth - 12)
                           : Math.min(implicitWidth, row.width - 2 * row.horizontalPadding)
        wrapMode: row.oneLine ? Text.NoWrap : Text.Wrap
    }

    Label {
        id: valueText
        objectName: "MetadataValue"
        x: row.oneLine ? row.width - row.horizontalPadding - implicitWidth : row.horizontalPadding
        y: row.oneLine ? row.verticalPadding + row.baselineShift(this)
                       : row.verticalPadding + labelText.implicitHeight + 3
        text: row.value
        textFormat: Text.PlainText
        font.pixelSize: row.usesWorkspacePanels ? 12 : font.pixelSize
        color: row.usesWorkspacePanels ? row.textColor : row.secondaryColor
        horizontalAlignment: Text.AlignRight
    }

    // Label and value share the first baseline on one line.
    function baselineShift(item) {
        return Math.max(labelText.baselineOffset, valueText.baselineOffset) - item.baselineOffset
    }

    Rectangle {
        visible: row.usesWorkspacePanels
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: row.separatorColor
    }
}
