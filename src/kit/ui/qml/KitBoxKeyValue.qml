import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A key-value line of a box: label, then the value in muted text at the trailing end; a row
// line along its top.
Item {
    id: line
    property string label: ""
    property string value: ""
    property var identifier: undefined
    objectName: identifier !== undefined && identifier !== null ? identifier : ""
    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight + 14
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ", " + value

    Rectangle { width: parent.width; height: 1; color: KitPalette.rowLine; z: 1 }
    RowLayout {
        id: row
        x: 12
        y: 7
        width: parent.width - 24
        spacing: 12
        Text {
            text: line.label
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(12.5)
            color: KitPalette.text
            Layout.alignment: Qt.AlignTop
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        Text {
            text: line.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            font.pointSize: KitMetrics.pointSize(12.5)
            color: KitPalette.mutedText
            Layout.maximumWidth: row.width * 0.65
            Layout.alignment: Qt.AlignTop
        }
    }
}
