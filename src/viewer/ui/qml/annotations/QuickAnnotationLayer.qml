import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer

// Over the trace area (label column included) while a quick-annotation draft is open: an
// invisible ground that moves or closes the draft on a tap, the draft's time line and span band,
// and the bubble that takes its text. All positions come from `actions`; a trace area narrower
// than the bubble (a narrow window) keeps it inside `bubbleRight`, narrowed where it must be.
Item {
    id: layer

    property AnnotationActionsModel actions
    property real bubbleRight: width
    readonly property var placement: actions ? actions.draftLayout : ({})

    objectName: "QuickAnnotationLayer"
    visible: actions !== null && actions.hasDraft

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.001)
        TapHandler {
            onTapped: function(point) { layer.actions.backgroundTap(point.position.x, point.position.y) }
        }
    }
    Rectangle {
        visible: layer.placement.hasBand === true
        x: layer.placement.bandX || 0
        width: layer.placement.bandWidth || 0
        height: parent.height
        color: KitPalette.withOpacity(KitPalette.workspaceAccentColor, 0.18)
        Rectangle { anchors.right: parent.right; width: 1.5; height: parent.height; color: KitPalette.workspaceAccentColor }
    }
    Rectangle {
        objectName: "QuickAnnotationMark"
        x: layer.placement.lineX || 0
        width: 1.5
        height: parent.height
        color: KitPalette.workspaceAccentColor
    }
    // Made while a draft is open, so its text field takes the keys as it appears.
    Loader {
        id: bubbleLoader
        readonly property var screenActions: layer.actions
        active: layer.visible
        width: Math.min(330, Math.max(layer.bubbleRight - 8, 0))
        x: Math.max(4, Math.min(layer.placement.bubbleX || 0, layer.bubbleRight - 4 - width))
        y: layer.placement.bubbleY || 0
        sourceComponent: QuickAnnotationBubble {}
        onLoaded: item.actions = Qt.binding(function() { return bubbleLoader.screenActions })
    }
}
