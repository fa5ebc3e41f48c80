pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of Workspace's saved windows with sample data: the Saved / Excluded switch, the
// recording chips and the windows grouped by recording.
Column {
    id: picture
    readonly property var marks: ["excludedWindows", "unavailableWindow", "savedWindowRow", "saveWindowForm"]
    width: parent ? parent.width : 402
    spacing: 0

    Item {
        width: parent.width
        height: words.height
        Row {
            id: words
            x: 20
            spacing: 14
            UserGuideMark.mark: "excludedWindows"
            Text { text: "Saved"; font: PhoneMetrics.fontOf(20, "bold"); color: PhonePalette.primaryText }
            Text { text: "Excluded"; font: PhoneMetrics.fontOf(20, "bold"); color: PhonePalette.mutedText }
        }
    }
    Item {
        width: parent.width
        height: chips.height + 10
        Row {
            id: chips
            x: 16
            y: 10
            spacing: 6
            UserGuideMark.mark: "unavailableWindow"
            PhoneChipLabel { title: "All 6"; isOn: true }
            PhoneChipLabel { title: "Night-2 4" }
            PhoneChipLabel { title: "M99 SEEG 2" }
        }
    }
    PGSectionHeading { title: "Night-2 Session"; detail: "4" }
    PGCard {
        PGRow { title: "Spindle cluster"; detail: "31:20 to 31:50 | 30 s | 4 channels"; mark: "savedWindowRow" }
        PGLine {}
        PGRow { title: "Eyes closed alpha"; detail: "12:30 to 12:40 | 10 s | 3 channels" }
        PGLine {}
        PGRow { title: "Eyes open"; detail: "07:06 to 07:16 | 10 s | 19 channels" }
    }
    PGSectionHeading { title: "M99 SEEG Baseline"; detail: "2"; mark: "saveWindowForm" }
    PGCard {
        PGRow { title: "Baseline before onset"; detail: "03:10 to 08:10 | 5 min | 87 channels" }
        PGLine {}
        PGRow { title: "Onset"; detail: "08:10 to 08:40 | 30 s | 12 channels" }
    }
}
