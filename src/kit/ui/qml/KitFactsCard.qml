import QtQuick
import Nevoscan.Kit

// A card of label/value facts: [{label, value, isStacked}]. A stacked fact puts its value
// (selectable) under the label; the last fact draws no separator.
KitPanelCard {
    id: card
    property var facts: []
    padding: 0

    Repeater {
        model: card.facts
        Loader {
            required property var modelData
            required property int index
            readonly property bool last: index + 1 === card.facts.length
            width: card.width
            sourceComponent: modelData.isStacked ? stacked : plain
            Component {
                id: plain
                KitPanelFactRow { label: modelData.label; value: modelData.value; isLast: last }
            }
            Component {
                id: stacked
                Item {
                    implicitHeight: column.implicitHeight + 14
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.label + ", " + modelData.value
                    Column {
                        id: column
                        x: 12
                        y: 7
                        width: parent.width - 24
                        spacing: 2
                        Text {
                            width: parent.width
                            text: modelData.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pointSize: KitMetrics.pointSize(13)
                            color: KitPalette.text
                        }
                        TextEdit {
                            objectName: "WorkspaceFactValue"
                            width: parent.width
                            text: modelData.value
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: KitPalette.platformSecondary
                        }
                    }
                    KitRowLine { visible: !last }
                }
            }
        }
    }
}
