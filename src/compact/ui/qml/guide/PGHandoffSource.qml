import QtQuick
import Nevoscan.Compact

// The picture of Research Handoff's sections 2 to 5 with sample data: the data source, the
// standard contents, the extras and the checks. Its marks are numbered as the sections are.
Column {
    id: picture
    readonly property var marks: ["handoffSource", "handoffSummary", "handoffAddOns", "handoffChecks"]
    width: parent ? parent.width : 402
    spacing: 10

    PGNumberedLabel { number: 2; title: "Data source"; mark: "handoffSource" }
    PGCard {
        PGRow { title: "Data"; PGLink { title: "Original" } }
        PGLine {}
        PGRow { title: "Channels"; PGSmallText { text: "20 of 20" } }
    }
    PGNumberedLabel { number: 3; title: "Standard contents"; note: "Always included"; mark: "handoffSummary" }
    PhoneIncludedChips {
        width: parent.width
        items: ["Signal CSV", "channels.tsv", "events.tsv", "MNE loader", "EEGLAB loader", "README.md",
            "Processing history", "Checksums", "Waveform image"]
    }
    PGNumberedLabel { number: 4; title: "Extras"; mark: "handoffAddOns" }
    PGCard {
        PGRow {
            title: "Analysis Results"
            detail: "Power spectrum of this range, with its figure"
            PhoneSwitch { label: "Analysis Results"; isOn: true; compact: true }
        }
        PGLine {}
        PGRow {
            title: "De-identified EDF+ Copy"
            detail: "The whole recording, header anonymised"
            PhoneSwitch { label: "EDF+ Copy"; isOn: false; compact: true }
        }
    }
    PGNumberedLabel { number: 5; title: "Checks"; mark: "handoffChecks" }
    PGCard {
        PGRow { title: "Range inside the recording"; icon: "checkmark.circle" }
        PGLine {}
        PGRow { title: "Channel names match 10-20"; icon: "checkmark.circle"; PGSmallText { text: "19" } }
    }
}
