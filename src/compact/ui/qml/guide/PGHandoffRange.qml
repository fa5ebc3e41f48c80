import QtQuick
import Nevoscan.Compact

// The picture of Research Handoff's first section, the range, with sample data.
Column {
    id: picture
    readonly property var marks: ["handoffRange"]
    width: parent ? parent.width : 402
    spacing: 8

    PGNumberedLabel { number: 1; title: "Range"; mark: "handoffRange" }
    Column {
        x: 16
        width: parent.width - 32
        spacing: 8
        Row {
            spacing: 8
            PGTile { width: (picture.width - 40) / 2; title: "Custom Segment"; detail: "00:00 to 00:30"; chosen: true }
            PGTile { width: (picture.width - 40) / 2; title: "Saved Window"; detail: "3 saved" }
        }
        PGTile { width: parent.width; title: "Full Recording"; detail: "1:02:15" }
        PGStrip { width: parent.width; from: 0; to: 0.06 }
        PGTimeBoxPair { start: 0; end: 30 }
    }
}
