import QtQuick
import QtQuick.Shapes

// A symbol of the kit by its name ("info.circle", "trash", "chevron.down", "xmark.octagon",
// "exclamationmark.triangle", "checkmark"), drawn as strokes on a 20-unit grid scaled to `size`.
Item {
    id: symbol
    property string name
    property real size: 13
    property color color: "black"
    property real weight: 1.6   // stroke width on the 20-unit grid

    readonly property var paths: ({
        "info.circle": ["M10 1.8 A8.2 8.2 0 1 1 9.99 1.8 Z", "M10 9 L10 14.6", "M10 5.6 L10 6.2"],
        "trash": ["M3.5 5 L16.5 5", "M8 5 L8 3 L12 3 L12 5", "M5 5 L5.9 17 L14.1 17 L15 5", "M8.4 8 L8.6 14",
                  "M11.6 8 L11.4 14"],
        "chevron.down": ["M4 7 L10 13 L16 7"],
        "xmark.octagon": ["M6.6 1.8 L13.4 1.8 L18.2 6.6 L18.2 13.4 L13.4 18.2 L6.6 18.2 L1.8 13.4 L1.8 6.6 Z",
                          "M7 7 L13 13", "M13 7 L7 13"],
        "exclamationmark.triangle": ["M10 2 L18.6 17.4 L1.4 17.4 Z", "M10 7.4 L10 12", "M10 14.6 L10 15"],
        "checkmark": ["M4 10.6 L8.4 15 L16.4 5.6"]
    })
    readonly property var strokes: paths[name] || []

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Shape {
        anchors.centerIn: parent
        width: 20
        height: 20
        scale: symbol.size / 20
        antialiasing: true
        ShapePath {
            strokeColor: symbol.strokes.length > 0 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.strokes.length > 0 ? symbol.strokes[0] : "M0 0" }
        }
        ShapePath {
            strokeColor: symbol.strokes.length > 1 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.strokes.length > 1 ? symbol.strokes[1] : "M0 0" }
        }
        ShapePath {
            strokeColor: symbol.strokes.length > 2 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.strokes.length > 2 ? symbol.strokes[2] : "M0 0" }
        }
        ShapePath {
            strokeColor: symbol.strokes.length > 3 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.strokes.length > 3 ? symbol.strokes[3] : "M0 0" }
        }
        ShapePath {
            strokeColor: symbol.strokes.length > 4 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.strokes.length > 4 ? symbol.strokes[4] : "M0 0" }
        }
    }
}
