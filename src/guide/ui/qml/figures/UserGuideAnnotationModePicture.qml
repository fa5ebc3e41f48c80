import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Viewer
import Nevoscan.Guide

// The user guide's picture of the viewer in annotation mode: the mode buttons with Annotations on,
// and a viewer panel of six sample traces with a placed annotation ("Eyes closed"), a stretch
// being dragged across the blink of the frontal rows, the annotation-mode notice and the
// quick-annotation bubble naming the stretch. The buttons, traces, notice and bubble are the
// viewer's own views fed with constant data; nothing in the picture acts on a click.
Item {
    id: picture

    implicitHeight: column.implicitHeight

    UserGuideAnnotationModePictureModel { id: figure }

    Column {
        id: column
        width: parent.width
        spacing: 12

        // The mode buttons at the right edge.
        Item {
            width: parent.width
            height: toolbar.implicitHeight
            ViewerSegmentRow {
                id: toolbar
                objectName: "UserGuideAnnotationModeToolbar"
                anchors.right: parent.right
                entries: figure.modeSegments
            }
        }

        Item {
            id: panel
            objectName: "UserGuideAnnotationModePanel"
            width: parent.width
            height: 320
            readonly property var g: figure.geometry(width, height)

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: KitPalette.workspaceSurfaceFill
                border.width: 1
                border.color: KitPalette.workspaceControlLine
            }

            // The stretch being dragged, edged at both ends.
            Rectangle {
                objectName: "UserGuideAnnotationModeStretch"
                UserGuideMark.mark: "annotateStretch"
                x: panel.g.stretchStart
                y: panel.g.plotY
                width: panel.g.stretchEnd - panel.g.stretchStart
                height: panel.g.plotHeight
                color: KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.14)
                Rectangle { width: 1.5; height: parent.height; color: KitPalette.workspaceAccentFill }
                Rectangle {
                    anchors.right: parent.right
                    width: 1.5
                    height: parent.height
                    color: KitPalette.workspaceAccentFill
                }
            }

            // The placed annotation: its line and its label.
            Rectangle {
                x: panel.g.markerX
                y: panel.g.plotY
                width: 1.5
                height: panel.g.plotHeight
                color: KitPalette.platformOrange
            }
            Rectangle {
                x: panel.g.markerX - 30
                y: panel.g.plotY - 20
                width: markerText.implicitWidth + 10
                height: markerText.implicitHeight + 2
                radius: height / 2
                color: KitPalette.platformOrange
                Text {
                    id: markerText
                    anchors.centerIn: parent
                    text: "Eyes closed"
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(11)
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }

            Repeater {
                model: figure.labels
                delegate: Text {
                    required property string modelData
                    required property int index
                    y: panel.g.plotY + (index + 0.5) * panel.g.rowHeight - 7
                    width: 28
                    text: modelData
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(10)
                    font.weight: Font.Medium
                    color: KitPalette.workspaceSecondaryText
                }
            }
            WaveformRowsItem {
                objectName: "UserGuideAnnotationModeTraces"
                x: panel.g.plotX
                width: panel.g.plotWidth
                height: panel.height
                content: figure.traces(panel.width, panel.height,
                                       KitPalette.withOpacity(KitPalette.workspaceSecondaryText, 0.85))
            }

            ViewerAnnotateHint {
                UserGuideMark.mark: "annotateNotice"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 10
                text: figure.hintText
            }

            QuickAnnotationBubble {
                UserGuideMark.mark: "annotateBubble"
                x: panel.g.stretchEnd + 14
                y: panel.g.plotY + 22
                fixedDraft: figure.draft
            }
        }

        Row {
            UserGuideSampleTag {}
        }
    }
}
