pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A card of choice lines for one mode of the batch wizard: `choices` [{value, title, line,
// identifier, isOn}], a tap reports `chosen(value)`.
PhoneCard {
    id: card
    property var choices: []
    signal chosen(string value)

    width: parent ? parent.width : 390
    Repeater {
        model: card.choices
        delegate: Column {
            id: entry
            required property int index
            required property var modelData
            width: parent ? parent.width : 0
            PhoneSeparator { visible: entry.index > 0; width: parent.width; leading: 50 }
            PhoneChoiceLine {
                width: parent.width
                title: entry.modelData.title
                line: entry.modelData.line
                isOn: entry.modelData.isOn
                identifier: entry.modelData.identifier
                onChoose: card.chosen(entry.modelData.value)
            }
        }
    }
}
