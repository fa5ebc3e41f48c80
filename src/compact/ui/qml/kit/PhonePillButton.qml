import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A 38-point capsule filled with the accent carrying an optional symbol and a short title, with
// the accent's shadow; dims to 0.75 while pressed.
Item {
    id: pill
    property string title
    property string icon: ""
    property string identifier: ""
    signal clicked()

    objectName: identifier.length > 0 ? identifier : "PhonePill-" + title
    implicitWidth: content.implicitWidth + (icon.length > 0 ? 12 : 15) + 15
    implicitHeight: 38
    opacity: PhoneMetrics.pressedOpacity("pressed", true, area.down)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pill.CompactEnvironment.accentColor
        PhoneShadow {
            cornerRadius: parent.radius
            radius: 4
            offsetY: 2
            readonly property color tone: pill.CompactEnvironment.accentFillTone
            color: Qt.rgba(tone.r, tone.g, tone.b, 0.28)
        }
    }
    RowLayout {
        id: content
        x: pill.icon.length > 0 ? 12 : 15
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        PhoneIcon {
            visible: pill.icon.length > 0
            name: pill.icon
            size: 17
            weight: "semibold"
            color: pill.CompactEnvironment.onAccentColor
        }
        Text {
            text: pill.title
            font: PhoneMetrics.font("pillButtonSemibold15")
            color: pill.CompactEnvironment.onAccentColor
            textFormat: Text.PlainText
        }
    }
    PhoneButtonArea {
        id: area
        targetWidth: 60
        targetHeight: 38
        accessibleName: pill.title
        onActivated: pill.clicked()
    }
}
