import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks

// A joined row of symbol segments from a list of the commands object's segment maps; a press
// runs the segment's command. Without a commands object a press runs nothing (a still picture of
// the toolbar); a map's optional `guideMark` names the user guide mark its segment is the target
// of.
KitSegmentedButtons {
    id: row
    property var commands
    property var entries: []
    signal segmentPressed(string command)

    Repeater {
        model: row.entries
        ViewerSymbolSegment {
            required property var modelData
            identifier: modelData.identifier
            systemImage: modelData.systemImage
            help: modelData.help
            accessibleName: modelData.accessibleName
            accessibleValue: modelData.accessibleValue
            isOn: modelData.isOn
            enabled: modelData.isEnabled
            showsDivider: modelData.showsDivider
            symbolSize: modelData.symbolSize
            UserGuideMark.mark: modelData.guideMark !== undefined ? modelData.guideMark : ""
            onClicked: {
                row.segmentPressed(modelData.command)
                if (row.commands) row.commands.run(modelData.command)
            }
        }
    }
}
