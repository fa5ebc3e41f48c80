import QtQuick
import Nevoscan.Kit 1.0
import "qrc:/kit/ui/qml"

// A row of choices ([{value, title}]) bound to one of a view-model's values; it is named `prefix`
// and each segment prefix-title.
KitSegmentedButtons {
    id: choices
    property var options: []
    property string value: ""
    property string prefix: ""
    signal chosen(string value)
    objectName: prefix
    Repeater {
        model: choices.options
        delegate: KitSegment {
            required property var modelData
            required property int index
            objectName: choices.prefix + "-" + modelData.title
            text: modelData.title
            isOn: modelData.value === choices.value
            showsDivider: index < choices.options.length - 1
            onClicked: choices.chosen(modelData.value)
        }
    }
}
