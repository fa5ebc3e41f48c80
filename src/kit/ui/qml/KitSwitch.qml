import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// The workspace switch: a 34 x 20 capsule track (the accent when on, workspaceSwitchTrack when
// off) with a white 16 pt knob; the label, when shown, sits before it with the switch at the
// trailing edge. The whole row flips on a tap.
T.Switch {
    id: control
    property bool showsLabel: true

    objectName: text
    Accessible.name: text
    hoverEnabled: true
    spacing: 8
    padding: 0
    rightPadding: showsLabel ? track.width + 8 : track.width
    implicitWidth: showsLabel ? Math.ceil(label.implicitWidth) + 8 + track.width : track.width
    implicitHeight: Math.max(track.height, showsLabel ? label.implicitHeight : 0)
    font.pointSize: KitMetrics.pointSize(13)

    indicator: Rectangle {
        id: track
        objectName: "SwitchTrack"
        x: control.width - width
        y: (control.height - height) / 2
        width: 34
        height: 20
        radius: height / 2
        color: control.checked ? KitPalette.workspaceAccentFill : KitPalette.workspaceSwitchTrack
        opacity: KitMetrics.switchOpacity(control.enabled)
        Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutQuad } }

        Rectangle {
            // The knob's soft shadow (black at 25 %, 1 pt down).
            x: knob.x - 0.5
            y: knob.y + 1 - 0.5
            width: 17
            height: 17
            radius: 8.5
            color: Qt.rgba(0, 0, 0, 0.12)
        }
        Rectangle {
            id: knob
            objectName: "SwitchKnob"
            width: 16
            height: 16
            radius: 8
            y: 2
            x: KitMetrics.switchKnobX(control.checked)
            color: "white"
            Behavior on x { NumberAnimation { duration: 140; easing.type: Easing.OutQuad } }
        }
    }

    contentItem: Text {
        id: label
        visible: control.showsLabel
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: KitPalette.workspaceText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
