import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of the Start Analysis panel with sample data: the module, the range tiles with the
// strip and the time boxes, the data source, the summary line and the Analyze button.
Column {
    id: picture
    readonly property var marks: ["analysisModule", "analysisRange", "analysisSource", "analyzeButton"]
    width: parent ? parent.width : 402
    spacing: 0

    PGSectionLabel { text: "Module" }
    PGCard {
        mark: "analysisModule"
        PGRow { title: "Power Spectral Analysis"; icon: "waveform.path.ecg" }
    }
    PGSectionLabel { text: "Range"; above: 12 }
    Column {
        x: 16
        width: parent.width - 32
        spacing: 8
        Row {
            spacing: 8
            PGTile { width: (picture.width - 40) / 2; title: "Current Window"; detail: "12:35 to 12:45" }
            PGTile {
                width: (picture.width - 40) / 2
                title: "Custom Segment"
                detail: "Start and end"
                chosen: true
                mark: "analysisRange"
            }
        }
        Row {
            spacing: 8
            PGTile { width: (picture.width - 40) / 2; title: "Saved Window"; detail: "3 saved" }
            PGTile { width: (picture.width - 40) / 2; title: "Full Recording"; detail: "1:02:15" }
        }
        PGStrip { width: parent.width; from: 0.16; to: 0.24 }
        PGTimeBoxPair { start: 600; end: 900 }
    }
    PGSectionLabel { text: "Data source"; above: 12 }
    PGCard {
        mark: "analysisSource"
        PGRow { title: "Source"; PGLink { title: "Original" } }
    }
    Item {
        width: parent.width
        height: summary.implicitHeight + 12
        PGSmallText {
            id: summary
            y: 12
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "10:00 to 15:00 | 5 min | 3 channels | Original"
        }
    }
    Item {
        width: parent.width
        height: 6 + 48
        UserGuideMark.mark: "analyzeButton"
        PGButton { x: 16; y: 6; width: parent.width - 32; title: "Analyze"; filled: true }
    }
}
