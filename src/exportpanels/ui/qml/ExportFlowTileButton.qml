import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// An export tile: a plain button whose label is the tinted symbol square (a small spinner while
// busy), the title ("Generating…" while busy) over a one-line detail, on a bordered card.
// `tint` is one of the tile tints: "green", "gray", "orange", "blue", "purple", "teal". The
// sizes default to the kit's tile label; a panel with larger tiles sets its own.
AbstractButton {
    id: tile
    property string title: ""
    property string detail: ""
    property string systemImage: ""
    property string tint: "blue"
    property bool isBusy: false
    property string identifier: ""
    property string accessibilityLabel: title
    property real squareSize: 28
    property real squareRadius: 7
    property real symbolSize: 13
    property real titleSize: 12.5
    property real detailSize: 11
    property real labelSpacing: 9
    property real tileVerticalPadding: 8

    objectName: identifier
    Accessible.name: accessibilityLabel
    Accessible.role: Accessible.Button
    implicitWidth: label.implicitWidth + 20
    implicitHeight: Math.max(squareSize, label.implicitHeight) + 2 * tileVerticalPadding
    opacity: enabled ? 1 : 0.5
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    // The system colours of the tints, light and dark.
    function tintColor(name, dark) {
        switch (name) {
        case "green": return dark ? "#30D158" : "#34C759"
        case "gray": return dark ? "#8E8E93" : "#8E8E93"
        case "orange": return KitPalette.platformOrange
        case "purple": return dark ? "#BF5AF2" : "#AF52DE"
        case "teal": return dark ? "#40C8E0" : "#30B0C7"
        default: return dark ? "#0A84FF" : "#007AFF"
        }
    }

    // A tap whose press the button loses to the sheet around it still chooses the tile.
    TapHandler { onTapped: if (!tile.pressed) tile.clicked() }

    background: Rectangle {
        radius: 9
        color: KitPalette.cardGround
        border.width: 1
        border.color: KitPalette.line
        PointerHighlight { cornerRadius: 9 }
    }
    contentItem: Item {
        RowLayout {
            id: label
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: tile.labelSpacing
            Rectangle {
                Layout.preferredWidth: tile.squareSize
                Layout.preferredHeight: tile.squareSize
                radius: tile.squareRadius
                color: tile.isBusy ? KitPalette.withOpacity(KitPalette.platformPrimary, 0.06)
                                   : tile.tintColor(tile.tint, KitPalette.isDark)
                KitSymbol {
                    visible: !tile.isBusy
                    anchors.centerIn: parent
                    name: tile.systemImage
                    size: tile.symbolSize
                    color: "white"
                }
                BusyIndicator {
                    objectName: tile.identifier + "Busy"
                    visible: tile.isBusy
                    running: tile.isBusy
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                }
            }
            ColumnLayout {
                spacing: 1
                Layout.fillWidth: true
                Text {
                    text: tile.isBusy ? "Generating\u2026" : tile.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pointSize: KitMetrics.pointSize(tile.titleSize)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceText
                    Layout.fillWidth: true
                }
                Text {
                    text: tile.detail
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pointSize: KitMetrics.pointSize(tile.detailSize)
                    color: KitPalette.mutedText
                    Layout.fillWidth: true
                }
            }
        }
    }
}
