import QtQuick
import Nevoscan.Kit

// The notes of an information mark: one 12.5 pt text per note, 8 pt apart, 300 pt wide.
Item {
    id: window
    property string title
    property var notes: []

    objectName: "InfoNote-" + title
    Accessible.role: Accessible.StaticText
    Accessible.name: KitMetrics.infoMarkValue(notes)
    implicitWidth: 300
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 14
        y: 12
        width: 300 - 28
        spacing: 8
        Repeater {
            model: window.notes
            delegate: Text {
                required property var modelData
                width: column.width
                text: modelData.text
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(12.5)
                color: KitPalette.workspaceText
                lineHeightMode: Text.FixedHeight
                lineHeight: fontMetrics.height + 1.5
                wrapMode: Text.Wrap
                FontMetrics { id: fontMetrics; font.pointSize: KitMetrics.pointSize(12.5) }
            }
        }
    }
}
