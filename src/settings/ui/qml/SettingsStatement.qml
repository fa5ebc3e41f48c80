import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// One line of the Privacy box: the accent-tinted symbol, the statement wrapping as it needs, and
// a hairline under every line but the last.
Item {
    id: line
    property string text: ""
    property string systemImage: ""
    property bool isLast: false

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(34, label.implicitHeight + 12)
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RowLayout {
        x: 11
        width: parent.width - 22
        anchors.verticalCenter: parent.verticalCenter
        spacing: 9
        KitSymbol {
            name: line.systemImage
            size: 14
            color: KitPalette.workspaceAccentTint
            Layout.preferredWidth: 16
            Accessible.ignored: true
        }
        Text {
            id: label
            text: line.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.workspaceText
            Layout.fillWidth: true
        }
    }
    Rectangle {
        objectName: "SettingsStatementLine"
        visible: !line.isLast
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: KitPalette.workspaceDividerLine
    }
}
