import QtQuick
import Nevoscan.Compact

// The on/off switch of the compact layout: green when on, its label never drawn but read by
// assistive technology; `compact` draws it at three quarters of its size in a 38 x 23 point frame.
Item {
    id: toggle
    property string label
    property string hint: ""
    property bool isOn: false
    property string identifier: ""
    property bool compact: false
    property color tint: PhonePalette.switchTint
    signal toggled(bool isOn)

    objectName: identifier.length > 0 ? identifier : "PhoneSwitch-" + label
    implicitWidth: compact ? 38 : 51
    implicitHeight: compact ? 23 : 31

    Item {
        id: body
        width: 51
        height: 31
        anchors.centerIn: parent
        scale: toggle.compact ? 0.75 : 1
        opacity: toggle.enabled ? 1 : PhoneMetrics.disabledOpacity
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: toggle.isOn ? toggle.tint : (PhonePalette.isDark ? "#39393D" : "#E9E9EA")
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Rectangle {
            width: 27
            height: 27
            radius: 13.5
            y: 2
            x: toggle.isOn ? body.width - width - 2 : 2
            color: "white"
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
            PhoneShadow { cornerRadius: 13.5; radius: 3; offsetY: 2; color: Qt.rgba(0, 0, 0, 0.15) }
        }
    }
    PhoneButtonArea {
        id: area
        targetWidth: toggle.width
        targetHeight: toggle.height
        accessibleName: toggle.label
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: toggle.isOn
        Accessible.description: toggle.hint
        onActivated: toggle.toggled(!toggle.isOn)
    }
}
