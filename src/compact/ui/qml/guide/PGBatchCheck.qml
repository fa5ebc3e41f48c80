pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The picture of the last step of a Batch Handoff job with sample data: what the job makes, the
// checks and Generate.
Column {
    id: picture
    readonly property var marks: ["batchCheck", "batchResult", "batchGenerate"]
    readonly property var summary: [
        ["Recordings", "10"], ["Windows", "10"], ["Data", "Original Recording Data"],
        ["Channels", "Each Recording's Own"], ["Makes", "Generate Complete Handoffs"]
    ]
    readonly property var checks: [
        ["checkmark.circle", "Ready", "10"], ["exclamationmark.triangle", "With a warning", "0"],
        ["xmark.circle", "Blocked", "0"]
    ]
    width: parent ? parent.width : 402
    spacing: 0

    PGBatchHeader { step: 6; title: "Confirm" }
    PGSectionLabel { text: "This job" }
    PGCard {
        mark: "batchCheck"
        Repeater {
            model: picture.summary
            delegate: PGRow {
                id: fact
                required property var modelData
                required property int index
                title: modelData[0]
                divided: index > 0
                PGSmallText { text: fact.modelData[1] }
            }
        }
    }
    PGSectionLabel { text: "Checks"; above: 12 }
    PGCard {
        mark: "batchResult"
        Repeater {
            model: picture.checks
            delegate: PGRow {
                id: check
                required property var modelData
                required property int index
                icon: modelData[0]
                title: modelData[1]
                divided: index > 0
                PGSmallText { text: check.modelData[2] }
            }
        }
    }
    PGBatchButtons { title: "Generate"; mark: "batchGenerate" }
}
