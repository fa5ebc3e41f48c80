import QtQuick
import QtQuick.Layouts
import Nevoscan.Workspace 1.0

// In place of an empty list or a missing result: a large tertiary symbol, the title, an optional
// detail of at most 380 points, and the caller's action; centred in all the space offered.
Item {
    id: empty
    property string title: ""
    property string systemImage: ""
    property var detail: undefined
    default property alias action: actionSlot.data

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 48
    Layout.fillWidth: true
    Layout.fillHeight: true

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, Math.max(empty.width - 48, 0))
        spacing: 10
        KitSymbol {
            Layout.alignment: Qt.AlignHCenter
            name: empty.systemImage
            size: 30
            color: WorkspacePalette.platformTertiary
        }
        Text {
            objectName: "WorkspaceEmptyStateTitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: Math.max(empty.width - 48, 0)
            text: empty.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: WorkspacePalette.text
        }
        Text {
            objectName: "WorkspaceEmptyStateDetail"
            visible: empty.detail !== undefined && empty.detail !== null
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: Math.min(380, Math.max(empty.width - 48, 0))
            text: visible ? empty.detail : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 11.5
            color: WorkspacePalette.platformSecondary
        }
        Item {
            id: actionSlot
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: children.length > 0 ? 4 : 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            visible: children.length > 0
        }
    }
}
