import QtQuick
import Nevoscan.Viewer

// Everything the drawing and measuring tools lay over the trace area: the drawing layer and its
// gesture, the reference ruler and the caliper (both over the plot, right of the label column).
// The trace area places it over its rows; `tools` is the screen's ViewerToolsModel.
Item {
    id: layer

    property ViewerModel viewer: null
    readonly property ViewerToolsModel tools: viewer ? viewer.tools : null
    readonly property real labelWidth: 104

    // The drawing layer's canvas is where the screen's tools draw.
    Binding {
        target: layer.tools
        when: layer.tools !== null
        property: "canvas"
        value: drawingLayer.canvas
    }

    TraceDrawingLayer {
        id: drawingLayer
        anchors.fill: parent
        tools: layer.tools
        showsDrawings: layer.tools ? layer.tools.showsDrawings : true
        drawWithFinger: layer.tools ? layer.tools.drawWithFinger : false
    }

    Item {
        x: layer.labelWidth
        width: Math.max(layer.width - layer.labelWidth, 0)
        height: layer.height
        clip: true
        WaveformReferenceRulerOverlay {
            anchors.fill: parent
            visible: layer.tools ? layer.tools.rulerShown : false
            tools: layer.tools
        }
        WaveformCaliperOverlay {
            anchors.fill: parent
            visible: layer.tools ? layer.tools.caliperShown : false
            tools: layer.tools
        }
    }
}
