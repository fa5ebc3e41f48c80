import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A menu entry: its title, with a check mark while chosen; `subtitle` adds a second line (the
// entry then reads as PhoneMenuChoiceButton). A title or subtitle longer than the menu is wide
// wraps, and the entry grows with it. Picking it runs `triggered` and closes the menu it is in.
MenuItem {
    id: entry
    property bool isChosen: false
    property string subtitle: ""
    property bool destructive: false
    // A symbol at the entry's trailing end ("trash" for a delete entry).
    property string symbol: ""

    objectName: "PhoneMenuChoice-" + text
    implicitHeight: Math.max(40 + (subtitle.length > 0 ? 16 : 0), lines.implicitHeight + 16)
    leftPadding: 12
    rightPadding: 12
    Accessible.checkable: isChosen
    Accessible.checked: isChosen

    contentItem: Item {
        implicitWidth: 180
        implicitHeight: Math.max(24, lines.implicitHeight)
        PhoneIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: entry.isChosen
            name: "checkmark"
            size: 15
            weight: "semibold"
            color: entry.CompactEnvironment.accentColor
        }
        Column {
            id: lines
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - (entry.symbol.length > 0 ? 24 : 0)
            spacing: 1
            Text {
                objectName: "PhoneMenuChoiceTitle"
                width: parent.width
                text: entry.text
                font: PhoneMetrics.fontOf(15.5)
                color: entry.destructive ? PhonePalette.destructiveRed : PhonePalette.primaryText
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                width: parent.width
                visible: entry.subtitle.length > 0
                text: entry.subtitle
                font: PhoneMetrics.fontOf(12.5)
                color: PhonePalette.tertiaryText
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
        PhoneIcon {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: entry.symbol.length > 0
            name: entry.symbol
            size: 16
            color: entry.destructive ? PhonePalette.destructiveRed : PhonePalette.primaryText
        }
    }
    background: Rectangle {
        radius: 8
        color: entry.highlighted || entry.down ? PhonePalette.hairline : "transparent"
    }
    onTriggered: {
        if (entry.menu) return
        // An entry inside a section: close the menu the section is in, as the choice is made.
        for (let up = entry.parent; up; up = up.parent) {
            if (up.ownerMenu) {
                up.ownerMenu.close()
                return
            }
            if (up.close && up.popup !== undefined) {
                up.close()
                return
            }
        }
    }
}
