pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The bar of drawing mode: pen, highlighter, eraser, the five inks, the width menu, undo, clear
// and done. It writes only the tool, the colour and the width, one at a time, through the caller.
Item {
    id: bar
    property string tool: "pen"
    property string color: "red"
    // "Thin", "Medium" or "Thick".
    property string lineWidth: "Medium"
    property bool canUndo: false
    // [{raw, color}] in the order red, blue, black, green, yellow.
    property var inks: []
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal toolChosen(string tool)
    signal colourChosen(string color)
    signal widthChosen(string width)
    signal undo()
    signal clear()
    signal done()

    objectName: "ViewerDrawingBar"
    height: 46
    width: row.implicitWidth + 16
    PhoneViewerChipGround { anchors.fill: parent; shadow: bar.colours.barShadow; shadowOffset: 10 }
    component ToolPill: PhoneViewerCapsuleButton {
        property string raw
        readonly property bool chosen: bar.tool === raw
        anchors.verticalCenter: parent.verticalCenter
        capsuleHeight: 32
        fontSize: 13.5
        isSelected: chosen
        ground: chosen ? bar.colours.onTint : "transparent"
        ink: chosen ? bar.CompactEnvironment.accentColor : bar.colours.labelGrey
        iconInk: chosen ? bar.CompactEnvironment.accentColor : bar.colours.iconGrey
        onClicked: bar.toolChosen(raw)
    }
    Row {
        id: row
        x: 8
        height: parent.height
        spacing: 6
        ToolPill { objectName: "ViewerDrawPen"; identifier: objectName; raw: "pen"; icon: "pencil.tip"; text: "Pen" }
        ToolPill { objectName: "ViewerDrawHighlighter"; identifier: objectName; raw: "highlighter"; icon: "highlighter"; text: "Highlighter" }
        PhoneViewerRoundButton {
            objectName: "ViewerDrawEraser"
            identifier: objectName
            accessibleName: "Eraser"
            isSelected: bar.tool === "eraser"
            anchors.verticalCenter: parent.verticalCenter
            icon: "eraser"
            iconSize: 16
            iconWeight: "regular"
            ground: bar.tool === "eraser" ? bar.colours.onTint : "transparent"
            ink: bar.tool === "eraser" ? bar.CompactEnvironment.accentColor : bar.colours.iconGrey
            onClicked: bar.toolChosen("eraser")
        }
        Repeater {
            model: bar.inks
            delegate: PhonePressedButton {
                id: swatch
                required property var modelData
                readonly property bool chosen: bar.color === modelData.raw
                objectName: "ViewerDrawColour-" + modelData.raw
                identifier: objectName
                accessibleName: modelData.raw.charAt(0).toUpperCase() + modelData.raw.slice(1)
                isSelected: chosen
                // A new list of inks (the appearance changed) takes the swatches out of the row first.
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                width: 28
                height: 32
                onClicked: bar.colourChosen(swatch.modelData.raw)
                Rectangle {
                    anchors.centerIn: parent
                    width: 26
                    height: 26
                    radius: 13
                    color: "transparent"
                    border.width: 1.5
                    border.color: swatch.chosen ? swatch.modelData.color : "transparent"
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    radius: 10
                    color: swatch.modelData.color
                }
            }
        }
        PhonePressedButton {
            objectName: "ViewerDrawWidth"
            identifier: objectName
            accessibleName: "Width, " + bar.lineWidth
            anchors.verticalCenter: parent.verticalCenter
            width: dots.implicitWidth + 16
            height: 32
            onClicked: widthMenu.open()
            Row {
                id: dots
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: ["Thin", "Medium", "Thick"]
                    delegate: Rectangle {
                        required property string modelData
                        width: 5
                        height: 5
                        radius: 2.5
                        color: bar.lineWidth === modelData ? bar.colours.ink : bar.colours.mutedGrey
                    }
                }
            }
            PhoneMenu {
                id: widthMenu
                y: -implicitHeight
                Repeater {
                    model: ["Thin", "Medium", "Thick"]
                    delegate: MenuItem {
                        id: widthItem
                        required property string modelData
                        text: modelData
                        checkable: true
                        checked: bar.lineWidth === modelData
                        onTriggered: bar.widthChosen(widthItem.modelData)
                    }
                }
            }
        }
        PhoneViewerRoundButton {
            objectName: "ViewerDrawUndo"
            identifier: objectName
            accessibleName: "Undo"
            enabled: bar.canUndo
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow.uturn.backward"
            iconSize: 16
            iconWeight: "regular"
            ground: "transparent"
            ink: bar.canUndo ? bar.colours.iconGrey : bar.colours.mutedGrey
            onClicked: bar.undo()
        }
        PhoneViewerCapsuleButton {
            objectName: "ViewerDrawClear"
            identifier: objectName
            anchors.verticalCenter: parent.verticalCenter
            capsuleHeight: 32
            fontSize: 13.5
            text: "Clear"
            onClicked: bar.clear()
        }
        PhoneViewerCapsuleButton {
            objectName: "ViewerDrawDone"
            identifier: objectName
            anchors.verticalCenter: parent.verticalCenter
            capsuleHeight: 32
            fontSize: 13.5
            text: "Done"
            ground: bar.CompactEnvironment.accentColor
            ink: bar.CompactEnvironment.onAccentColor
            onClicked: bar.done()
        }
    }
}
