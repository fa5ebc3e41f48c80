import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The round close button of panels and column pages: an "xmark" in a circle, Escape runs it.
// `diameter` is 22 in a panel header and 24 on a column page. The close of a page tab
// (`closesTab`) has no key of its own: Escape never closes a tab (Ctrl+W is the window's close-tab
// command), so a page's unsaved result is not lost to a key meant for a popup or a field.
AbstractButton {
    id: close
    property string identifier: ""
    property real diameter: 24
    property real groundOpacity: 0.07
    property bool closesTab: false

    objectName: identifier
    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.name: closesTab ? "Close Tab" : "Close"
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: closesTab ? "Close Tab (" + closeTabKey.nativeText + ")" : "Close"
    hoverEnabled: true

    background: Rectangle {
        radius: close.diameter / 2
        color: KitPalette.withOpacity(KitPalette.platformPrimary, close.groundOpacity)
    }
    contentItem: KitSymbol { name: "xmark"; size: 10; bold: true; color: KitPalette.platformSecondary }

    // Only spells the window's close-tab key; never on, so it takes no key.
    Shortcut { id: closeTabKey; sequence: "Ctrl+W"; enabled: false }
    Shortcut {
        sequence: "Esc"
        enabled: close.visible && close.enabled && !close.closesTab
        onActivated: close.clicked()
    }
}
