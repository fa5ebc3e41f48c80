import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of the Recording Files choice and the sections of Export Segment with sample data:
// the range with its strip and time boxes, the channels, what is included and the format.
Column {
    id: picture
    readonly property var marks: ["segmentFromFiles", "segmentRange", "segmentFromViewer", "handoffSummary"]
    width: parent ? parent.width : 402
    spacing: 0

    PGCard {
        PGRow { title: "Recording Files"; detail: "The whole recording as files"; icon: "folder" }
        PGLine {}
        PGRow { title: "Export Segment"; detail: "A stretch, as EDF+"; icon: "scissors"; mark: "segmentFromFiles" }
    }
    PGSectionHeading { title: "Time range"; detail: "00:00 to 00:10 | 10 s" }
    Item {
        width: parent.width
        height: range.height
        UserGuideMark.mark: "segmentRange"
        Column {
            id: range
            x: 16
            width: parent.width - 32
            spacing: 8
            PGStrip { width: parent.width; from: 0; to: 0.05 }
            PGTimeBoxPair { start: 0; end: 10 }
        }
    }
    PGSectionHeading { title: "Channels"; detail: "20 of 20" }
    Item {
        width: parent.width
        height: channels.height
        UserGuideMark.mark: "segmentFromViewer"
        PhoneSegmented {
            id: channels
            x: 16
            width: parent.width - 32
            options: [{ value: 0, title: "All" }, { value: 1, title: "Viewer Rows" }, { value: 2, title: "Choose" }]
            selection: 0
            size: "small"
            fillsWidth: true
            identifier: "PhoneSegmented"
        }
    }
    PGSectionHeading { title: "Include" }
    PGCard {
        PGRow {
            title: "Annotations in the range"
            detail: "0 annotations"
            PhoneSwitch { label: "Annotations"; isOn: true; compact: true }
        }
        PGLine {}
        PGRow {
            title: "Also save events.tsv"
            detail: "For MNE and BIDS"
            PhoneSwitch { label: "events.tsv"; isOn: false; compact: true }
        }
        PGLine {}
        PGRow { title: "Format"; mark: "handoffSummary"; PGLink { title: "EDF+, 256 Hz" } }
    }
}
