import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The range kinds as tiles, one selected: title and a detail line on a rounded tile, two columns
// of four kinds below 330 points, else one row. `tiles`: {kind, title, detail, isSelected,
// identifier}; a tap reports the tile's kind in `chosen`.
Item {
    id: choices
    property var tiles: []
    property string gridValue: ""
    signal chosen(string kind)

    readonly property int columns: (tiles.length >= 4 && width > 0 && width < 330) ? 2 : Math.max(1, tiles.length)
    readonly property real tileWidth: Math.max(10, (width - (columns - 1) * 6) / columns)

    objectName: "ResearchScopePicker"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Range Type"
    Accessible.description: gridValue
    implicitWidth: 400
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: choices.width
        spacing: 6
        Repeater {
            model: choices.tiles
            delegate: AbstractButton {
                id: tile
                required property var modelData
                readonly property bool isSelected: modelData.isSelected
                objectName: modelData.identifier
                width: choices.tileWidth
                implicitHeight: Math.max(52, label.implicitHeight + 12)
                hoverEnabled: true
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.kind
                Accessible.description: isSelected ? "Selected" : "Not selected"
                Accessible.selected: isSelected
                onClicked: if (!isSelected) choices.chosen(modelData.kind)

                background: Rectangle {
                    radius: 8
                    color: tile.isSelected ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.09)
                                           : KitPalette.cardGround
                    border.width: tile.isSelected ? 1.5 : 1
                    border.color: tile.isSelected ? KitPalette.workspaceAccentFill : KitPalette.line
                    PointerHighlight { cornerRadius: 8; isEnabled: !tile.isSelected }
                }
                contentItem: Item {
                    Column {
                        id: label
                        anchors.centerIn: parent
                        width: parent.width - 10
                        spacing: 1
                        Text {
                            objectName: "ResearchScopeModeTitle"
                            width: parent.width
                            text: tile.modelData.title
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: KitMetrics.pointSize(12 * 0.85)
                            font.pointSize: KitMetrics.pointSize(12)
                            font.weight: Font.DemiBold
                            color: tile.isSelected ? KitPalette.workspaceAccentTint : KitPalette.text
                        }
                        Text {
                            objectName: "ResearchScopeModeDetail"
                            width: parent.width
                            text: tile.modelData.detail
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: KitMetrics.pointSize(10.5 * 0.8)
                            font.pointSize: KitMetrics.pointSize(10.5)
                            color: KitPalette.platformSecondary
                        }
                    }
                }
            }
        }
    }
}
