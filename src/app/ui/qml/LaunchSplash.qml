import QtQuick
import QtQuick.Window

// The launch splash window: the card bitmap and, over its track, the progress fill, which the
// application moves on the splash's timeline; the whole card fades with `cardOpacity`.
Window {
    id: splash
    objectName: "LaunchSplashWindow"
    property real fillScale: 0.12
    property real cardOpacity: 1

    width: 660
    height: 400
    flags: Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowTransparentForInput
    color: "transparent"
    title: "EEG Nevoscan"

    Item {
        anchors.fill: parent
        opacity: splash.cardOpacity
        Image {
            anchors.fill: parent
            source: "image://launchsplash/card"
            smooth: true
            cache: false
        }
        Rectangle {
            objectName: "LaunchSplashFill"
            x: 44
            y: 351
            width: 220
            height: 3
            radius: 1.5
            transform: Scale { xScale: splash.fillScale }
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(0.18, 0.42, 1.0, 1) }
                GradientStop { position: 0.5; color: Qt.rgba(0.64, 0.30, 1.0, 1) }
                GradientStop { position: 1; color: Qt.rgba(1.0, 0.61, 0.18, 1) }
            }
        }
    }
}
