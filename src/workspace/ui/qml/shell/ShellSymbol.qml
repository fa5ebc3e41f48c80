import QtQuick
import Nevoscan.Workspace 1.0

// A symbol of the shell, keyed by its symbol name and drawn as vector paths on a 24-unit grid, so
// that it takes any palette colour and stays sharp at every size.
Item {
    id: root

    property string name
    property color color: "black"
    // The colour of the cut-out marks of filled symbols (the cross of "xmark.circle.fill").
    property color innerColor: "white"
    property real size: 13
    // Stroke width in grid units: 2 reads as medium weight, 2.6 as bold.
    property real weight: 2

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    readonly property var entry: root.table[root.name] !== undefined ? root.table[root.name] : root.table["questionmark"]

    function cells(columns, rows) {
        const gap = 1.6
        const w = (17 - gap * (columns - 1)) / columns
        const h = (rows === columns ? 17 : 13) 
        const ch = (h - gap * (rows - 1)) / rows
        const top = rows === columns ? 3.5 : 5.5
        let d = ""
        for (let r = 0; r < rows; ++r)
            for (let c = 0; c < columns; ++c) {
                const x = 3.5 + c * (w + gap)
                const y = top + r * (ch + gap)
                d += "M" + x + " " + y + " h" + w + " v" + ch + " h" + (-w) + " Z "
            }
        return d
    }

    readonly property var table: ({
        "house": {s: "M3 11.5 L12 4 L21 11.5 M5.5 9.5 V20 H10 V14.5 H14 V20 H18.5 V9.5"},
        "waveform.path.ecg": {s: "M2 12.5 H6 L8.5 6 L11.5 18.5 L14 8.5 L16 14.5 L17.5 12.5 H22"},
        "waveform.path": {s: "M2 12 C4 5.5 6 5.5 7 12 S10 18.5 12 12 S15 5.5 17 12 S20 18.5 22 12"},
        "rectangle.stack": {s: "M6.5 4.5 H17.5 M4.5 7.5 H19.5 M3 10.5 H21 V20 H3 Z"},
        "wand.and.stars": {s: "M4 20.5 L14.5 10 M13 8.5 L16 11.5 M18 3 V7 M16 5 H20 M20 13 V16 M18.5 14.5 H21.5 M9 3 V6 M7.5 4.5 H10.5"},
        "rectangle.split.2x1": {s: "M3 5 H21 V19 H3 Z M12 5 V19"},
        "chart.xyaxis.line": {s: "M4 3 V20 H21 M7 15.5 L11 10 L14 13 L19.5 6"},
        "square.grid.3x3": {s: "M4 4 H20 V20 H4 Z M9.33 4 V20 M14.67 4 V20 M4 9.33 H20 M4 14.67 H20"},
        "square.grid.3x3.fill": {f: cells(3, 3)},
        "square.grid.4x3.fill": {f: cells(4, 3)},
        "chart.line.uptrend.xyaxis": {s: "M4 3 V20 H21 M7 16 L11 12 L14 14 L20 7.5 M16 7.5 H20 V11.5"},
        "chart.bar.xaxis": {s: "M3 20.5 H21 M6.5 17.5 V13 M10.5 17.5 V7 M14.5 17.5 V10 M18.5 17.5 V4.5"},
        "function": {s: "M16 4 C12.5 3.5 11.8 6 11.3 9 L9.8 17 C9.3 20 8.2 20.8 6 20.5 M7.5 10 H15 M14 13.5 L19.5 19.5 M19.5 13.5 L14 19.5"},
        "shippingbox": {s: "M12 3 L20.5 7.5 V16.5 L12 21 L3.5 16.5 V7.5 Z M3.5 7.5 L12 12 L20.5 7.5 M12 12 V21 M7.75 5.25 L16.25 9.75"},
        "slider.horizontal.3": {s: "M3 6 H21 M3 12 H21 M3 18 H21 M8 3.5 V8.5 M16 9.5 V14.5 M10 15.5 V20.5"},
        "sidebar.leading": {s: "M3 4.5 H21 V19.5 H3 Z M9.5 4.5 V19.5 M5.3 8 H7.3 M5.3 11 H7.3"},
        "sidebar.trailing": {s: "M3 4.5 H21 V19.5 H3 Z M14.5 4.5 V19.5 M16.7 8 H18.7 M16.7 11 H18.7"},
        "plus": {s: "M12 5 V19 M5 12 H19"},
        "xmark": {s: "M6.5 6.5 L17.5 17.5 M17.5 6.5 L6.5 17.5"},
        "square.and.arrow.down": {s: "M12 3 V14.5 M8 10.5 L12 14.5 L16 10.5 M9 7.5 H5 V21 H19 V7.5 H15"},
        "magnifyingglass": {s: "M10.5 3.5 A6.5 6.5 0 1 1 10.49 3.5 Z M15.3 15.3 L20.5 20.5"},
        "xmark.circle.fill": {f: "M12 2.5 A9.5 9.5 0 1 1 11.99 2.5 Z", i: "M8.8 8.8 L15.2 15.2 M15.2 8.8 L8.8 15.2"},
        "exclamationmark.triangle": {s: "M12 3.5 L21.5 20 H2.5 Z M12 9.5 V14 M12 16.9 V17.1"},
        "exclamationmark.triangle.fill": {f: "M12 2.5 L22.5 20.5 H1.5 Z", i: "M12 9 V14 M12 16.9 V17.1"},
        "folder": {s: "M3 6.5 C3 5.7 3.7 5 4.5 5 H9.5 L11.5 7 H19.5 C20.3 7 21 7.7 21 8.5 V18 C21 18.8 20.3 19.5 19.5 19.5 H4.5 C3.7 19.5 3 18.8 3 18 Z"},
        "gearshape": {s: "M12 9 A3 3 0 1 1 11.99 9 Z M12 5.5 A6.5 6.5 0 1 1 11.99 5.5 Z M12 2.5 V5.5 M12 18.5 V21.5 M2.5 12 H5.5 M18.5 12 H21.5 M5.3 5.3 L7.4 7.4 M16.6 16.6 L18.7 18.7 M5.3 18.7 L7.4 16.6 M16.6 7.4 L18.7 5.3"},
        "book": {s: "M12 6.5 C10 5 7 4.5 3 5 V19 C7 18.5 10 19 12 20.5 C14 19 17 18.5 21 19 V5 C17 4.5 14 5 12 6.5 Z M12 6.5 V20.5"},
        "keyboard": {s: "M2.5 6 H21.5 V18 H2.5 Z M6 9.5 H6.2 M9.4 9.5 H9.6 M12.8 9.5 H13 M16.2 9.5 H16.4 M6 12.5 H6.2 M18 9.5 H18.2 M9.4 12.5 H9.6 M12.8 12.5 H13 M16.2 12.5 H18.2 M8 15.2 H16"},
        "pin": {s: "M8.5 3.5 H15.5 M10 3.5 V9 L7 13 H17 L14 9 V3.5 M12 13 V21"},
        "pin.slash": {s: "M8.5 3.5 H15.5 M10 3.5 V9 L7 13 H17 L14 9 V3.5 M12 13 V21 M4 4 L20 20"},
        "arrow.left": {s: "M19 12 H5 M11 6 L5 12 L11 18"},
        "arrow.right": {s: "M5 12 H19 M13 6 L19 12 L13 18"},
        "questionmark": {s: "M9 9 C9 5 15 5 15 9 C15 12 12 12 12 15 M12 18.4 V18.6"}
    })

    function svgColor(c) {
        return "rgb(" + Math.round(c.r * 255) + "," + Math.round(c.g * 255) + "," + Math.round(c.b * 255) + ")"
    }
    readonly property string svg: {
        const e = root.entry
        let body = ""
        if (e.s !== undefined)
            body += "<path d='" + e.s + "' fill='none' stroke='" + svgColor(root.color) + "' stroke-opacity='" + root.color.a
                  + "' stroke-width='" + root.weight + "' stroke-linecap='round' stroke-linejoin='round'/>"
        if (e.f !== undefined)
            body += "<path d='" + e.f + "' fill='" + svgColor(root.color) + "' fill-opacity='" + root.color.a + "'/>"
        if (e.i !== undefined)
            body += "<path d='" + e.i + "' fill='none' stroke='" + svgColor(root.innerColor) + "' stroke-opacity='" + root.innerColor.a
                  + "' stroke-width='" + (root.weight * 1.1) + "' stroke-linecap='round'/>"
        return "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>" + body + "</svg>"
    }

    // Drawn as an image so that it clips and layers like every other image of the scene.
    Image {
        anchors.fill: parent
        sourceSize: Qt.size(Math.ceil(root.size * 2), Math.ceil(root.size * 2))
        smooth: true
        mipmap: true
        source: "data:image/svg+xml;utf8," + encodeURIComponent(root.svg)
    }
}
