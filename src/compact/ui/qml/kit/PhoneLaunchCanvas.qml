pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Nevoscan.Compact

// The launch picture at its fixed design size of 440 x 956 points, always dark: a radial glow,
// a faint grid that fades out from the glow's centre, the logo mark, the name and (while
// `showsVersion`) the version line. The logo and name group has the opacity `foreground`, grows
// as it fades (about the logo's centre) and lifts by `rise`; `artGlow` brightens the mark.
Item {
    id: canvas
    property real showsVersion: 0
    property real foreground: 1
    property real rise: 0
    property real artGlow: 0
    property string versionText: PhoneRules.launchVersionLine()
    readonly property var design: PhoneMetrics.launch

    width: design.canvasWidth
    height: design.canvasHeight
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: canvas.width * canvas.design.glowCentreX
                centerY: canvas.height * canvas.design.glowCentreY
                centerRadius: canvas.design.glowRadius
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: PhonePalette.launchGradientTop }
                GradientStop { position: canvas.design.glowMiddleStop; color: PhonePalette.launchGradientMiddle }
                GradientStop { position: 1; color: PhonePalette.launchGradientBottom }
            }
            PathLine { x: canvas.width; y: 0 }
            PathLine { x: canvas.width; y: canvas.height }
            PathLine { x: 0; y: canvas.height }
            PathLine { x: 0; y: 0 }
        }
    }
    // The grid, each line fading with its distance from the glow's centre out to 328 points.
    Item {
        id: grid
        anchors.fill: parent
        readonly property real cx: canvas.width * canvas.design.glowCentreX
        readonly property real cy: canvas.height * canvas.design.glowCentreY
        Repeater {
            model: canvas.design.gridColumns
            delegate: Rectangle {
                id: column
                required property real modelData
                x: modelData - 0.5
                width: 1
                height: canvas.height
                readonly property real fade: Math.max(0, 1 - Math.abs(modelData - grid.cx) / canvas.design.gridFadeRadius)
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: Math.max(0, (grid.cy - canvas.design.gridFadeRadius) / canvas.height); color: "transparent" }
                    GradientStop { position: grid.cy / canvas.height; color: Qt.rgba(0x59 / 255, 0x82 / 255, 1, 0.085 * column.fade) }
                    GradientStop { position: Math.min(1, (grid.cy + canvas.design.gridFadeRadius) / canvas.height); color: "transparent" }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
        Repeater {
            model: canvas.design.gridRows
            delegate: Rectangle {
                id: line
                required property real modelData
                y: modelData - 0.5
                width: canvas.width
                height: 1
                readonly property real fade: Math.max(0, 1 - Math.abs(modelData - grid.cy) / canvas.design.gridFadeRadius)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: Math.max(0, (grid.cx - canvas.design.gridFadeRadius) / canvas.width); color: "transparent" }
                    GradientStop { position: grid.cx / canvas.width; color: Qt.rgba(0x59 / 255, 0x82 / 255, 1, 0.085 * line.fade) }
                    GradientStop { position: Math.min(1, (grid.cx + canvas.design.gridFadeRadius) / canvas.width); color: "transparent" }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
    }
    // The logo and name group.
    Item {
        id: group
        width: canvas.width
        height: canvas.height
        y: -canvas.rise
        opacity: canvas.foreground
        transform: Scale {
            origin.x: canvas.width / 2
            origin.y: canvas.height * canvas.design.groupAnchorY
            xScale: PhoneMetrics.launchGroupScale(canvas.foreground)
            yScale: xScale
        }
        Image {
            x: canvas.design.logoX
            y: canvas.design.logoY
            width: canvas.design.logoSide
            height: canvas.design.logoSide
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 580
            sourceSize.height: 580
            source: "qrc:/app/ui/images/LogoMark.svg"
            Image {
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                sourceSize: parent.sourceSize
                source: parent.source
                opacity: canvas.artGlow * 0.18
            }
        }
        Text {
            y: canvas.design.titleY
            width: canvas.width
            height: canvas.design.titleHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "EEG Nevoscan"
            font: PhoneMetrics.font("launchTitle", canvas.design.titleTracking)
            color: PhonePalette.launchTitle
            textFormat: Text.PlainText
        }
        Text {
            y: canvas.design.versionY
            width: canvas.width
            height: canvas.design.versionHeight
            visible: canvas.showsVersion > 0
            opacity: canvas.showsVersion
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: canvas.versionText
            font: PhoneMetrics.font("launchSubtitle")
            color: PhonePalette.launchSubtitle
            textFormat: Text.PlainText
        }
    }
}
