import QtQuick
import QtQuick.Shapes
import QtQml.Models
import Nevoscan.App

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
            // The radial ground.
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: "transparent"
                    fillGradient: RadialGradient {
                        centerX: 550; centerY: 550; centerRadius: 550
                        focalX: 550; focalY: 550
                        GradientStop { position: 0; color: Qt.rgba(0.082, 0.141, 0.29, 1) }
                        GradientStop { position: 0.52; color: Qt.rgba(0.039, 0.063, 0.125, 1) }
                        GradientStop { position: 1; color: Qt.rgba(0.02, 0.027, 0.051, 1) }
                    }
                    PathLine { x: 1100; y: 0 }
                    PathLine { x: 1100; y: 1100 }
                    PathLine { x: 0; y: 1100 }
                    PathLine { x: 0; y: 0 }
                }
            }
            // The grid every 34 pt, fading away from the centre.
            Repeater {
                model: 33
                delegate: Item {
                    required property int index
                    readonly property real at: index * 34
                    readonly property real fade: Math.max(0, 1 - Math.abs(at - 550) / 520)
                    Rectangle { x: parent.at; y: 0; width: 1; height: 1100; color: Qt.rgba(0.35, 0.51, 1.0, 0.075 * parent.fade) }
                    Rectangle { x: 0; y: parent.at; width: 1100; height: 1; color: Qt.rgba(0.35, 0.51, 1.0, 0.075 * parent.fade) }
                }
            }
            // The logo, the name and the version line, each drawn in its own box.
            Image {
                x: 335; y: 288 - curtain.rise
                width: 430; height: 430
                fillMode: Image.PreserveAspectFit
                // Qt 6.4's qmllint refuses Qt.size() for a QSize property (the engine converts it).
                // qmllint disable type
                sourceSize: Qt.size(860, 860)
                source: "images/LogoMark.svg"
                opacity: curtain.foreground
                scale: 1 + (1 - curtain.foreground) * 0.06
                // The glow: the mark once more, lighter, over itself.
                Image {
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    sourceSize: Qt.size(860, 860)
                    // qmllint enable type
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
