import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A read-only label-value line of a column card: the label on one line keeps its width, the
// value (faint, tabular digits) wraps onto at most two lines.
Item {
    id: fact
    property string label: ""
    property string value: ""
    property bool isLast: false
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(row.implicitHeight + 12, 34)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ", " + value

    RowLayout {
        id: row
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 22
        spacing: 12
        Text {
            text: fact.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.text
            Layout.alignment: Qt.AlignTop
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
        Text {
            objectName: "WorkspaceColumnFactValue"
            text: fact.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignRight
            font.pointSize: KitMetrics.pointSize(12)
            color: KitPalette.faintText
            Layout.maximumWidth: Math.max(row.width - 12 - 6 - 60, 40)
            Layout.alignment: Qt.AlignTop
        }
    }
    KitRowLine { visible: !fact.isLast }
}
