import QtQuick
import Nevoscan.Kit

// A card of single-choice rows ({raw, title}) with the current one ticked; each row's identifier
// is `prefix` and its raw value, the card's `identifier`.
KitPanelCard {
    id: card
    property var choices: []
    property string current
    property string prefix
    property string identifier
    property string label
    signal chosen(string raw)

    objectName: identifier
    Accessible.role: Accessible.List
    Accessible.name: label
    Repeater {
        model: card.choices
        delegate: ExportFlowChoiceRow {
            required property var modelData
            required property int index
            width: card.width
            title: modelData.title
            isOn: modelData.raw === card.current
            isLast: index === card.choices.length - 1
            identifier: card.prefix + modelData.raw
            onChoose: card.chosen(modelData.raw)
        }
    }
}
