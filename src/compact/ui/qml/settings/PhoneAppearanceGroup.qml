pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact
import Nevoscan.Settings

// The Settings tab's Appearance card: three picture tiles ("Match System", "Light", "Dark") and
// the highlight colour's two swatches, blue and gold; both write the stored setting through the
// view-model. Any stored accent but gold shows as blue here.
PhoneCard {
    id: group
    property CompactSettingsModel model: null
    objectName: "SettingsAppearance"
    z: 1

    Item {
        width: group.width - 2 * group.sideMargin
        height: 14 + tilesRow.implicitHeight + 12
        Row {
            id: tilesRow
            x: 18
            y: 14
            width: parent.width - 36
            // 96-point tiles; in a row narrower than three of them (the least window) each takes a
            // third, its picture whole and its label on two lines where one does not fit.
            readonly property real tileWidth: Math.min(96, width / 3)
            spacing: Math.max(0, (width - 3 * tileWidth) / 2)
            Repeater {
                model: group.model ? group.model.appearanceTiles : []
                delegate: PhonePressedButton {
                    id: tile
                    required property var modelData
                    identifier: modelData.identifier
                    accessibleName: modelData.label
                    isSelected: modelData.isSelected
                    widens: false
                    width: tilesRow.tileWidth
                    height: tileColumn.implicitHeight
                    onClicked: if (group.model) group.model.chooseAppearance(modelData.raw)
                    Column {
                        id: tileColumn
                        width: tile.width
                        spacing: 7
                        Item {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 72 + 10
                            height: 46 + 10
                            Rectangle {
                                x: 5 - 0.5; y: 5 - 0.5
                                width: 73; height: 47
                                radius: 8.5
                                color: PhonePalette.appearanceGroupFill
                            }
                            PhoneAppearancePicture {
                                x: 5; y: 5
                                width: 72; height: 46
                                cornerRadius: 8
                                kind: tile.modelData.raw
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 13
                                color: "transparent"
                                border.width: 2.5
                                border.color: tile.modelData.isSelected ? tile.CompactEnvironment.accentColor : "transparent"
                            }
                        }
                        Text {
                            objectName: "SettingsAppearanceLabel-" + tile.modelData.raw
                            width: parent.width
                            height: Math.max(17, implicitHeight)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.WordWrap
                            text: tile.modelData.label
                            font: PhoneMetrics.fontOf(13, tile.modelData.isSelected ? "semibold" : "medium")
                            color: tile.modelData.isSelected ? PhonePalette.primaryText : PhonePalette.bodyText
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }
    PhoneSeparator { leading: 18 }
    RowLayout {
        width: group.width - 2 * group.sideMargin
        height: 52
        spacing: 10
        Item { Layout.preferredWidth: 18 - 10 }
        Text {
            Layout.preferredHeight: 20
            verticalAlignment: Text.AlignVCenter
            text: "Highlight Colour"
            font: PhoneMetrics.fontOf(15.5)
            color: PhonePalette.primaryText
            textFormat: Text.PlainText
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "SettingsAccentName"
            Layout.preferredHeight: 55 / 3
            Layout.rightMargin: 4
            verticalAlignment: Text.AlignVCenter
            text: group.model ? group.model.accentName : ""
            font: PhoneMetrics.fontOf(14)
            color: PhonePalette.detailText
            textFormat: Text.PlainText
        }
        Row {
            spacing: 12
            Layout.rightMargin: 16
            Repeater {
                model: group.model ? group.model.accentSwatches : []
                delegate: PhonePressedButton {
                    id: swatch
                    required property var modelData
                    readonly property color tone: modelData.raw === "gold" ? PhonePalette.accentGold : PhonePalette.systemBlue
                    identifier: modelData.identifier
                    accessibleName: modelData.label
                    isSelected: modelData.isSelected
                    width: 28
                    height: 28
                    onClicked: if (group.model) group.model.chooseAccent(modelData.raw)
                    Rectangle {
                        anchors.centerIn: parent
                        width: 24; height: 24; radius: 12
                        color: swatch.tone
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 36; height: 36; radius: 18
                        color: "transparent"
                        border.width: 2
                        border.color: swatch.modelData.isSelected ? swatch.tone : "transparent"
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 32; height: 32; radius: 16
                        color: "transparent"
                        border.width: 2
                        border.color: swatch.modelData.isSelected ? PhonePalette.cardGround : "transparent"
                    }
                }
            }
        }
    }
}
