pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import Nevoscan.Compact

// The compact layout's launch curtain over the whole window: created hidden (`isShown` false),
// when it draws nothing and takes nothing. Shown, it plays its intro (the version fades in, the
// logo flashes, name and logo lift away, the curtain fades and grows) and hides itself; a tap
// skips it. The picture is centred at its design size, never scaled.
Item {
    id: curtain
    objectName: "PhoneLaunchCurtain"
    property bool reduceMotion: false
    property bool isShown: false
    property real showsVersion: 0
    property real foreground: 1
    property real rise: 0
    property real artGlow: 0
    property real ground: 1
    property real groundScale: 1
    property var steps: []

    function run(list) {
        steps = []
        steps = list
    }
    onIsShownChanged: if (isShown) run(PhoneRules.curtainIntro(reduceMotion))

    visible: isShown
    enabled: isShown
    Accessible.ignored: true

    Instantiator {
        model: curtain.steps
        delegate: QtObject {
            id: step
            required property var modelData
            readonly property Timer timer: Timer {
                interval: step.modelData.startMs
                running: true
                onTriggered: {
                    const modelData = step.modelData
                    if (modelData.value === "isShown") {
                        curtain.isShown = false
                        return
                    }
                    step.animation.to = modelData.to
                    step.animation.duration = modelData.durationMs
                    step.animation.easing.type = modelData.easing === "easeOut" ? Easing.OutQuad
                                                : modelData.easing === "easeInOut" ? Easing.InOutQuad : Easing.Linear
                    step.animation.property = modelData.value
                    step.animation.start()
                }
            }
            readonly property NumberAnimation animation: NumberAnimation { target: curtain }
        }
    }

    Rectangle {
        id: ground
        anchors.fill: parent
        visible: curtain.isShown
        color: PhonePalette.launchGradientBottom
        opacity: curtain.ground
        scale: curtain.groundScale
        clip: true
        PhoneLaunchCanvas {
            id: picture
            readonly property var placed: PhoneMetrics.launchPlacement(ground.width, ground.height)
            x: placed.x
            y: placed.y
            showsVersion: curtain.showsVersion
            foreground: curtain.foreground
            rise: curtain.rise
            artGlow: curtain.artGlow
        }
        MouseArea {
            anchors.fill: parent
            onClicked: curtain.run(PhoneRules.curtainSkip())
        }
    }
}
