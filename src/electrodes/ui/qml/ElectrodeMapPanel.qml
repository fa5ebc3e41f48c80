import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Electrodes

// The electrode map card floating beside a viewer's traces outside the wide workspace, always
// linked to the viewer's rows: the card in its panel place on a translucent ground with rounded
// corners, a hairline outline and a soft shadow below. `rowsAdded` tells which rows a tap added to
// the selection, for the viewer to scroll to; `close` comes from the card's close button. It comes
// in from the trailing edge, fading in.
Item {
    id: panel
    property ViewerModel viewer: null
    property color accent: KitPalette.workspaceAccentTint
    readonly property ElectrodeMapCard card: mapCard
    readonly property real cornerRadius: 24
    signal close()
    signal rowsAdded(var ids)

    objectName: "ElectrodeMapPanel"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Electrode Map"

    opacity: 0
    transform: Translate { id: slide; x: 24 }
    Component.onCompleted: appear.start()
    ParallelAnimation {
        id: appear
        NumberAnimation { target: panel; property: "opacity"; to: 1; duration: 200; easing.type: Easing.OutQuad }
        NumberAnimation { target: slide; property: "x"; to: 0; duration: 200; easing.type: Easing.OutQuad }
    }

    KitShadow {
        cornerRadius: panel.cornerRadius
        blur: 16
        offsetY: 10
        hollow: true
        color: mapCard.colours.panelShadow
    }
    Rectangle {
        // The platform's regular material, without its blur.
        anchors.fill: parent
        radius: panel.cornerRadius
        color: KitPalette.isDark ? Qt.rgba(37 / 255, 37 / 255, 40 / 255, 0.94)
                                 : Qt.rgba(249 / 255, 249 / 255, 251 / 255, 0.94)
        border.width: 0.75
        border.color: mapCard.colours.panelStroke
    }
    ElectrodeMapCard {
        id: mapCard
        anchors.fill: parent
        viewer: panel.viewer
        linked: true
        context: "panel"
        hasClose: true
        accent: panel.accent
        onClose: panel.close()
        onRowsAdded: (ids) => panel.rowsAdded(ids)
    }
}
