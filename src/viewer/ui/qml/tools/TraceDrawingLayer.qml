import QtQuick
import Nevoscan.Viewer

// The drawing layer over the trace area: the painted strokes of the window (shown while drawings
// are shown or drawing mode is on) and, in drawing mode, the gesture that feeds the drawing rules.
// A mouse or pen always draws; a finger draws only with "Draw with Finger" on; two fingers at once
// never start a stroke.
Item {
    id: layer

    property ViewerToolsModel tools             // ViewerToolsModel
    property bool showsDrawings: true
    property bool drawWithFinger: false
    readonly property alias canvas: canvas

    TraceDrawingCanvas {
        id: canvas
        objectName: "TraceDrawingLayer"
        anchors.fill: parent
        labelWidth: 104
        visible: layer.showsDrawings || (layer.tools && layer.tools.drawingOn)
        Accessible.ignored: true
    }

    PointHandler {
        id: pen
        enabled: layer.tools !== undefined && layer.tools !== null && layer.tools.drawingOn
        target: null
        acceptedButtons: Qt.LeftButton
        acceptedDevices: layer.drawWithFinger ? PointerDevice.AllDevices
                                              : (PointerDevice.Mouse | PointerDevice.TouchPad | PointerDevice.Stylus
                                                 | PointerDevice.Airbrush)
        property bool drawing: false
        // Qt reports the end of the gesture before it says why it ended: only a release ends the
        // stroke (or the erase) and saves it; a grab taken away (the system, a popup) cancels
        // it, and so does an end with no reason heard.
        property bool endPending: false
        property point lastPosition
        onActiveChanged: {
            if (active) {
                drawing = true
                endPending = false
                lastPosition = point.position
                layer.tools.drawingEvent("began", point.position.x, point.position.y)
            } else if (drawing) {
                endPending = true
                // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
                // qmllint disable type
                Qt.callLater(cancelUnsettledEnd)
                // qmllint enable type
            }
        }
        onPointChanged: {
            if (!active || !drawing) return
            lastPosition = point.position
            layer.tools.drawingEvent("moved", point.position.x, point.position.y)
        }
        // QEventPoint.Released. The point's state reaches QML as a one-byte enum whose upper
        // bits are not cleared, so only its low byte is read.
        readonly property int releasedState: 0x08
        onGrabChanged: (transition, eventPoint) => {
            if (!endPending) return
            // A release gives up the grab with the point released; a grab taken mid-stroke (or
            // a touch the system cancels) gives it up with the point still down.
            const released = (eventPoint.state & 0xFF) === releasedState
            if (transition === PointerDevice.UngrabPassive && released) {
                endPending = false
                drawing = false
                layer.tools.drawingEvent("ended", lastPosition.x, lastPosition.y)
            } else if (transition === PointerDevice.UngrabPassive || transition === PointerDevice.CancelGrabPassive) {
                cancelStroke()
            }
        }
        onCanceled: cancelStroke()
        function cancelStroke() {
            endPending = false
            if (!drawing) return
            drawing = false
            layer.tools.drawingEvent("cancelled", 0, 0)
        }
        function cancelUnsettledEnd() {
            if (endPending) cancelStroke()
        }
    }
    // A second finger down cancels the stroke: pinching and two-finger scrolling stay the trace
    // area's.
    PointHandler {
        enabled: pen.enabled && layer.drawWithFinger
        target: null
        acceptedDevices: PointerDevice.TouchScreen
        onActiveChanged: {
            if (active) pen.cancelStroke()
        }
    }
}
