pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.AnalysisPages
import Nevoscan.Compact
import Nevoscan.Kit

// The components of a fit as a two-column grid of tiles or as one card of rows, each with its
// head picture, name, label chip, share and removal tick. A tap on a tile or row asks to open it;
// the tick asks to toggle its removal. `components`: rows of {componentIndex, name, label, labelTitle, share,
// removed, head}] as a list model (`head` the component's head figure, the plain disc until its
// map is drawn).
Item {
    id: review
    property bool grid: false
    property RecordListModel components: null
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
            model: review.grid ? review.components : null
            delegate: Item {
                id: tile
                required property var componentIndex
                required property string name
                required property string label
                required property string labelTitle
                required property string share
                required property bool removed
                required property var head
                objectName: "ICAComponentRow-" + name
                width: (tiles.width - 8) / 2
                height: 78
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: PhonePalette.cardGround
                    border.width: tile.removed ? 1.5 : 0
                    border.color: PhonePalette.icaTileFill2
                }
                PhoneButtonArea {
                    anchors.fill: parent
                    accessibleName: tile.name
                    onActivated: review.open(tile.componentIndex)
                }
                ChartItem {
                    id: tileHead
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 62
                    height: 62
                    figure: tile.head
                    dark: PhonePalette.isDark
                    Accessible.ignored: true
                }
                Column {
                    x: tileHead.x + tileHead.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    PhoneLineText { text: tile.name; fontName: "icaTileBold14Digits" }
                    Item { width: 1; height: 4 }
                    PhoneICALabel { label: tile.label; title: tile.labelTitle }
                    Item { width: 1; height: 3 }
                    PhoneLineText { text: tile.share; fontName: "icaTileRegular12Digits"; color: PhonePalette.captionText }
                }
                PhoneICATick {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 9
                    isOn: tile.removed
                    name: tile.name
                    onToggle: review.toggle(tile.componentIndex)
                }
            }
        }
    }
    PhoneCard {
        id: listCard
        objectName: "ICAComponentList"
        visible: !review.grid
        Repeater {
            model: review.grid ? null : review.components
            delegate: Column {
                id: row
                required property var componentIndex
                required property string name
                required property string label
                required property string labelTitle
                required property string share
                required property bool removed
                required property var head
                required property int index
                width: parent ? parent.width : 0
                PhoneSeparator { visible: row.index > 0; leading: 62 }
                Item {
                    objectName: "ICAComponentRow-" + row.name
                    width: parent.width
                    height: 52
                    PhoneButtonArea {
                        anchors.fill: parent
                        anchors.rightMargin: 46
                        accessibleName: row.name
                        onActivated: review.open(row.componentIndex)
                    }
                    Row {
                        x: 18
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        ChartItem {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 36
                            figure: row.head
                            dark: PhonePalette.isDark
                            Accessible.ignored: true
                        }
                        PhoneLineText { anchors.verticalCenter: parent.verticalCenter; text: row.name; fontName: "icaTileBold14Digits" }
                        PhoneICALabel { anchors.verticalCenter: parent.verticalCenter; label: row.label; title: row.labelTitle }
                    }
                    PhoneLineText {
                        anchors.right: tick.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.share
                        fontName: "icaTileRegular12Digits"
                        color: PhonePalette.captionText
                    }
                    PhoneICATick {
                        id: tick
                        anchors.right: parent.right
                        anchors.rightMargin: 18
                        anchors.verticalCenter: parent.verticalCenter
                        isOn: row.removed
                        name: row.name
                        onToggle: review.toggle(row.componentIndex)
                    }
                }
            }
        }
    }
}
