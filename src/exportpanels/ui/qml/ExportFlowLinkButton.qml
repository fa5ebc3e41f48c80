import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// A small link-like button of the export panels: its text in the accent colour, semibold,
// dimmed while pressed or disabled.
T.AbstractButton {
    id: link
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    padding: 0
    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight
    opacity: !enabled ? 0.4 : down ? 0.6 : 1
    Accessible.role: Accessible.Button
    contentItem: Text {
        id: face
        text: link.text
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(12)
        font.weight: Font.DemiBold
        font.underline: link.hovered
        color: KitPalette.workspaceAccentTint
    }
    background: Item {}
}
