import QtQuick
import Nevoscan.Viewer

// The mode buttons, the zoom buttons and the recording tool buttons: three segment rows.
Row {
    id: group
    property ViewerCommands commands: null
    spacing: 6
    readonly property bool c: commands !== undefined && commands !== null
    readonly property alias modeRow: modes
    readonly property alias zoomRow: zooms
    readonly property alias toolRow: tools

    ViewerSegmentRow { id: modes; commands: group.commands; entries: group.c ? group.commands.modeSegments : [] }
    ViewerSegmentRow { id: zooms; commands: group.commands; entries: group.c ? group.commands.zoomSegments : [] }
    ViewerSegmentRow { id: tools; commands: group.commands; entries: group.c ? group.commands.recordingToolSegments : [] }
}
