import QtQuick

// A small window in the light or dark palette: ground, top bar, sidebar, their hairlines and two
// traces; "system" shows the light scene on the leading half over the dark one.
Item {
    id: thumb
    property string appearance: "light"
    clip: true
    Accessible.ignored: true

    component Scene: Item {
        id: scene
        property bool dark: false
        readonly property color ground: dark ? Qt.rgba(0.11, 0.11, 0.12, 1) : "white"
        readonly property color panel: dark ? Qt.rgba(0.17, 0.17, 0.19, 1) : Qt.rgba(0.93, 0.93, 0.95, 1)
        readonly property color hairline: dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.1)
        Rectangle { anchors.fill: parent; color: scene.ground }
        Rectangle { width: parent.width; height: parent.height * 0.2; color: scene.panel }
        Rectangle { width: parent.width * 0.24; height: parent.height; color: scene.panel }
        Rectangle { y: parent.height * 0.2; width: parent.width; height: 1; color: scene.hairline }
        Rectangle { x: parent.width * 0.24; width: 1; height: parent.height; color: scene.hairline }
        Canvas {
            anchors.fill: parent
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const w = width, h = height
                const trace = (level, phase, colour) => {
                    ctx.beginPath()
                    for (let k = 0; k <= 28; ++k) {
                        const t = k / 28
                        const x = w * 0.31 + (w * 0.94 - w * 0.31) * t
                        const y = h * level + (0.6 * Math.sin(11 * t + phase) + 0.4 * Math.sin(2 * phase + 23 * t)) * h * 0.075
                        if (k === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y)
                    }
                    ctx.lineWidth = 1.1
                    ctx.strokeStyle = colour
                    ctx.stroke()
                }
                trace(0.48, 0, scene.dark ? "#0a84ff" : "#007aff")
                trace(0.76, 1.7, scene.dark ? "#ff453a" : "#ff3b30")
            }
        }
    }

    Scene { anchors.fill: parent; dark: thumb.appearance !== "light" }
    Item {
        visible: thumb.appearance === "system"
        width: parent.width / 2
        height: parent.height
        clip: true
        Scene { width: thumb.width; height: thumb.height; dark: false }
    }
}
