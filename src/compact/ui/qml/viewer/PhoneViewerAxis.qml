pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The strip along the bottom of the compact viewer: automatic paging with its speed, the visible
// range, the scrubber with its marks and the total length. It keeps no state: the scrubber
// reports the finger's place as x / max(width, 1), unlimited, while it moves and when it lifts.
Item {
    id: axis
    property bool isPlaying: false
    property real pageSeconds: 2
    property string rangeText
    property string totalText
    property real fraction: 0
    // A list model of marks (roles kind, x, color) or an array of {fraction, color}.
    property var marks: null
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal play()
    signal speed(real seconds)
    signal scrub(real fraction, bool ended)

    function speedText(seconds) { return Math.trunc(seconds) + " s a page" }

    objectName: "ViewerAxis"
    height: 30
    Row {
        id: leading
        height: parent.height
        spacing: 10
        PhoneViewerRoundButton {
            objectName: "ViewerAutoPageButton"
            identifier: "ViewerAutoPageButton"
            accessibleName: axis.isPlaying ? "Stop Paging" : "Page Automatically"
            anchors.verticalCenter: parent.verticalCenter
            diameter: 30
            icon: axis.isPlaying ? "pause.fill" : "play.fill"
            iconSize: 13
            iconWeight: "bold"
            ground: axis.isPlaying ? axis.CompactEnvironment.accentColor : axis.colours.controlGround
            ink: axis.isPlaying ? axis.CompactEnvironment.onAccentColor : axis.colours.backInk
            onClicked: axis.play()
        }
        PhonePressedButton {
            id: speedButton
            objectName: "ViewerAutoPageSpeed"
            identifier: "ViewerAutoPageSpeed"
            visible: axis.isPlaying
            anchors.verticalCenter: parent.verticalCenter
            width: speedLabel.implicitWidth + 20
            height: 28
            onClicked: speedMenu.open()
            Rectangle { anchors.fill: parent; radius: 9; color: axis.colours.onTint }
            Text {
                id: speedLabel
                anchors.centerIn: parent
                text: axis.speedText(axis.pageSeconds)
                font: PhoneMetrics.fontOf(13.5, "semibold")
                color: axis.CompactEnvironment.accentColor
            }
            PhoneMenu {
                id: speedMenu
                y: -implicitHeight
                Repeater {
                    model: [1, 2, 5]
                    delegate: MenuItem {
                        id: speedItem
                        required property int modelData
                        objectName: "ViewerAutoPageSpeed-" + modelData
                        text: axis.speedText(modelData)
                        onTriggered: axis.speed(speedItem.modelData)
                    }
                }
            }
        }
        Text {
            objectName: "ViewerWindowRange"
            anchors.verticalCenter: parent.verticalCenter
            text: axis.rangeText
            font: PhoneMetrics.fontOf(12.5)
            color: axis.colours.axisText
        }
    }
    Item {
        id: scrubber
        objectName: "ViewerTimelineSlider"
        anchors.left: leading.right
        anchors.leftMargin: 10
        anchors.right: totalLabel.left
        anchors.rightMargin: 10
        height: parent.height
        Accessible.role: Accessible.Slider
        Accessible.name: "Place in the recording"
        Accessible.description: axis.rangeText
        readonly property real clamped: isNaN(axis.fraction) ? 0 : Math.max(0, Math.min(1, axis.fraction))
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 6
            radius: 3
            color: axis.colours.track
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * scrubber.clamped
            height: 6
            radius: 3
            color: axis.colours.progress
        }
        Repeater {
            model: axis.marks
            delegate: Rectangle {
                required property var model
                readonly property bool isTick: model.kind === undefined || model.kind === "tick"
                visible: isTick
                x: (model.x !== undefined ? model.x : model.fraction) * scrubber.width - 1
                anchors.verticalCenter: parent.verticalCenter
                width: 2
                height: 14
                radius: 1
                color: model.color !== undefined ? model.color : axis.colours.mutedGrey
            }
        }
        Rectangle {
            x: scrubber.width * scrubber.clamped - 8
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: 8
            color: axis.colours.thumb
            border.width: axis.colours.dark ? 0 : 0.5
            border.color: axis.colours.hairline
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            onPressed: (mouse) => axis.scrub(mouse.x / Math.max(scrubber.width, 1), false)
            onPositionChanged: (mouse) => axis.scrub(mouse.x / Math.max(scrubber.width, 1), false)
            onReleased: (mouse) => axis.scrub(mouse.x / Math.max(scrubber.width, 1), true)
        }
    }
    Text {
        id: totalLabel
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: axis.totalText
        font: PhoneMetrics.fontOf(12.5)
        color: axis.colours.axisText
    }
}
