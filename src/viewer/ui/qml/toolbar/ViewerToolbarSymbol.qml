import QtQuick
import QtQuick.Shapes

// A symbol of the viewer's controls by its name, drawn as strokes (and fills for the solid
// ones) on a 20-unit grid scaled to `size`. Unknown names draw nothing.
Item {
    id: symbol
    property string name
    property real size: 15
    property color color: "black"
    property real weight: 1.6

    readonly property var strokes: ({
        "chevron.left": ["M12.5 4 L6.5 10 L12.5 16"],
        "chevron.right": ["M7.5 4 L13.5 10 L7.5 16"],
        "play.fill": ["M6 3.5 L16 10 L6 16.5 Z"],
        "pause.fill": ["M6 4 L8.6 4 L8.6 16 L6 16 Z", "M11.4 4 L14 4 L14 16 L11.4 16 Z"],
        "arrow.left.and.right": ["M2.5 10 L17.5 10", "M6 6.5 L2.5 10 L6 13.5", "M14 6.5 L17.5 10 L14 13.5"],
        "arrow.up.and.down": ["M10 2.5 L10 17.5", "M6.5 6 L10 2.5 L13.5 6", "M6.5 14 L10 17.5 L13.5 14"],
        "arrow.up.arrow.down": ["M7 16.5 L7 3.5", "M4 6.5 L7 3.5 L10 6.5", "M13 3.5 L13 16.5", "M10 13.5 L13 16.5 L16 13.5"],
        "rectangle.grid.1x2": ["M3 3.5 L17 3.5 L17 16.5 L3 16.5 Z", "M3 10 L17 10"],
        "slider.horizontal.3": ["M3 5.5 L17 5.5", "M3 10 L17 10", "M3 14.5 L17 14.5",
                                "M7 4 L7 7 M13 8.5 L13 11.5 M9 13 L9 16"],
        "checklist": ["M3 5 L4.5 6.5 L7 4", "M3 12 L4.5 13.5 L7 11", "M9.5 5.5 L17 5.5", "M9.5 12.5 L17 12.5"],
        "camera.filters": ["M10 3 A4.3 4.3 0 1 1 9.99 3 Z", "M6.6 8.6 A4.3 4.3 0 1 1 6.59 8.6 Z",
                           "M13.4 8.6 A4.3 4.3 0 1 1 13.39 8.6 Z"],
        "tag": ["M3 3 L10 3 L17 10 L10 17 L3 10 Z", "M6.5 6.5 L6.6 6.6"],
        "tag.fill": ["M3 3 L10 3 L17 10 L10 17 L3 10 Z"],
        "pencil.tip": ["M4 16 L5 12 L13.5 3.5 L16.5 6.5 L8 15 Z", "M11.5 5.5 L14.5 8.5"],
        "ruler": ["M2.5 7 L17.5 7 L17.5 13 L2.5 13 Z", "M6 7 L6 9.5 M9.5 7 L9.5 10.5 M13 7 L13 9.5"],
        "minus.magnifyingglass": ["M8.5 3 A5.5 5.5 0 1 1 8.49 3 Z", "M12.5 12.5 L17 17", "M6 8.5 L11 8.5"],
        "plus.magnifyingglass": ["M8.5 3 A5.5 5.5 0 1 1 8.49 3 Z", "M12.5 12.5 L17 17", "M6 8.5 L11 8.5 M8.5 6 L8.5 11"],
        "plus.viewfinder": ["M3 7 L3 3 L7 3", "M13 3 L17 3 L17 7", "M17 13 L17 17 L13 17", "M7 17 L3 17 L3 13",
                            "M7 10 L13 10 M10 7 L10 13"],
        "arrow.uturn.backward": ["M7 4.5 L3.5 8 L7 11.5", "M3.5 8 L12 8 A4.5 4.5 0 0 1 12 17 L8 17"],
        "waveform.path.badge.plus": ["M1.5 10 L4 10 L5.5 5 L8 15 L10 7 L11.5 10 L13 10",
                                     "M16 11 L16 18 M12.5 14.5 L19.5 14.5"],
        "nosign": ["M10 2.5 A7.5 7.5 0 1 1 9.99 2.5 Z", "M4.7 4.7 L15.3 15.3"],
        "list.bullet.rectangle": ["M2.5 3.5 L17.5 3.5 L17.5 16.5 L2.5 16.5 Z", "M6 7.5 L6.1 7.5 M6 12.5 L6.1 12.5",
                                  "M8.5 7.5 L14.5 7.5 M8.5 12.5 L14.5 12.5"],
        "chart.xyaxis.line": ["M3 2.5 L3 17 L17.5 17", "M5 14 L8.5 8.5 L11.5 11.5 L16.5 4.5"],
        "square.and.arrow.up": ["M7 7.5 L4.5 7.5 L4.5 17.5 L15.5 17.5 L15.5 7.5 L13 7.5", "M10 12 L10 2.5",
                                "M7 5.5 L10 2.5 L13 5.5"],
        "rectangle.split.2x1": ["M2.5 4 L17.5 4 L17.5 16 L2.5 16 Z", "M10 4 L10 16"],
        "ellipsis": ["M4.5 10 L4.6 10", "M10 10 L10.1 10", "M15.5 10 L15.6 10"],
        "electrode.head": ["M10 2.5 A7.5 7.9 0 1 1 9.99 2.5 Z", "M9 2.7 L10 0.8 L11 2.7",
                           "M7 7.5 L7.1 7.5 M13 7.5 L13.1 7.5 M10 10.5 L10.1 10.5 M7 13.5 L7.1 13.5 M13 13.5 L13.1 13.5"],
        "link": ["M8.5 11.5 L11.5 8.5", "M9 6 L11 4 A3 3 0 0 1 16 9 L14 11", "M11 14 L9 16 A3 3 0 0 1 4 11 L6 9"],
        "checkmark": ["M4 10.6 L8.4 15 L16.4 5.6"],
        "timer": ["M10 4 A6.5 6.5 0 1 1 9.99 4 Z", "M10 10.5 L10 7", "M8 1.8 L12 1.8"],
        "printer": ["M6 7 L6 2.5 L14 2.5 L14 7", "M4 14 L2.5 14 L2.5 7 L17.5 7 L17.5 14 L16 14",
                    "M6 11.5 L14 11.5 L14 17.5 L6 17.5 Z"],
        "keyboard": ["M2 5 L18 5 L18 15 L2 15 Z", "M6 12 L14 12", "M5 8.5 L5.1 8.5 M8.5 8.5 L8.6 8.5 M12 8.5 L12.1 8.5 M15 8.5 L15.1 8.5"],
        "plus": ["M10 4 L10 16", "M4 10 L16 10"],
        "circle.grid.cross": ["M10 3 L10.1 3 M10 17 L10.1 17 M3 10 L3.1 10 M17 10 L17.1 10 M10 10 L10.1 10"],
        "selection.pin.in.out": ["M3 5 L3 3 L5 3 M8 3 L12 3 M15 3 L17 3 L17 5 M17 8 L17 12 M17 15 L17 17 L15 17 M12 17 L8 17 M5 17 L3 17 L3 15 M3 12 L3 8"],
        "waveform": ["M1.5 10 L4 10 L6 4 L9 16 L11.5 7 L13.5 12 L15 10 L18.5 10"]
    })
    readonly property var filled: ({ "play.fill": true, "pause.fill": true, "tag.fill": true })
    readonly property var paths: strokes[name] || []
    readonly property bool isFilled: filled[name] === true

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
            strokeColor: symbol.paths.length > 0 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: symbol.isFilled && symbol.paths.length > 0 ? symbol.color : "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.paths.length > 0 ? symbol.paths[0] : "M0 0" }
        }
        ShapePath {
            strokeColor: symbol.paths.length > 1 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: symbol.isFilled && symbol.paths.length > 1 ? symbol.color : "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.paths.length > 1 ? symbol.paths[1] : "M0 0" }
        }
        ShapePath {
            strokeColor: symbol.paths.length > 2 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.paths.length > 2 ? symbol.paths[2] : "M0 0" }
        }
        ShapePath {
            strokeColor: symbol.paths.length > 3 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.paths.length > 3 ? symbol.paths[3] : "M0 0" }
        }
        ShapePath {
            strokeColor: symbol.paths.length > 4 ? symbol.color : "transparent"
            strokeWidth: symbol.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: symbol.paths.length > 4 ? symbol.paths[4] : "M0 0" }
        }
    }
}
