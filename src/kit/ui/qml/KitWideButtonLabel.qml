import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The label of wide action buttons: symbol, one-line title that shrinks to 0.82 before it is
// truncated, and free space after it. Without `tint` it takes `color` from its button.
RowLayout {
    id: label
    property string title: ""
    property string systemImage: ""
    property var tint: undefined
    property color color: KitPalette.text
    readonly property color shown: tint !== undefined && tint !== null ? tint : color
    spacing: 7

    KitSymbol { name: label.systemImage; size: 13; color: label.shown }
    Text {
        objectName: "WorkspaceWideButtonTitle"
        Layout.fillWidth: true
        text: label.title
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: KitMetrics.pointSize(13 * 0.82)
        font.pointSize: KitMetrics.pointSize(13)
        color: label.shown
    }
}
