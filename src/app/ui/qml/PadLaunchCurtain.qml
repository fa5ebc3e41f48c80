import QtQuick
import QtQml.Models
import Nevoscan.App 1.0

// The launch curtain over the window content: while shown it covers the whole window with the
// launch picture, runs its intro and goes; a tap skips it. It starts hidden and nothing in the
// application shows it, so it normally draws nothing and takes no taps.
Item {
    id: curtain
    objectName: "PadLaunchCurtain"

    property bool reduceMotion: false
    property bool isShown: false
    // The animated values of the intro (showsVersion as the version line's opacity).
    property real showsVersion: 0
    property real foreground: 1
    property real rise: 0
    property real artGlow: 0
    property real ground: 1
    property real groundScale: 1
    property string versionText: ""

    Accessible.ignored: true
    visible: isShown
    enabled: isShown

    // The steps of the intro or of a skip, each started at its time.
    property var steps: []
    function run(list) {
        steps = []
        steps = list
    }
    onIsShownChanged: if (isShown) run(LaunchCurtain.intro(reduceMotion))

    Instantiator {
        model: curtain.steps
        delegate: QtObject {
            required property var modelData
            readonly property Timer timer: Timer {
                interval: modelData.startMs
                running: true
                onTriggered: {
                    if (modelData.value === "isShown") {
                        curtain.isShown = false
                        return
                    }
                    animation.to = modelData.to
                    animation.duration = modelData.durationMs
                    animation.easing.type = modelData.easing === "easeOut" ? Easing.OutQuad
                                           : modelData.easing === "easeInOut" ? Easing.InOutQuad : Easing.Linear
                    animation.property = modelData.value
                    animation.start()
                }
            }
            readonly property NumberAnimation animation: NumberAnimation { target: curtain }
        }
    }

    // The whole window in the base colour, the picture centred at its natural size.
    Rectangle {
        anchors.fill: parent
        visible: curtain.isShown
        color: Qt.rgba(0.02, 0.027, 0.051, 1)
        opacity: curtain.ground
        scale: curtain.groundScale
        clip: true

        Loader {
            anchors.centerIn: parent
            active: curtain.isShown
            sourceComponent: canvas
        }
        TapHandler { onTapped: curtain.run(LaunchCurtain.skip()) }
    }

    Component {
        id: canvas
        Item {
            width: 1100
            height: 1100
            // The radial ground and the grid.
            Canvas {
                    anchors.fill: parent
                    onPaint: {
                        const ctx = getContext("2d")
                        const g = ctx.createRadialGradient(550, 550, 0, 550, 550, 550)
                        g.addColorStop(0, Qt.rgba(0.082, 0.141, 0.29, 1))
                        g.addColorStop(0.52, Qt.rgba(0.039, 0.063, 0.125, 1))
                        g.addColorStop(1, Qt.rgba(0.02, 0.027, 0.051, 1))
                        ctx.fillStyle = g
                        ctx.fillRect(0, 0, width, height)
                        // The grid, fading away from the centre.
                        for (let i = 0; i <= 1100; i += 34) {
                            for (const horizontal of [false, true]) {
                                const lg = ctx.createRadialGradient(550, 550, 0, 550, 550, 520)
                                lg.addColorStop(0, Qt.rgba(0.35, 0.51, 1.0, 0.075))
                                lg.addColorStop(1, Qt.rgba(0.35, 0.51, 1.0, 0))
                                ctx.strokeStyle = lg
                                ctx.lineWidth = 1
                                ctx.beginPath()
                                if (horizontal) { ctx.moveTo(0, i + 0.5); ctx.lineTo(1100, i + 0.5) }
                                else { ctx.moveTo(i + 0.5, 0); ctx.lineTo(i + 0.5, 1100) }
                                ctx.stroke()
                            }
                        }
                    }
            }
            // The logo, the name and the version line, each drawn in its own box.
            Image {
                x: 335; y: 288 - curtain.rise
                width: 430; height: 430
                fillMode: Image.PreserveAspectFit
                sourceSize: Qt.size(860, 860)
                source: "qrc:/app/ui/images/LogoMark.svg"
                opacity: curtain.foreground
                scale: 1 + (1 - curtain.foreground) * 0.06
                // The glow: the mark once more, lighter, over itself.
                Image {
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    sourceSize: Qt.size(860, 860)
                    source: parent.source
                    opacity: curtain.artGlow * 0.18
                }
            }
            Text {
                x: 0; y: 761 - curtain.rise
                width: 1100
                horizontalAlignment: Text.AlignHCenter
                text: "EEG Nevoscan"
                font.pixelSize: 44
                font.bold: true
                font.letterSpacing: -0.6
                color: "white"
                opacity: curtain.foreground
                scale: 1 + (1 - curtain.foreground) * 0.06
            }
            Text {
                x: 0; y: 820 - curtain.rise
                width: 1100
                horizontalAlignment: Text.AlignHCenter
                text: curtain.versionText
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: Qt.rgba(1, 1, 1, 0.62)
                opacity: curtain.foreground * curtain.showsVersion
                scale: 1 + (1 - curtain.foreground) * 0.06
            }
        }
    }
}
