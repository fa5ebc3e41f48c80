pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.AnalysisPages
import Nevoscan.Compact

// The components of a fit as a two-column grid of tiles or as one card of rows, each with its
// head picture, name, label chip, share and removal tick. A tap on a tile or row asks to open it;
// the tick asks to toggle its removal. `components`: [{index, name, label, labelTitle, share,
// removed, head}] (`head` the component's head figure, the plain disc until its map is drawn).
Item {
    id: review
    property bool grid: false
    property var components: []
    signal toggle(int index)
    signal open(int index)

    width: parent ? parent.width : 390
    implicitHeight: grid ? tiles.implicitHeight : listCard.implicitHeight
    height: implicitHeight

    Grid {
        id: tiles
        objectName: "ICAComponentGrid"
        visible: review.grid
        x: 16
        width: review.width - 32
        columns: 2
        columnSpacing: 8
        rowSpacing: 8
        Repeater {
            model: review.grid ? review.components : []
            delegate: Item {
                id: tile
                required property var modelData
                objectName: "ICAComponentRow-" + modelData.name
                width: (tiles.width - 8) / 2
                height: 78
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: PhonePalette.cardGround
                    border.width: tile.modelData.removed ? 1.5 : 0
                    border.color: PhonePalette.icaTileFill2
                }
                PhoneButtonArea {
                    anchors.fill: parent
                    accessibleName: tile.modelData.name
                    onActivated: review.open(tile.modelData.index)
                }
                ChartItem {
                    id: tileHead
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 62
                    height: 62
                    figure: tile.modelData.head
                    dark: PhonePalette.isDark
                    Accessible.ignored: true
                }
                Column {
                    x: tileHead.x + tileHead.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    PhoneLineText { text: tile.modelData.name; fontName: "icaTileBold14Digits" }
                    Item { width: 1; height: 4 }
                    PhoneICALabel { label: tile.modelData.label; title: tile.modelData.labelTitle }
                    Item { width: 1; height: 3 }
                    PhoneLineText { text: tile.modelData.share; fontName: "icaTileRegular12Digits"; color: PhonePalette.captionText }
                }
                PhoneICATick {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 9
                    isOn: tile.modelData.removed
                    name: tile.modelData.name
                    onToggle: review.toggle(tile.modelData.index)
                }
            }
        }
    }
    PhoneCard {
        id: listCard
        objectName: "ICAComponentList"
        visible: !review.grid
        Repeater {
            model: review.grid ? [] : review.components
            delegate: Column {
                id: row
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                PhoneSeparator { visible: row.index > 0; leading: 62 }
                Item {
                    objectName: "ICAComponentRow-" + row.modelData.name
                    width: parent.width
                    height: 52
                    PhoneButtonArea {
                        anchors.fill: parent
                        anchors.rightMargin: 46
                        accessibleName: row.modelData.name
                        onActivated: review.open(row.modelData.index)
                    }
                    Row {
                        x: 18
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        ChartItem {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 36
                            figure: row.modelData.head
                            dark: PhonePalette.isDark
                            Accessible.ignored: true
                        }
                        PhoneLineText { anchors.verticalCenter: parent.verticalCenter; text: row.modelData.name; fontName: "icaTileBold14Digits" }
                        PhoneICALabel { anchors.verticalCenter: parent.verticalCenter; label: row.modelData.label; title: row.modelData.labelTitle }
                    }
                    PhoneLineText {
                        anchors.right: tick.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.share
                        fontName: "icaTileRegular12Digits"
                        color: PhonePalette.captionText
                    }
                    PhoneICATick {
                        id: tick
                        anchors.right: parent.right
                        anchors.rightMargin: 18
                        anchors.verticalCenter: parent.verticalCenter
                        isOn: row.modelData.removed
                        name: row.modelData.name
                        onToggle: review.toggle(row.modelData.index)
                    }
                }
            }
        }
    }
}
