import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Viewer

// A joined row of symbol segments from a list of the commands object's segment maps; a press
// runs the segment's command. Without a commands object a press runs nothing (a still picture of
// the toolbar); a map's optional `guideMark` names the user guide mark its segment is the target
// of.
KitSegmentedButtons {
    id: row
    property ViewerCommands commands: null
    property var entries: []
    signal segmentPressed(string command)
    readonly property var blank: ({ identifier: "", systemImage: "", help: "", accessibleName: "", accessibleValue: "",
                                    isOn: false, isEnabled: false, showsDivider: false, symbolSize: 15, command: "" })

    // Made per segment position: a change of a segment's state (on, enabled, its help) updates
    // the segments in place rather than building the row anew.
    Repeater {
        model: row.entries.length
        ViewerSymbolSegment {
            required property int index
            // A position past the end reads a blank segment until the row drops it.
            readonly property var entry: index < row.entries.length ? row.entries[index] : row.blank
            identifier: entry.identifier
            systemImage: entry.systemImage
            help: entry.help
            accessibleName: entry.accessibleName
            accessibleValue: entry.accessibleValue
            isOn: entry.isOn
            enabled: entry.isEnabled
            showsDivider: entry.showsDivider
            symbolSize: entry.symbolSize
            UserGuideMark.mark: entry.guideMark !== undefined ? entry.guideMark : ""
            onClicked: {
                row.segmentPressed(entry.command)
                if (row.commands) row.commands.run(entry.command)
            }
        }
    }
}
