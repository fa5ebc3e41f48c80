import QtQuick
import Nevoscan.Viewer

// The gestures that make quick-annotation drafts over a trace area's plot (a secondary click at
// any time; a click, or a sideways drag for one that lasts, while annotating) and the draft layer
// with its bubble, for the screen's annotation actions. It goes into the trace area's layer over
// the plot and fills it (x 0 is the plot's start; the draft rules count from the trace area's
// left edge, label column included). The drafting handlers are on only while annotating, so the
// traces' own taps, drags and pinches are left alone the rest of the time.
Item {
    id: input

    property var viewer: null
    readonly property AnnotationActionsModel actions: viewer ? viewer.annotations.actions : null
    readonly property bool annotating: viewer ? viewer.annotations.isAnnotating === true : false
    property real labelWidth: 104
    // The right edge the bubble keeps inside, in the trace area's points (the area's own right
    // edge unless a control stands over the traces there).
    property real bubbleRight: width + labelWidth
    // Given the trace area itself, the draft and its bubble lie over the label column too (a plot
    // narrower than the bubble); otherwise they stay under it, over the plot.
    property Item area: null

    objectName: "ViewerAnnotationGestures"

    Connections {
        target: input.actions
        function onDraftChanged() {
            if (input.viewer) input.viewer.setModalFlag("hasQuickAnnotation", input.actions.hasDraft)
        }
    }

    function pointDraft(position) {
        const hover = input.viewer.tools.hover || {}
        input.actions.pointDraft(position.x + input.labelWidth, position.y,
                                 hover.channelLabel !== undefined ? hover.x : -1, hover.channelLabel || "")
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: input.actions !== null
        onTapped: (point) => input.pointDraft(point.position)
    }
    TapHandler {
        enabled: input.annotating && input.actions !== null && !input.actions.hasDraft
        acceptedButtons: Qt.LeftButton
        onTapped: (point) => input.pointDraft(point.position)
    }
    // The span runs from the press to where the pointer lifts; both are kept while the drag is on
    // (once it lifts, the handler's centroid no longer holds the press). While annotating, the
    // trace area's own drag (the pan) may not take the drag over.
    DragHandler {
        id: span
        property point from
        property point to
        enabled: input.annotating && input.actions !== null
        grabPermissions: PointerHandler.CanTakeOverFromItems | PointerHandler.CanTakeOverFromHandlersOfDifferentType
        target: null
        xAxis.enabled: true
        yAxis.enabled: true
        onActiveChanged: {
            if (active) {
                from = centroid.pressPosition
                to = centroid.position
                return
            }
            input.actions.spanDraft(from.x + input.labelWidth, to.x + input.labelWidth, from.y)
        }
        onCentroidChanged: if (active) to = centroid.position

    }

    QuickAnnotationLayer {
        parent: input.area ? input.area : input
        x: input.area ? 0 : -input.labelWidth
        width: input.width + input.labelWidth
        height: input.height
        z: input.area ? 10 : 0
        actions: input.actions
        bubbleRight: input.bubbleRight
    }
}
