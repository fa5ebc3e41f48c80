import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The round close button of panels and column pages: an "xmark" in a circle, Escape runs it.
// `diameter` is 22 in a panel header and 24 on a column page.
AbstractButton {
    id: close
    property string identifier: ""
    property real diameter: 24
    property real groundOpacity: 0.07

    objectName: identifier
    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.name: "Close"
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: "Close"
    hoverEnabled: true

    background: Rectangle {
        radius: close.diameter / 2
        color: KitPalette.withOpacity(KitPalette.platformPrimary, close.groundOpacity)
    }
    contentItem: KitSymbol { name: "xmark"; size: 10; bold: true; color: KitPalette.platformSecondary }

    Shortcut {
        sequence: "Esc"
        enabled: close.visible && close.enabled
        onActivated: close.clicked()
    }
}
