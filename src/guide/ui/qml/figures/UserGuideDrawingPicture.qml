import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Viewer
import Nevoscan.Guide

// The user guide's picture of the viewer in drawing mode: the mode buttons with the pencil on,
// the strip of drawing tools under them, and eight sample traces with three strokes drawn over
// them: a highlight, a loop round the blink of the first two traces and an arrow. The buttons,
// the strip, the traces and the strokes are the viewer's own views fed with constant data; the
// strip is inert, and nothing in the picture acts on a click. The highlight follows the
// appearance as the viewer's drawings do: lightening what lies under it in dark appearance.
Item {
    id: picture

    implicitHeight: column.implicitHeight

    UserGuideDrawingPictureModel { id: figure }

    Column {
        id: column
        width: parent.width
        spacing: 12

        Item {
            id: panel
            objectName: "UserGuideDrawingPanel"
            width: parent.width
            height: panelColumn.implicitHeight
            clip: true

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: KitPalette.workspaceSurfaceFill
            }

            Column {
                id: panelColumn
                width: parent.width

                // The mode buttons at the right edge.
                Item {
                    width: parent.width
                    height: 44
                    ViewerSegmentRow {
                        objectName: "UserGuideDrawingToolbar"
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        entries: figure.modeSegments
                    }
                }

                ViewerDrawingBar {
                    UserGuideMark.mark: "drawStrip"
                    width: parent.width
                    tools: figure.strip
                    inert: true
                }

                Item {
                    id: area
                    objectName: "UserGuideDrawingTraces"
                    width: parent.width
                    height: 300
                    readonly property var g: figure.geometry(width, height)

                    Repeater {
                        model: figure.labels
                        delegate: Text {
                            required property string modelData
                            required property int index
                            x: 12
                            y: area.g.plotY + (index + 0.5) * area.g.rowHeight - 7
                            width: 32
                            text: modelData
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(10)
                            font.weight: Font.Medium
                            color: KitPalette.workspaceSecondaryText
                        }
                    }
                    WaveformRowsItem {
                        objectName: "UserGuideDrawingTraceRows"
                        x: area.g.plotX
                        width: area.g.plotWidth
                        height: area.height
                        content: figure.traces(area.width, area.height,
                                               KitPalette.withOpacity(KitPalette.workspaceSecondaryText,
                                                                            0.85))
                    }
                    TraceDrawingCanvas {
                        objectName: "UserGuideDrawingStrokes"
                        anchors.fill: parent
                        labelWidth: area.g.plotX
                        dark: KitPalette.isDark
                        content: figure.strokes(area.width, area.height)
                        Accessible.ignored: true
                    }
                    // The loop's target: an invisible frame over it.
                    Item {
                        objectName: "UserGuideDrawingLoop"
                        UserGuideMark.mark: "drawnStroke"
                        x: area.g.loopX
                        y: area.g.loopY
                        width: area.g.loopWidth
                        height: area.g.loopHeight
                    }
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: "transparent"
                border.width: 1
                border.color: KitPalette.workspaceControlLine
            }
        }

        Row {
            UserGuideSampleTag {}
        }
    }
}
