import QtQuick
import Nevoscan.Compact

// A small capsule button 28 points high: "plain" (control ground with a ring), "accent" (filled),
// "tinted" (the accent's soft fill) or "text" (no ground, 4 points of side padding). Its tap area
// reaches 8 points above and below. Pressed 0.7, disabled 0.4.
Item {
    id: button
    property string text
    property string kind: "plain"
    property string identifier: ""
    signal clicked()

    readonly property bool onCard: CompactEnvironment.phoneOnCard
    readonly property real sidePadding: kind === "text" ? 4 : 11

    objectName: identifier
    implicitWidth: title.implicitWidth + 2 * sidePadding
    implicitHeight: 28
    opacity: PhoneMetrics.pressedOpacity("smallButton", enabled, area.down)

    Rectangle {
        anchors.fill: parent
        anchors.margins: -0.5
        radius: height / 2
        color: button.kind === "plain" ? PhonePalette.smallButtonStroke : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: button.kind === "plain" ? (button.onCard ? PhonePalette.controlGroundOnCard : PhonePalette.controlGround)
             : button.kind === "accent" ? button.CompactEnvironment.accentColor
             : button.kind === "tinted" ? button.CompactEnvironment.accentSoftFill : "transparent"
    }
    Text {
        id: title
        anchors.centerIn: parent
        width: Math.min(implicitWidth, button.width - 2 * button.sidePadding)
        text: button.text
        font: PhoneMetrics.font("smallButtonStyleSemibold13")
        maximumLineCount: 1
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: button.kind === "plain" ? PhonePalette.primaryText
             : button.kind === "accent" ? button.CompactEnvironment.onAccentColor : button.CompactEnvironment.accentColor
    }
    PhoneButtonArea {
        id: area
        targetWidth: 44
        targetHeight: 28
        accessibleName: button.text
        onActivated: button.clicked()
    }
}
