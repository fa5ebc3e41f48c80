import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// A chooseable row of a reader's list: accent icon, a wrapping semibold title and a one-line
// summary; the chosen row is filled with the accent at 14 % and shows no hover highlight.
AbstractButton {
    id: row
    property string title: ""
    property var summary: undefined
    property string systemImage: ""
    property bool isChosen: false
    property string identifier: ""
    signal choose()

    objectName: identifier
    hoverEnabled: true
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(texts.implicitHeight, 16) + 14
    Accessible.name: title
    Accessible.selected: isChosen
    onClicked: choose()

    background: Rectangle {
        radius: 8
        color: row.isChosen ? KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.14)
                            : (row.hovered ? KitPalette.withOpacity(KitPalette.platformPrimary, 0.07) : "transparent")
    }
    contentItem: Item {
        KitSymbol {
            id: icon
            x: 8
            y: 8
            width: 20
            name: row.systemImage
            size: 13
            color: KitPalette.workspaceAccentTint
        }
        Column {
            id: texts
            x: icon.x + 20 + 9
            y: 7
            width: row.width - x - 8
            spacing: 1
            Text {
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(12.5)
                font.weight: Font.DemiBold
                color: KitPalette.text
            }
            Text {
                visible: row.summary !== undefined && row.summary !== null && row.summary.length > 0
                width: parent.width
                text: visible ? row.summary : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.platformSecondary
            }
        }
    }
}
