import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The strip of drawing tools under the viewer's toolbar while drawing mode is on: the three
// tools, the five colours, the three widths, Undo, the drawing note, "Clear This Window" and
// "Done". It keeps no state: it edits the tools model and calls the screen's actions.
//
// `inert`: a still picture of the strip (the user guide's figures): it shows what `tools` holds,
// which then need only the properties the strip reads, and no control changes anything or
// reports Done.
Item {
    id: bar

    property var tools              // ViewerToolsModel
    property bool inert: false
    signal done()

    objectName: "ViewerDrawingBar"
    implicitHeight: 38
    height: 38
    Accessible.role: Accessible.ToolBar
    Accessible.name: "ViewerDrawingBar"

    Rectangle {
        anchors.fill: parent
        color: KitPalette.withOpacity("#FFCC00", 0.12)
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: KitPalette.workspaceControlLine
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: Math.max(width, content.implicitWidth + 10 + 8 + trailing.implicitWidth + 10)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: contentWidth > width

        Item {
            width: scroller.contentWidth
            height: scroller.height

            Row {
                id: content
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                KitSegmentedButtons {
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: bar.tools ? bar.tools.toolItems : []
                        delegate: KitSegment {
                            id: toolSegment
                            required property var modelData
                            required property int index
                            objectName: "ViewerDrawingTool-" + modelData.raw
                            text: ""
                            isOn: bar.tools.tool === modelData.raw
                            showsDivider: index < 2
                            implicitWidth: 34
                            Accessible.name: modelData.label
                            Accessible.selected: isOn
                            contentItem: Item {
                                KitSymbol {
                                    anchors.centerIn: parent
                                    name: modelData.symbol
                                    size: 15
                                    color: isOn ? KitPalette.workspaceAccentForeground : KitPalette.workspaceText
                                }
                            }
                            onClicked: if (!bar.inert) bar.tools.tool = modelData.raw
                            KitToolTip { text: toolSegment.modelData.label; shown: toolSegment.hovered }
                        }
                    }
                }

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 7
                    Repeater {
                        model: bar.tools ? bar.tools.colorItems : []
                        delegate: Item {
                            id: swatch
                            required property var modelData
                            readonly property bool isCurrent: bar.tools.color === modelData.raw
                            objectName: "ViewerDrawingColor-" + modelData.raw
                            width: 22
                            height: 22
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.label
                            Accessible.selected: isCurrent
                            Accessible.onPressAction: if (!bar.inert) bar.tools.chooseColor(modelData.raw)
                            Rectangle {
                                anchors.fill: parent
                                radius: 11
                                color: "transparent"
                                border.width: 1.5
                                border.color: swatch.isCurrent ? KitPalette.workspaceText : "transparent"
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: 16
                                height: 16
                                radius: 8
                                color: modelData.color
                                border.width: 1
                                border.color: KitPalette.withOpacity(KitPalette.workspaceText, 0.15)
                            }
                            TapHandler { onTapped: if (!bar.inert) bar.tools.chooseColor(swatch.modelData.raw) }
                            HoverHandler { id: swatchHover }
                            KitToolTip { text: swatch.modelData.label; shown: swatchHover.hovered }
                        }
                    }
                }

                KitSegmentedButtons {
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: bar.tools ? bar.tools.widthItems : []
                        delegate: KitSegment {
                            required property var modelData
                            required property int index
                            objectName: "ViewerDrawingWidth-" + modelData.raw
                            text: modelData.label
                            isOn: bar.tools.width === modelData.raw
                            showsDivider: index < 2
                            onClicked: if (!bar.inert) bar.tools.width = modelData.raw
                        }
                    }
                }

                KitButton {
                    id: undoButton
                    objectName: "ViewerDrawingUndo"
                    anchors.verticalCenter: parent.verticalCenter
                    text: ""
                    chromePadding: 8
                    enabled: bar.tools && bar.tools.canUndo
                    opacity: enabled ? (down ? 0.72 : 1) : 0.45
                    Accessible.name: "Undo Drawing"
                    contentItem: Item {
                        implicitWidth: 14
                        implicitHeight: 14
                        KitSymbol {
                            anchors.centerIn: parent
                            name: "arrow.uturn.backward"
                            size: 14
                            color: undoButton.foregroundColor
                        }
                    }
                    onClicked: if (!bar.inert) bar.tools.undoDrawing()
                    KitToolTip { text: "Undo Drawing"; shown: undoButton.hovered }
                }

                Item {
                    width: note.implicitWidth + 4
                    height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    KitInfoMark {
                        id: note
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        title: "Drawing"
                        tint: KitPalette.workspaceSecondaryText
                        size: 13
                        textSize: 11
                        notes: [{ "id": "kept", "text": "Drawings stay in EEG Nevoscan on this device. They are not written to the EDF or BDF file or to annotation exports." }]
                    }
                }
            }

            Row {
                id: trailing
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                KitSwitch {
                    objectName: "ViewerDrawWithFinger"
                    visible: bar.tools !== undefined && bar.tools !== null && bar.tools.hasTouchScreen
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Draw with Finger"
                    Accessible.name: "Draw with Finger"
                    checked: bar.tools ? bar.tools.drawWithFinger : false
                    onToggled: if (!bar.inert) bar.tools.drawWithFinger = checked
                }
                KitButton {
                    objectName: "ViewerDrawingClearWindow"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Clear This Window"
                    enabled: bar.tools && bar.tools.hasWindowDrawings
                    Accessible.description: "Removes the drawings of the window on screen; Undo brings them back"
                    onClicked: if (!bar.inert) bar.tools.clearWindowDrawings()
                }
                KitButton {
                    id: doneButton
                    objectName: "ViewerDrawingDone"
                    UserGuideMark.mark: "drawDone"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Done"
                    isProminent: true
                    onClicked: if (!bar.inert) bar.done()
                    KitToolTip { text: "Done (Esc)"; shown: doneButton.hovered }
                }
            }
        }
    }
}
