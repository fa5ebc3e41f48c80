import QtQuick
import Nevoscan.Kit

// The inspector's page tabs: one segment per tab, the chosen one on; a click names its tab.
KitSegmentedButtons {
    id: bar
    property var tabs: []
    property string tab: ""
    signal chosen(string tab)

    objectName: "ViewerInspectorTabs"
    Repeater {
        model: bar.tabs
        KitSegment {
            required property string modelData
            required property int index
            objectName: "ViewerInspectorTab-" + modelData
            text: modelData
            leftPadding: 4
            rightPadding: 4
            isOn: bar.tab === modelData
            showsDivider: index < bar.tabs.length - 1
            Accessible.selected: isOn
            onClicked: bar.chosen(modelData)
        }
    }
}
