import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A small "info.circle" mark that opens a popover with its note (242 points wide), read as
// "About" and its title with the note as hint.
Item {
    id: mark
    property string note
    property string title: ""
    property string identifier: "PhoneInfo"
    property bool isShown: false

    objectName: identifier
    implicitWidth: 14
    implicitHeight: 14

    PhoneIcon { anchors.fill: parent; name: "info.circle"; size: 14; weight: "medium"; color: PhonePalette.infoMarkIcon }
    PhoneButtonArea {
        accessibleName: PhoneRules.infoMarkLabel(mark.title.length > 0 ? mark.title : undefined)
        Accessible.description: mark.note
        onActivated: mark.isShown = true
    }
    Popup {
        id: popover
        objectName: mark.identifier + "-Popover"
        visible: mark.isShown
        y: mark.height + 6
        x: Math.round((mark.width - width) / 2)
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: mark.isShown = false
        background: Rectangle {
            radius: 12
            color: PhonePalette.popoverGround
            border.width: 0.5
            border.color: PhonePalette.controlStroke
            PhoneShadow { cornerRadius: 12; radius: 8; offsetY: 4; color: Qt.rgba(0, 0, 0, 0.12) }
        }
        contentItem: Text {
            width: 242
            leftPadding: 14
            rightPadding: 14
            topPadding: 12
            bottomPadding: 12
            text: mark.note
            font: PhoneMetrics.font("infoMarkRegular14")
            color: PhonePalette.readingText
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            lineHeight: 1.15
        }
    }
}
