pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Nevoscan.Compact

// The head seen from above, nose up, with one mark per electrode that has a head position: bad
// channels as red dots, suggested ones as orange rings, the others as grey dots (paler while
// `dimmed`), each with its label under it. A drawing `side` points wide and side + 10 tall,
// centred across the width; read as one element ("Head from above, bad: …, suggested: …").
// `layout`: the confirmed placement's positions [{label, x, y, z}], or nothing for the built-in
// 10-20/10-10 table. Draws only what it is given.
Item {
    id: map
    property var labels: []
    property var bad: []
    property var suggested: []
    property var layout: undefined
    property bool dimmed: false
    property real side: 250
    property string identifier: "BadChannelMap"

    readonly property var drawing: PhonePreprocessViews.badChannelMap(labels, bad, suggested, layout, dimmed, side)
    readonly property real headX: drawing.centreX
    readonly property real headY: drawing.centreY
    readonly property real headRadius: drawing.radius

    objectName: identifier
    width: parent ? parent.width : side
    implicitWidth: side
    implicitHeight: side + 10
    height: implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: drawing.label

    Item {
        id: canvas
        objectName: "PhoneBadChannelMapDrawing"
        x: Math.round((map.width - map.side) / 2)
        width: map.side
        height: map.side + 10
        Accessible.ignored: true

        Rectangle {
            objectName: "PhoneBadChannelMapHead"
            x: map.headX - map.headRadius
            y: map.headY - map.headRadius
            width: 2 * map.headRadius
            height: width
            radius: map.headRadius
            color: PhonePalette.badChannelMapFill
            border.width: 1.2
            border.color: PhonePalette.badChannelMapStroke
        }
        Shape {
            anchors.fill: parent
            antialiasing: true
            ShapePath {
                strokeColor: PhonePalette.badChannelMapStroke
                strokeWidth: 1.2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                startX: map.headX - 0.12 * map.headRadius
                startY: map.headY - 0.99 * map.headRadius
                PathLine { x: map.headX; y: map.headY - 1.11 * map.headRadius }
                PathLine { x: map.headX + 0.12 * map.headRadius; y: map.headY - 0.99 * map.headRadius }
            }
            ShapePath {
                strokeColor: PhonePalette.badChannelMapStroke
                strokeWidth: 1.2
                fillColor: "transparent"
                PathAngleArc {
                    centerX: map.headX - 1.035 * map.headRadius; centerY: map.headY
                    radiusX: 0.05 * map.headRadius; radiusY: 0.16 * map.headRadius
                    startAngle: 0; sweepAngle: 360
                }
            }
            ShapePath {
                strokeColor: PhonePalette.badChannelMapStroke
                strokeWidth: 1.2
                fillColor: "transparent"
                PathAngleArc {
                    centerX: map.headX + 1.035 * map.headRadius; centerY: map.headY
                    radiusX: 0.05 * map.headRadius; radiusY: 0.16 * map.headRadius
                    startAngle: 0; sweepAngle: 360
                }
            }
        }
        Repeater {
            model: map.drawing.electrodes
            delegate: Item {
                id: electrode
                required property var modelData
                readonly property string mark: modelData.mark
                objectName: "PhoneBadChannelMapElectrode-" + modelData.label
                x: modelData.x
                y: modelData.y
                Rectangle {
                    visible: electrode.mark === "suggested"
                    x: -8; y: -8
                    width: 16; height: 16
                    radius: 8
                    color: "transparent"
                    border.width: 1.6
                    border.color: PhonePalette.badChannelMapStroke2
                }
                Rectangle {
                    readonly property real across: electrode.mark === "bad" ? 11 : 6.4
                    x: -across / 2; y: -across / 2
                    width: across; height: across
                    radius: across / 2
                    color: electrode.mark === "bad" ? PhonePalette.badChannelRed
                         : electrode.mark === "suggested" ? PhonePalette.badChannelMapStroke2
                         : electrode.mark === "dimmed" ? PhonePalette.badChannelMapTone : PhonePalette.badChannelMapFill2
                }
                Text {
                    objectName: "PhoneBadChannelMapLabel"
                    x: -implicitWidth / 2
                    y: electrode.modelData.labelBelow - implicitHeight / 2
                    text: electrode.modelData.label
                    textFormat: Text.PlainText
                    font: PhoneMetrics.font(electrode.mark === "bad" || electrode.mark === "suggested"
                                            ? "badChannelMapBold10" : "badChannelMapMedium9")
                    color: electrode.mark === "bad" ? PhonePalette.badChannelMapTone4
                         : electrode.mark === "suggested" ? PhonePalette.badChannelMapTone5
                         : electrode.mark === "dimmed" ? PhonePalette.badChannelMapTone3 : PhonePalette.badChannelMapTone2
                }
            }
        }
    }
}
