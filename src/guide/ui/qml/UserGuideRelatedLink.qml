import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Guide

// A related link under an article or in its outline; a reference that names no entry is greyed,
// disabled and says so in its help text.
Item {
    id: link
    property var reference: ({})
    property UserGuideNavigationModel navigation
    readonly property bool available: reference.available === true
    implicitHeight: linkRow.implicitHeight + 16
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
    ToolTip.text: available ? (reference.title || "") : "This guide reference is unavailable."

    AbstractButton {
        objectName: "UserGuideRelated-" + (link.reference.id || "")
        anchors.fill: parent
        enabled: link.available
        opacity: pressed ? 0.72 : 1
        Accessible.name: link.reference.title || ""
        background: Rectangle {
            radius: 9
            color: KitPalette.workspaceSurfaceFill
            border.width: 1
            border.color: KitPalette.workspaceControlLine
        }
        contentItem: Item {
            Row {
                id: linkRow
                x: 10
                y: 8
                width: link.width - 20
                spacing: 8
                KitSymbol {
                    y: 2
                    name: "arrow.right"; size: 11; bold: true
                    color: link.available ? KitPalette.workspaceAccentFill : KitPalette.workspaceTertiaryText
                }
                Text {
                    width: parent.width - 19
                    text: link.reference.title || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pointSize: KitMetrics.pointSize(12.5)
                    font.weight: Font.Medium
                    color: link.available ? KitPalette.workspaceText : KitPalette.workspaceTertiaryText
                }
            }
        }
        onClicked: if (link.available) link.navigation.openEntry(link.reference.targetId)
        PointerHighlight { cornerRadius: 9; isEnabled: link.available }
    }
}
