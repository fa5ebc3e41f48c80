import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Viewer

// The two-point caliper over the trace plot: the shaded band between cursors A and B, the two
// cursor lines, their handles (drag sideways, or adjust with assistive technologies) and the
// readout card at the bottom centre. Band and lines take no input.
Item {
    id: overlay

    property ViewerToolsModel tools   // ViewerToolsModel
    readonly property var readout: tools ? tools.caliper : ({})
    readonly property real plotW: Math.max(width, 1)
    readonly property real xA: plotW * (tools ? tools.caliperA : 0.4)
    readonly property real xB: plotW * (tools ? tools.caliperB : 0.6)
    readonly property color caliperColor: KitPalette.isDark ? "#40C8E0" : "#30B0C7"

    objectName: "WaveformCaliperPlot"

    Rectangle {
        objectName: "CaliperBand"
        x: Math.min(overlay.xA, overlay.xB)
        width: Math.abs(overlay.xB - overlay.xA)
        height: overlay.height
        color: KitPalette.withOpacity(overlay.caliperColor, 0.08)
    }
    Rectangle { x: overlay.xA - 0.75; width: 1.5; height: overlay.height; color: overlay.caliperColor }
    Rectangle { x: overlay.xB - 0.75; width: 1.5; height: overlay.height; color: overlay.caliperColor }

    // Handle A, then handle B on top of it: B takes the touch where the two overlap.
    Repeater {
        model: 2
        delegate: Item {
            id: handle
            required property int index
            readonly property bool isA: index === 0
            readonly property string letter: isA ? "A" : "B"
            objectName: "CaliperCursor" + letter
            x: (isA ? overlay.xA : overlay.xB) - 22
            y: 0
            width: 44
            height: 44
            Accessible.role: Accessible.Slider
            Accessible.name: "Caliper cursor " + letter
            Accessible.description: "Drag, or swipe up or down to move the cursor"
            readonly property string accessibleValue: overlay.readout[isA ? "valueA" : "valueB"] || ""
            Accessible.onIncreaseAction: overlay.tools.caliperAdjust(isA, 1)
            Accessible.onDecreaseAction: overlay.tools.caliperAdjust(isA, -1)
            Rectangle {
                anchors.centerIn: parent
                width: 24
                height: 24
                radius: 12
                color: overlay.caliperColor
                Text {
                    anchors.centerIn: parent
                    text: handle.letter
                    font.pixelSize: 11
                    font.bold: true
                    color: "white"
                }
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                onPressed: (mouse) => overlay.tools.caliperDrag(handle.isA, mapToItem(overlay, mouse.x, mouse.y).x)
                onPositionChanged: (mouse) => overlay.tools.caliperDrag(handle.isA, mapToItem(overlay, mouse.x, mouse.y).x)
                onReleased: overlay.tools.caliperDragEnded()
                onCanceled: overlay.tools.caliperDragEnded()
            }
        }
    }

    // The readout card.
    Rectangle {
        id: card
        objectName: "CaliperReadout"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: Math.max(0, Math.min(420, overlay.width - 16,
                                    Math.max(values.implicitWidth, samplesRow.implicitWidth, placeholder.implicitWidth,
                                             title.implicitWidth + 12 + trailingControls.implicitWidth) + 20))
        height: column.implicitHeight + 20
        radius: 12
        color: KitPalette.withOpacity(KitPalette.workspaceSurfaceFill, 0.94)
        border.width: 1
        border.color: KitPalette.workspaceControlLine
        Accessible.role: Accessible.Grouping
        Accessible.name: "CaliperReadout"

        Column {
            id: column
            x: 10
            y: 10
            width: card.width - 20
            spacing: 6

            Item {
                id: header
                width: column.width
                height: 18
                Row {
                    id: title
                    spacing: 4
                    anchors.verticalCenter: parent.verticalCenter
                    KitSymbol { name: "ruler"; size: 12; color: overlay.caliperColor; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "Caliper"
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: overlay.caliperColor
                    }
                }
                Row {
                    id: trailingControls
                    spacing: 8
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    AbstractButton {
                        id: channelButton
                        objectName: "CaliperChannelMenu"
                        Accessible.name: "Measured channel"
                        implicitWidth: channelLabel.implicitWidth + 16
                        implicitHeight: 18
                        contentItem: Row {
                            spacing: 3
                            Text {
                                id: channelLabel
                                text: overlay.readout.channelLabel || "Channel"
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                color: KitPalette.workspaceText
                            }
                            KitSymbol { name: "chevron.up.chevron.down"; size: 9; color: KitPalette.workspaceSecondaryText; anchors.verticalCenter: parent.verticalCenter }
                        }
                        onClicked: channelMenu.popup(channelButton, 0, channelButton.height)
                        Menu {
                            id: channelMenu
                            Repeater {
                                model: overlay.tools ? overlay.tools.caliperChannels : []
                                delegate: MenuItem {
                                    required property var modelData
                                    text: modelData.label
                                    onTriggered: overlay.tools.chooseCaliperChannel(modelData.traceId)
                                }
                            }
                        }
                    }
                    AbstractButton {
                        id: rangeButton
                        objectName: "CaliperRangeMenu"
                        visible: overlay.readout.showsRangeMenu === true
                        Accessible.name: "Use A to B"
                        implicitWidth: rangeLabel.implicitWidth + 16
                        implicitHeight: 18
                        hoverEnabled: true
                        contentItem: Row {
                            spacing: 3
                            Text {
                                id: rangeLabel
                                text: "Use A\u2013B"
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                color: KitPalette.workspaceText
                            }
                            KitSymbol { name: "chevron.down"; size: 9; color: KitPalette.workspaceSecondaryText; anchors.verticalCenter: parent.verticalCenter }
                        }
                        KitToolTip { text: "Use A to B"; shown: rangeButton.hovered }
                        onClicked: rangeMenu.popup(rangeButton, 0, rangeButton.height)
                        Menu {
                            id: rangeMenu
                            MenuItem { text: overlay.tools ? overlay.tools.caliperMenu[0].title : ""; onTriggered: overlay.tools.caliperRangeAction(0) }
                            Menu {
                                title: "Analyse A to B"
                                MenuItem { text: "Power Spectrum"; onTriggered: overlay.tools.caliperRangeAction(1) }
                                MenuItem { text: "Time-Domain Metrics"; onTriggered: overlay.tools.caliperRangeAction(2) }
                                MenuItem { text: "Spectrogram"; onTriggered: overlay.tools.caliperRangeAction(3) }
                            }
                            MenuItem { text: overlay.tools ? overlay.tools.caliperMenu[4].title : ""; onTriggered: overlay.tools.caliperRangeAction(4) }
                            MenuItem { text: overlay.tools ? overlay.tools.caliperMenu[5].title : ""; onTriggered: overlay.tools.caliperRangeAction(5) }
                            MenuItem { text: overlay.tools ? overlay.tools.caliperMenu[6].title : ""; onTriggered: overlay.tools.caliperRangeAction(6) }
                        }
                    }
                    AbstractButton {
                        id: closeButton
                        objectName: "CaliperClose"
                        Accessible.name: "Hide caliper"
                        implicitWidth: 16
                        implicitHeight: 16
                        hoverEnabled: true
                        contentItem: KitSymbol { name: "xmark.circle.fill"; size: 14; color: KitPalette.workspaceSecondaryText }
                        KitToolTip { text: ViewerKeys.help("Hide Caliper", "Shift+Ctrl+K"); shown: closeButton.hovered }
                        onClicked: overlay.tools.closeCaliper()
                    }
                }
            }

            Row {
                id: values
                objectName: "CaliperValues"
                visible: overlay.readout.hasMeasurement === true
                spacing: 14
                Repeater {
                    model: overlay.readout.cells || []
                    delegate: Column {
                        required property var modelData
                        objectName: "CaliperValue-" + modelData.label
                        spacing: 1
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label + " " + modelData.value
                        Text {
                            text: modelData.label
                            font.pixelSize: 10
                            color: KitPalette.workspaceSecondaryText
                        }
                        Text {
                            text: modelData.value
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                            color: KitPalette.workspaceText
                        }
                    }
                }
            }
            Row {
                id: samplesRow
                visible: overlay.readout.hasMeasurement === true
                spacing: 12
                Repeater {
                    model: overlay.readout.samples || []
                    delegate: Text {
                        required property var modelData
                        text: modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: KitPalette.workspaceSecondaryText
                    }
                }
            }
            Text {
                id: placeholder
                objectName: "CaliperPlaceholder"
                visible: overlay.readout.hasMeasurement !== true
                text: overlay.readout.placeholder || ""
                font.pixelSize: 10
                color: KitPalette.workspaceSecondaryText
            }
        }
    }
}
