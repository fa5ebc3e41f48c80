import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// A compact push button inside columns: 11.5-point medium text, 22 high, on the card-ground
// control with its line; 45 % when disabled, 65 % while pressed.
AbstractButton {
    id: button
    implicitHeight: 22
    implicitWidth: label.implicitWidth + 16
    hoverEnabled: true
    opacity: !enabled ? 0.45 : (down ? 0.65 : 1)
    Accessible.name: text
    background: Rectangle {
        radius: 6
        color: KitPalette.cardGround
        border.width: 1
        border.color: KitPalette.line
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: KitPalette.platformPrimary
            opacity: button.hovered && button.enabled ? 0.05 : 0
        }
    }
    contentItem: Text {
        id: label
        text: button.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        font.pointSize: KitMetrics.pointSize(11.5)
        font.weight: Font.Medium
        color: KitPalette.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
