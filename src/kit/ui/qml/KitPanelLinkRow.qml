import QtQuick
import Nevoscan.Kit

// A panel row that leads somewhere: label, accent icon and a chevron; the whole row takes the
// press and shows the pointer highlight. `clicked` is the caller's navigation.
KitPanelRow {
    id: link
    property string title: ""
    signal clicked()
    label: title
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: link.clicked()

    KitSymbol { name: "chevron.right"; size: 10; bold: true; color: KitPalette.platformTertiary }

    Rectangle {
        parent: link
        anchors.fill: parent
        color: KitPalette.platformPrimary
        opacity: hover.hovered ? 0.07 : 0
        HoverHandler { id: hover }
        TapHandler { onTapped: link.clicked() }
    }
}
