pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A recording's whole length as its activity strip with a window laid over it, and the time
// labels below. When movable the strip takes drags from the first touch and reports them
// (`dragBegan(x, width)`, `dragMoved(translation)`, `dragEnded()`) and the accessibility
// adjustments (`adjusted(increment)`); the owner's model decides what moves (the whole window or,
// with both ends, an edge caught from up to 20 points outside it) and gives back `start` and
// `duration`.
Column {
    id: strip
    property var stripSource
    property string recordingId: ""
    property real start: 0
    property real duration: 0
    property real total: 0
    property real stripHeight: 26
    property bool isMovable: false
    property string label: ""
    property string identifier: ""
    property color dim: PhonePalette.preprocessWindowStripFill
    signal dragBegan(real x, real width)
    signal dragMoved(real translation)
    signal dragEnded()
    signal adjusted(bool increment)

    readonly property var windowLayout: PhoneWindowStripRules.layout(start, duration, total, width)
    readonly property real drawnLeft: Math.min(windowLayout.left, Math.max(width - windowLayout.width, 0))

    spacing: 4

    Item {
        id: track
        objectName: strip.identifier
        width: strip.width
        height: strip.stripHeight
        Accessible.role: Accessible.Slider
        Accessible.name: strip.label
        Accessible.description: PhoneWindowStripRules.accessibilityValue(strip.start, strip.duration, strip.total)
        Accessible.onIncreaseAction: if (strip.isMovable) strip.adjusted(true)
        Accessible.onDecreaseAction: if (strip.isMovable) strip.adjusted(false)

        PhoneActivityStrip {
            anchors.fill: parent
            cornerRadius: 8
            source: strip.stripSource
            recordingId: strip.recordingId
            placeholder: PhonePalette.cardGround
            Accessible.ignored: true
        }
        Rectangle {
            width: Math.max(strip.windowLayout.left, 0)
            height: parent.height
            color: strip.dim
        }
        Rectangle {
            x: strip.windowLayout.left + strip.windowLayout.width
            width: Math.max(track.width - strip.windowLayout.left - strip.windowLayout.width, 0)
            height: parent.height
            color: strip.dim
        }
        Rectangle {
            objectName: "PhoneWindowStripWindow"
            x: strip.drawnLeft
            width: strip.windowLayout.width
            height: parent.height
            radius: 4
            color: "transparent"
            border.width: 2
            border.color: CompactEnvironment.accentColor
        }
        Repeater {
            model: 2
            delegate: Rectangle {
                required property int index
                // centred on its edge moved 2 points outward
                x: index === 0 ? strip.drawnLeft - 4 : strip.drawnLeft + strip.windowLayout.width
                y: 8
                width: 4
                height: Math.max(track.height - 16, 0)
                radius: 2
                color: "white"
                border.width: 0.5
                border.color: PhonePalette.isDark ? Qt.rgba(0, 0, 0, 0.4) : Qt.rgba(0, 0, 0, 0.25)
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: strip.isMovable
            preventStealing: true
            property real pressX: 0
            onPressed: (mouse) => {
                pressX = mouse.x
                strip.dragBegan(mouse.x, track.width)
            }
            onPositionChanged: (mouse) => { if (pressed) strip.dragMoved(mouse.x - pressX) }
            onReleased: strip.dragEnded()
            onCanceled: strip.dragEnded()
        }
    }

    Item {
        width: strip.width
        height: 13.65
        Repeater {
            model: PhoneWindowStripRules.labels(strip.total, strip.width)
            delegate: Text {
                required property var modelData
                x: modelData.kind === "start" ? 0
                 : modelData.kind === "end" ? strip.width - implicitWidth
                 : modelData.x - implicitWidth / 2
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.text
                color: PhonePalette.mutedText
                font: PhoneMetrics.font("preprocessWindowStripRegular10_5Digits")
                textFormat: Text.PlainText
            }
        }
    }
}
