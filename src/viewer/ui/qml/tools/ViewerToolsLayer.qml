import QtQuick
import Nevoscan.Workspace 1.0
import Nevoscan.Viewer 1.0

// Everything the drawing and measuring tools lay over the trace area: the drawing layer and its
// gesture, the reference ruler and the caliper (both over the plot, right of the label column).
// The trace area places it over its rows; `tools` is the screen's ViewerToolsModel.
Item {
    id: layer

    property var viewer
    property var appModel
    property alias tools: toolsModel
    readonly property real labelWidth: 104

    ViewerToolsModel {
        id: toolsModel
        objectName: "ViewerToolsModel"
        viewer: layer.viewer ? layer.viewer : null
        appModel: layer.appModel ? layer.appModel : null
        canvas: drawingLayer.canvas
        drawingOn: layer.viewer ? layer.viewer.isDrawing === true : false
    }

    TraceDrawingLayer {
        id: drawingLayer
        anchors.fill: parent
        tools: toolsModel
        showsDrawings: toolsModel.showsDrawings
        drawWithFinger: toolsModel.drawWithFinger
    }

    Item {
        x: layer.labelWidth
        width: Math.max(layer.width - layer.labelWidth, 0)
        height: layer.height
        clip: true
        WaveformReferenceRulerOverlay {
            anchors.fill: parent
            visible: toolsModel.rulerShown
            tools: toolsModel
        }
        WaveformCaliperOverlay {
            anchors.fill: parent
            visible: toolsModel.caliperShown
            tools: toolsModel
        }
    }
}
