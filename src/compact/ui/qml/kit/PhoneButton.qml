import QtQuick
import Nevoscan.Compact

// The full-width action button of compact pages, cards and sheets: "primary" (the accent, with
// its soft shadow), "secondary", "destructive" (red title) and "danger" (red ground); 50 points
// high with 15-point corners, 48 and 14 in a sheet. Pressed 0.8, disabled 0.4 (no shadow). A
// `symbol` stands 6 points before the title (17 points, semibold, in the title's colour).
Item {
    id: button
    property string text
    property string kind: "primary"
    property bool inSheet: false
    property string identifier: ""
    // A symbol before the title ("square.and.arrow.up"); none when empty.
    property string symbol: ""
    signal clicked()

    readonly property bool onCard: CompactEnvironment.phoneOnCard
    readonly property color neutralGround: onCard ? PhonePalette.controlGroundOnCard : PhonePalette.controlGround
    readonly property real corner: inSheet ? 14 : 15

    objectName: identifier
    implicitWidth: Math.max(120, title.implicitWidth + 32 + (symbol.length > 0 ? 23 : 0))
    implicitHeight: inSheet ? 48 : 50
    opacity: PhoneMetrics.pressedOpacity("button", enabled, area.down)

    Rectangle {
        // The ring: the same shape half a point larger, behind the ground.
        anchors.fill: parent
        anchors.margins: -0.5
        radius: button.corner + 0.5
        color: button.kind === "secondary" || button.kind === "destructive" ? PhonePalette.buttonStroke
                                                                            : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        radius: button.corner
        color: button.kind === "primary" ? button.CompactEnvironment.accentColor
             : button.kind === "danger" ? PhonePalette.destructiveRed : button.neutralGround
        PhoneShadow {
            cornerRadius: button.corner
            radius: 6
            offsetY: 4
            readonly property color tone: button.CompactEnvironment.accentFillTone
            color: button.kind === "primary" && button.enabled ? Qt.rgba(tone.r, tone.g, tone.b, 0.22)
                                                               : "transparent"
        }
    }
    Row {
        anchors.centerIn: parent
        spacing: 6
        PhoneIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.symbol.length > 0
            name: button.symbol
            size: 17
            weight: "semibold"
            color: title.color
        }
        Text {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.width - 24 - (button.symbol.length > 0 ? 23 : 0))
            text: button.text
            font: PhoneMetrics.font("iconButtonLabelSemibold16")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 1
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: button.kind === "primary" ? button.CompactEnvironment.onAccentColor
                 : button.kind === "secondary" ? PhonePalette.primaryText
                 : button.kind === "destructive" ? PhonePalette.destructiveRed : PhonePalette.white
        }
    }
    PhoneButtonArea {
        id: area
        widens: false
        accessibleName: button.text
        onActivated: button.clicked()
    }
}
