import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer

// The strip between the toolbar and the rows: the "Channels" column over the labels, then the
// window's ruler labels at their x positions.
Item {
    id: strip

    property ViewerModel viewer
    property var palette: KitPalette

    objectName: "ViewerTimeStrip"
    clip: true

    Rectangle {
        anchors.fill: parent
        color: strip.palette.rulerGround
    }
    Text {
        x: 10
        width: 104 - 16
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: "Channels"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: strip.palette.faintText
    }
    Rectangle {
        x: 103
        width: 1
        height: parent.height
        color: strip.palette.rowLine
    }
    Item {
        x: 104
        width: Math.max(parent.width - 104, 0)
        height: parent.height
        Accessible.ignored: true
        Repeater {
            model: strip.viewer ? strip.viewer.paging.rulerLabels : null
            delegate: Text {
                id: rulerLabel
                required property var model
                x: rulerLabel.model.x - implicitWidth / 2
                y: 12 - implicitHeight / 2
                text: rulerLabel.model.text
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.family: "DejaVu Sans Mono"
                color: strip.palette.faintText
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: strip.palette.rowLine
    }
}
