import QtQuick
import QtQuick.Layouts
import Nevoscan.Workspace 1.0

// A row of a panel card: optional accent icon, the label with an optional detail line, and the
// trailing content at the far end.
Item {
    id: row
    property string label: ""
    property var systemImage: undefined   // symbol name or undefined
    property var detail: undefined        // string or undefined; present (even "") makes the row 43 high
    property bool isLast: false
    default property alias trailing: trailingSlot.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: line.implicitWidth + 22
    implicitHeight: Math.max(line.implicitHeight, detail !== undefined && detail !== null ? 43 : 33)

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 11
        anchors.rightMargin: 11
        spacing: 10
        KitSymbol {
            visible: row.systemImage !== undefined && row.systemImage !== null
            name: visible ? row.systemImage : ""
            size: 13
            color: WorkspacePalette.workspaceAccentTint
            Layout.preferredWidth: 20
        }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true
            Text {
                text: row.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 13
                color: WorkspacePalette.text
                Layout.fillWidth: true
            }
            Text {
                visible: row.detail !== undefined && row.detail !== null && row.detail.length > 0
                text: visible ? row.detail : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 11.5
                color: WorkspacePalette.platformSecondary
                Layout.fillWidth: true
            }
        }
        Item { Layout.minimumWidth: 10; implicitWidth: 10 }
        Row { id: trailingSlot; Layout.alignment: Qt.AlignVCenter }
    }
    KitRowLine { visible: !row.isLast }
}
