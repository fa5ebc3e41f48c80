pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A two-column grid of range tiles: `tiles` [{value, title, line, isEnabled, identifier}], the
// one whose value equals `selection` drawn as current (accent tint and ring); a tap on an enabled
// tile reports `selected(value)`. A disabled tile shows at 0.45 opacity.
Item {
    id: tiles
    property var tiles: []
    property var selection
    signal selected(var value)

    width: parent ? parent.width : 390
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid
        x: 16
        width: tiles.width - 32
        columns: 2
        columnSpacing: 8
        rowSpacing: 8
        Repeater {
            model: tiles.tiles
            delegate: PhonePressedButton {
                id: tile
                required property var modelData
                readonly property bool isCurrent: modelData.value === tiles.selection
                Layout.fillWidth: true
                Layout.preferredWidth: 10
                Layout.minimumWidth: 10
                Layout.preferredHeight: face.implicitHeight
                identifier: modelData.identifier
                accessibleName: modelData.title + ", " + modelData.line
                isSelected: isCurrent
                enabled: modelData.isEnabled
                opacity: modelData.isEnabled ? 1 : 0.45
                onClicked: if (modelData.isEnabled) tiles.selected(modelData.value)
                Item {
                    width: tile.width
                    height: face.implicitHeight
                    // The hairline edge, the ground, the accent tint and the ring.
                    Rectangle {
                        x: -0.5
                        y: -0.5
                        width: parent.width + 1
                        height: parent.height + 1
                        radius: 14.5
                        color: tile.isCurrent ? "transparent" : PhonePalette.hairline
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: PhonePalette.controlGround
                        Rectangle {
                            anchors.fill: parent
                            radius: 14
                            color: tile.isCurrent ? CompactEnvironment.accentSoftFill : "transparent"
                        }
                    }
                    Rectangle {
                        visible: tile.isCurrent
                        x: -2
                        y: -2
                        width: parent.width + 4
                        height: parent.height + 4
                        radius: 16
                        color: "transparent"
                        border.width: 2
                        border.color: CompactEnvironment.accentColor
                    }
                    Column {
                        id: face
                        x: 12
                        width: parent.width - 24
                        topPadding: 9
                        bottomPadding: 9
                        Text {
                            width: parent.width
                            height: 19
                            verticalAlignment: Text.AlignVCenter
                            text: tile.modelData.title
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: font.pointSize * 0.75
                            elide: Text.ElideRight
                            font: PhoneMetrics.font("rangeTilesSemibold14_5")
                            color: tile.isCurrent ? CompactEnvironment.accentTextColor : PhonePalette.primaryText
                            textFormat: Text.PlainText
                        }
                        Text {
                            width: parent.width
                            height: 47 / 3 + 1
                            topPadding: 1
                            verticalAlignment: Text.AlignVCenter
                            text: tile.modelData.line
                            elide: Text.ElideRight
                            font: PhoneMetrics.font("rangeTilesRegular12")
                            color: PhonePalette.secondaryText
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }
}
