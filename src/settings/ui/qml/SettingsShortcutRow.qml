import QtQuick
import Nevoscan.Kit

// One line of the Keyboard box: the action, wrapping as it needs, and its keys in one cap that
// never wraps, aligned with the action's first line; a hairline under every row.
Item {
    id: row
    property string action: ""
    property string keys: ""
    property real extraBottom: 0

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(actionText.implicitHeight, cap.height) + 14 + extraBottom
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: action
    Accessible.description: keys

    Text {
        id: actionText
        x: 12
        y: 7
        width: Math.max(0, row.width - 24 - 8 - 12 - cap.width)
        text: row.action
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(12.5)
        color: KitPalette.workspaceText
    }
    Rectangle {
        id: cap
        objectName: "SettingsKeyCap"
        x: row.width - 12 - width
        y: actionText.y + actionText.baselineOffset - (keyText.y + keyText.baselineOffset)
        width: keyText.implicitWidth + 8
        height: keyText.implicitHeight + 4
        radius: 4
        color: KitPalette.keyGround
        border.width: 1
        border.color: KitPalette.line
        Text {
            id: keyText
            x: 4
            y: 2
            text: row.keys
            textFormat: Text.PlainText
            font.family: "monospace"
            font.pointSize: KitMetrics.pointSize(11)
            color: KitPalette.workspaceTertiaryText
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: KitPalette.workspaceDividerLine
    }
}
