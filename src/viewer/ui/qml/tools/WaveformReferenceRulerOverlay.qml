import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer

// The L-shaped reference ruler over the trace plot: the vertical arm stands for the amplitude
// scale at the row height and gain drawn, the horizontal one for a round stretch of about a fifth
// of the window. Long-press it (0.3 s, moving at most 12 points), then drag it anywhere over the
// plot; it keeps its place as a fraction of the free room.
Item {
    id: overlay

    property ViewerToolsModel tools   // ViewerToolsModel
    readonly property var ruler: tools ? tools.ruler : ({})
    readonly property color rulerColor: KitPalette.isDark ? "#FF9F0A" : "#FF9500"
    readonly property real armLength: ruler.amplitudeLength || 0
    readonly property real timeLength: ruler.timeLength || 0

    Item {
        id: box
        objectName: "WaveformReferenceRuler"
        x: overlay.ruler.x || 0
        y: overlay.ruler.y || 0
        width: overlay.ruler.boxWidth || 0
        height: overlay.ruler.boxHeight || 0
        Accessible.role: Accessible.Graphic
        Accessible.name: "Waveform reference ruler"
        Accessible.description: KitMetrics.platformWording("Long-press, then drag to compare the ruler with the waveform")
        readonly property string accessibleValue: overlay.ruler.accessibilityValue || ""

        // The arms.
        Rectangle { x: 58 - 0.9; y: 14; width: 1.8; height: overlay.armLength; color: overlay.rulerColor }
        Rectangle { x: 58 - 0.9; y: 14 + overlay.armLength - 0.9; width: overlay.timeLength + 1.8; height: 1.8; color: overlay.rulerColor }
        // Ticks on the vertical arm (top, middle, foot) and on the horizontal one.
        Repeater {
            model: [14, 14 + overlay.armLength / 2, 14 + overlay.armLength]
            delegate: Rectangle {
                required property real modelData
                x: 54; y: modelData - 0.75; width: 8; height: 1.5; color: overlay.rulerColor
            }
        }
        Repeater {
            model: [58, 58 + overlay.timeLength / 2, 58 + overlay.timeLength]
            delegate: Rectangle {
                required property real modelData
                x: modelData - 0.75; y: 14 + overlay.armLength - 4; width: 1.5; height: 8; color: overlay.rulerColor
            }
        }
        Text {
            objectName: "WaveformReferenceRulerAmplitude"
            x: 0
            width: 52
            y: 14 - height / 2
            horizontalAlignment: Text.AlignRight
            text: overlay.ruler.amplitudeLabel || ""
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: overlay.rulerColor
        }
        Text {
            x: 58 + overlay.timeLength / 2 - width / 2
            y: overlay.armLength + 30 - height / 2
            text: overlay.ruler.halfTimeLabel || ""
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: overlay.rulerColor
        }
        Text {
            objectName: "WaveformReferenceRulerTime"
            x: 58 + overlay.timeLength - width / 2
            y: overlay.armLength + 30 - height / 2
            text: overlay.ruler.timeLabel || ""
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: overlay.rulerColor
        }

        // The whole box takes the touch; only a press held 0.3 s without moving 12 points moves it.
        MouseArea {
            id: grip
            anchors.fill: parent
            preventStealing: true
            pressAndHoldInterval: 300
            property bool armed: false
            property bool strayed: false
            property point pressScene
            onPressed: (mouse) => {
                armed = false
                strayed = false
                pressScene = mapToItem(null, mouse.x, mouse.y)
            }
            onPressAndHold: (mouse) => {
                if (strayed) return
                armed = true
                overlay.tools.rulerDragChanged(0, 0)
            }
            onPositionChanged: (mouse) => {
                const p = mapToItem(null, mouse.x, mouse.y)
                const dx = p.x - pressScene.x
                const dy = p.y - pressScene.y
                if (!armed) {
                    if (Math.hypot(dx, dy) > 12) strayed = true
                    return
                }
                overlay.tools.rulerDragChanged(dx, dy)
            }
            onReleased: {
                if (armed) overlay.tools.rulerDragEnded()
                armed = false
            }
            onCanceled: {
                if (armed) overlay.tools.rulerDragEnded()
                armed = false
            }
        }
    }
}
