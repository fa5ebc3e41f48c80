import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Nevoscan.App

// The picture band of a welcome page: the mark on its dark radial ground, or the page's picture
// on the band colour. Changing the page cross-fades the band.
Item {
    id: picture
    property string picture: ""
    property int pageId: -1
    property bool dark: false
    property color bandColor: "#f4f5f8"
    // The side of the logo mark on the mark picture.
    property real markSide: 171

    // The card's top corners round the band.
    property real cornerRadius: 18

    component TopRoundedPath: ShapePath {
        readonly property real r: picture.cornerRadius
        strokeWidth: -1
        startX: 0; startY: picture.height
        PathLine { x: 0; y: r }
        PathArc { x: r; y: 0; radiusX: r; radiusY: r }
        PathLine { x: picture.width - r; y: 0 }
        PathArc { x: picture.width; y: r; radiusX: r; radiusY: r }
        PathLine { x: picture.width; y: picture.height }
        PathLine { x: 0; y: picture.height }
    }

    Shape {
        anchors.fill: parent
        visible: picture.picture !== "mark"
        antialiasing: true
        TopRoundedPath { fillColor: picture.bandColor }
    }

    Shape {
        anchors.fill: parent
        visible: picture.picture === "mark"
        antialiasing: true
        TopRoundedPath {
            fillGradient: RadialGradient {
                centerX: picture.width / 2; centerY: picture.height / 2
                focalX: centerX; focalY: centerY
                centerRadius: Math.sqrt(picture.width * picture.width + picture.height * picture.height) / 2
                GradientStop { position: 0; color: Qt.rgba(21 / 255, 36 / 255, 74 / 255, 1) }
                GradientStop { position: 0.6; color: Qt.rgba(10 / 255, 16 / 255, 32 / 255, 1) }
                GradientStop { position: 1; color: Qt.rgba(5 / 255, 7 / 255, 13 / 255, 1) }
            }
        }
    }

    // The mark picture's logo, over the centre of its ground.
    LaunchLogoMark {
        objectName: "WelcomeLogoMark"
        visible: picture.picture === "mark"
        anchors.centerIn: parent
        side: picture.markSide
    }

    // The formats picture: the four file-type chips over a sketch of two library rows.
    readonly property color sketchCard: dark ? Qt.rgba(0.17, 0.17, 0.17, 1) : "#ffffff"
    function ink(d, l) { return dark ? Qt.rgba(1, 1, 1, d) : Qt.rgba(0.07, 0.09, 0.15, l) }

    // Each page's own layer is made the first time its page shows and kept after that: the card
    // first shows the mark, so the window's first frames make and paint none of the others.
    Loader {
        x: 18; y: 24
        width: parent.width - 36
        objectName: "WelcomePictureLayer-formats"
        visible: picture.picture === "formats"
        active: picture.picture === "formats" || item !== null
        sourceComponent: Component {
            Column {
                spacing: 16

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 7
                    Repeater {
                        model: [
                            { label: "EDF", tint: "#2f6bff" }, { label: "BDF", tint: "#8a4fd6" },
                            { label: "CSV", tint: "#1f9d57" }, { label: ".rec", tint: "#c87a12" }
                        ]
                        delegate: Rectangle {
                            height: 32
                            width: chipRow.implicitWidth + 24
                            radius: 16
                            color: picture.sketchCard
                            border.width: 0.5
                            border.color: picture.ink(0.18, 0.12)
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 6
                                Rectangle {
                                    width: 10; height: 12; radius: 2
                                    color: modelData.tint
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Label {
                                    text: modelData.label
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: picture.dark ? Qt.rgba(0.86, 0.86, 0.86, 1) : "#3a3f4b"
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 46 * 2 + 0.5
                    radius: 20
                    color: picture.sketchCard
                    border.width: picture.dark ? 0 : 0.5
                    border.color: picture.ink(0.0, 0.05)
                    Column {
                        anchors.fill: parent
                        Repeater {
                            model: [
                                { name: "Night-2 Session", starred: true, duration: "1:02:15" },
                                { name: "Muse Meditation 03", starred: false, duration: "31:48" }
                            ]
                            delegate: Column {
                                width: parent.width
                                Rectangle {
                                    visible: index > 0
                                    x: 18
                                    width: parent.width - 18
                                    height: 0.5
                                    color: picture.ink(0.16, 0.09)
                                }
                                Item {
                                    width: parent.width
                                    height: 46
                                    Row {
                                        x: 16
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 5
                                        Label {
                                            text: modelData.name
                                            font.pixelSize: 15
                                            font.weight: Font.DemiBold
                                            color: picture.dark ? "#f2f3f5" : "#1c1d21"
                                        }
                                        Label {
                                            visible: modelData.starred
                                            text: "\u2605"
                                            font.pixelSize: 11
                                            color: Qt.rgba(0.96, 0.75, 0.17, 1)
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                    }
                                    Label {
                                        anchors.right: parent.right
                                        anchors.rightMargin: 16
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.duration
                                        font.pixelSize: 14
                                        color: picture.dark ? "#a9adb8" : "#666b78"
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        objectName: "WelcomePictureLayer-analysis"
        visible: picture.picture === "analysis"
        active: picture.picture === "analysis" || item !== null
        sourceComponent: Component { WelcomeSpectrumItem {} }
    }

    Loader {
        anchors.fill: parent
        objectName: "WelcomePictureLayer-traces"
        visible: picture.picture === "traces"
        active: picture.picture === "traces" || item !== null
        sourceComponent: Component { WelcomeTracesItem {} }
    }
}
