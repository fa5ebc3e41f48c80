pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The picture of the first step of a new Batch Handoff job with sample data: the project, the
// recordings to tick and Continue.
Column {
    id: picture
    readonly property var marks: ["batchExport", "batchRecordings", "batchWindows", "batchSegments"]
    readonly property var recordings: [
        ["Night-2 Session", "1:02:15"], ["Night-1 Session", "58:40"], ["Night-3 Session", "1:10:05"],
        ["M99 SEEG Baseline", "20:10"], ["M99 Seizure 3", "8:42"]
    ]
    width: parent ? parent.width : 402
    spacing: 0

    PGBatchHeader { step: 1; title: "Recordings" }
    PGCard {
        mark: "batchRecordings"
        PGRow { title: "Project"; PGLink { title: "None" } }
    }
    Item {
        width: parent.width
        height: all.implicitHeight + 18
        PGSmallText { x: 22; anchors.verticalCenter: all.verticalCenter; text: "Recordings" }
        PGLink { id: all; anchors.right: parent.right; anchors.rightMargin: 22; y: 12; title: "All" }
    }
    PGCard {
        mark: "batchWindows"
        Repeater {
            model: picture.recordings
            delegate: PGRow {
                id: recording
                required property var modelData
                required property int index
                title: modelData[0]
                icon: "checkmark.square.fill"
                divided: index > 0
                PGSmallText { text: recording.modelData[1] }
            }
        }
    }
    PGBatchButtons { title: "Continue"; mark: "batchSegments" }
}
