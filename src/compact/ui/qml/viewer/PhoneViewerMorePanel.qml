pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// More: every viewer action off the rail, in four groups of grid cells.
PhoneViewerPanel {
    id: more
    // [{title, cells: [{item, tool, title, symbol, isOn, showsTick, isDisabled, identifier}]}]
    property var groups: []
    property string disabledNote: "Needs a fixed scale: choose 50, 100 or 200 µV"
    signal chosen(string item, string tool)

    title: "More"
    identifier: "ViewerMorePanel"
    bodyTop: 2
    Repeater {
        model: more.groups
        delegate: Column {
            id: group
            required property var modelData
            width: more.width
            PhoneViewerGroupLabel { title: group.modelData.title; topSpace: 9; bottomSpace: 5 }
            Grid {
                x: 12
                columns: 2
                columnSpacing: 6
                rowSpacing: 6
                Repeater {
                    model: group.modelData.cells
                    delegate: PhoneViewerGridButton {
                        id: cell
                        required property var modelData
                        width: (more.width - 24 - 6) / 2
                        title: modelData.title
                        icon: modelData.symbol
                        isOn: modelData.isOn
                        showsTick: modelData.showsTick
                        isDisabled: modelData.isDisabled
                        disabledNote: more.disabledNote
                        onClicked: more.chosen(cell.modelData.item, cell.modelData.tool)
                    }
                }
            }
        }
    }
}
