import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Viewer 1.0
import "qrc:/kit/ui/qml"

// The electrode map card of a viewer screen: the head seen from above with the recording's
// electrodes, linked to the viewer's rows (a tap on a disk, a line or a listed row selects its
// rows and the viewer scrolls to them), the regions switch and legend, and the lists of shafts,
// pairs not drawn and channels not on the map.
Item {
    id: card
    property ViewerModel viewer: null
    property string context: "panel"
    readonly property ElectrodeMapCardModel model: cardModel

    objectName: "ElectrodeMapCard"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Electrode Map"

    ElectrodeMapCardModel {
        id: cardModel
        viewer: card.viewer
        context: card.context
        cardWidth: Math.max(1, card.width)
        cardHeight: Math.max(1, card.height)
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            spacing: 8

            RowLayout {
                width: parent.width - 28
                x: 14
                height: 40
                Text {
                    text: "Electrodes"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: KitPalette.text
                    Accessible.role: Accessible.Heading
                }
                Text {
                    Layout.fillWidth: true
                    text: cardModel.subtitle
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: KitPalette.workspaceSecondaryText
                }
                Text {
                    text: "Regions"
                    font.pixelSize: 13
                    color: KitPalette.workspaceSecondaryText
                    visible: cardModel.hasHead
                }
                KitPanelSwitch {
                    title: "Regions"
                    identifier: "ElectrodeMapRegions"
                    visible: cardModel.hasHead
                    checked: cardModel.showsRegions
                    onToggled: cardModel.showsRegions = checked
                }
            }

            Item {
                id: diagramArea
                objectName: "ElectrodeMapHead"
                width: parent.width
                height: cardModel.hasHead ? cardModel.diagramHeight : 0
                visible: cardModel.hasHead
                Accessible.role: Accessible.Grouping
                Accessible.name: "Head seen from above, nose up, the patient's left on the left"

                ElectrodeHeadDiagram {
                    anchors.fill: parent
                    card: cardModel
                    dark: KitPalette.isDark
                    accent: KitPalette.workspaceAccentTint
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: (mouse) => cardModel.tapAt(mouse.x, mouse.y)
                }
                Repeater {
                    model: cardModel.lines
                    Item {
                        required property var modelData
                        objectName: modelData.identifier
                        x: modelData.x - 12
                        y: modelData.y - 12
                        width: 24
                        height: 24
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.description: modelData.value
                        Accessible.selected: modelData.selected
                        Accessible.onPressAction: cardModel.tapLine(modelData.id)
                    }
                }
                Repeater {
                    model: cardModel.electrodes
                    Item {
                        required property var modelData
                        objectName: modelData.identifier
                        x: modelData.x - cardModel.diskDiameter / 2
                        y: modelData.y - cardModel.diskDiameter / 2
                        width: cardModel.diskDiameter
                        height: cardModel.diskDiameter
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.description: modelData.value
                        Accessible.selected: modelData.filled
                        Accessible.onPressAction: cardModel.tapElectrode(modelData.id)
                    }
                }
            }

            Text {
                x: 14
                width: parent.width - 28
                visible: text !== ""
                text: cardModel.infoText
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: KitPalette.workspaceSecondaryText
            }

            Flow {
                objectName: "ElectrodeMapLegend"
                x: 14
                width: parent.width - 28
                spacing: 10
                visible: cardModel.hasHead && cardModel.showsRegions
                Accessible.name: "Regions legend"
                Repeater {
                    model: cardModel.legend
                    Row {
                        required property var modelData
                        spacing: 5
                        Rectangle {
                            width: 8
                            height: 8
                            radius: 4
                            anchors.verticalCenter: parent.verticalCenter
                            color: KitPalette.isDark ? modelData.darkColour : modelData.colour
                        }
                        Text {
                            text: modelData.name
                            font.pixelSize: 12
                            color: KitPalette.workspaceSecondaryText
                        }
                    }
                }
            }

            Column {
                width: parent.width
                Repeater {
                    model: cardModel.listRows
                    Rectangle {
                        id: listRow
                        required property var model
                        objectName: listRow.model.identifier
                        width: parent.width
                        height: 42
                        color: listRow.model.selected ? KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.14)
                                                  : "transparent"
                        Accessible.role: Accessible.Button
                        Accessible.name: listRow.model.title
                        Accessible.description: listRow.model.value
                        Accessible.selected: listRow.model.selected
                        Accessible.onPressAction: cardModel.tapListRow(listRow.model.index)
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 14
                            width: parent.width - 28
                            spacing: 1
                            Text {
                                width: parent.width
                                text: listRow.model.title
                                elide: Text.ElideMiddle
                                font.pixelSize: 13
                                font.weight: listRow.model.selected ? Font.DemiBold : Font.Medium
                                color: listRow.model.selected ? KitPalette.workspaceAccentTint
                                                                  : KitPalette.text
                            }
                            Text {
                                width: parent.width
                                text: listRow.model.subtitle
                                elide: Text.ElideRight
                                font.pixelSize: 11
                                color: KitPalette.workspaceSecondaryText
                            }
                        }
                        Rectangle {
                            visible: listRow.model.separator
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: KitPalette.line
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: cardModel.tapListRow(listRow.model.index)
                        }
                    }
                }
            }
        }
    }
}
