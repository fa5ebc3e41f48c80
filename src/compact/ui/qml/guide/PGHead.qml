pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's small head map: the largest square that fits, centred; a disc shaded by a radial
// gradient through `colours` from (0.5, 0.62) of the square out to 0.55 of its side (the raised
// fill when there are none), a thin outline, and each label [name, x, y] at its place as
// fractions of the side, white over colours and in the label grey otherwise.
Item {
    id: head
    property var colours: []
    property var labels: []
    property string mark: ""

    readonly property real side: Math.min(width, height)
    readonly property bool shaded: colours.length > 0
    readonly property real originX: (width - side) / 2
    readonly property real originY: (height - side) / 2

    UserGuideMark.mark: head.mark

    Shape {
        x: head.originX
        y: head.originY
        width: head.side
        height: head.side
        antialiasing: true
        ShapePath {
            strokeColor: "transparent"
            fillColor: head.shaded ? "transparent" : PhonePalette.controlGroundOnCard
            fillGradient: head.shaded ? gradient : null
            PathAngleArc {
                centerX: head.side / 2
                centerY: head.side / 2
                radiusX: head.side / 2
                radiusY: head.side / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: Qt.alpha(PhonePalette.secondaryText, 0.5)
            strokeWidth: 1
            fillColor: "transparent"
            PathAngleArc {
                centerX: head.side / 2
                centerY: head.side / 2
                radiusX: head.side / 2 - 0.5
                radiusY: head.side / 2 - 0.5
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
    RadialGradient {
        id: gradient
        centerX: 0.5 * head.side
        centerY: 0.62 * head.side
        focalX: centerX
        focalY: centerY
        centerRadius: 0.55 * head.side
        GradientStop { position: 0; color: head.colours[0] ?? "transparent" }
        GradientStop { position: 0.5; color: head.colours[1] ?? head.colours[0] ?? "transparent" }
        GradientStop { position: 1; color: head.colours[2] ?? head.colours[1] ?? head.colours[0] ?? "transparent" }
    }
    Repeater {
        model: head.labels
        delegate: Text {
            required property var modelData
            x: head.originX + modelData[1] * head.side - width / 2
            y: head.originY + modelData[2] * head.side - height / 2
            text: modelData[0]
            font: PhoneMetrics.fontOf(Math.max(0.06 * head.side, 7), "semibold")
            color: head.shaded ? "white" : PhonePalette.secondaryText
            textFormat: Text.PlainText
        }
    }
}
