import QtQuick

// One of a few titled values as a row of segments: [{value, title}]; the segment whose value
// equals `selection` is on (none when nothing matches). A press emits `chosen(value)`, also for
// the selected option; the caller owns `selection`.
KitSegmentedButtons {
    id: choice
    property var options: []
    property var selection: undefined
    signal chosen(var value)

    Repeater {
        model: choice.options
        KitSegment {
            required property var modelData
            required property int index
            objectName: "WorkspaceChoice-" + index
            text: modelData.title
            leftPadding: 2 + 9
            rightPadding: 2 + 9
            isOn: choice.selection === modelData.value
            showsDivider: index < choice.options.length - 1
            Accessible.selected: isOn
            onClicked: choice.chosen(modelData.value)
        }
    }
}
