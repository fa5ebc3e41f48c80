import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of Prepare Signal's Bad Channels step with sample data: the check's result line,
// the head with three suggested channels and one marked bad, and the decision on each.
Column {
    id: picture
    readonly property var marks: ["suggest", "suggestions", "decide", "markChannel"]
    width: parent ? parent.width : 402
    spacing: 0

    PGCard {
        Item {
            width: parent.width
            height: Math.max(status.implicitHeight, again.implicitHeight) + 20
            PGSmallText {
                id: status
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32 - again.width - 8
                text: "3 suggested in 3,735 windows of 1 s | Standard"
            }
            PGLink {
                id: again
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                title: "Again"
                mark: "suggest"
            }
        }
        Item {
            width: parent.width
            height: 220
            UserGuideMark.mark: "suggestions"
            PhoneBadChannelMap {
                width: parent.width
                side: 220
                labels: ["Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz", "C4", "T4", "T5", "P3", "Pz",
                    "P4", "T6", "O1", "O2"]
                bad: ["T4"]
                suggested: ["F8", "O2", "T4"]
                identifier: "GuidePictureBadChannelMap"
            }
        }
        Item { width: 1; height: 10 }
    }
    PGCountHeading {
        title: "Suggested"
        count: "3"
        PGLink { title: "Mark All" }
    }
    PGCard {
        PGRow {
            title: "F8"
            detail: "Uncorrelated with other channels | 3.0% of windows"
            Row {
                spacing: 6
                PGPill { title: "Keep" }
                PGPill { title: "Mark Bad"; filled: true; mark: "decide" }
            }
        }
        PGLine {}
        PGRow {
            title: "O2"
            detail: "Line noise | z 8.9"
            Row {
                spacing: 6
                PGPill { title: "Keep" }
                PGPill { title: "Mark Bad"; filled: true }
            }
        }
        PGLine {}
        PGRow {
            title: "T4"
            detail: "High-frequency noise | z 14.7"
            Row {
                spacing: 10
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Marked bad"
                    font: PhoneMetrics.fontOf(13, "semibold")
                    color: PhonePalette.destructiveRed
                    UserGuideMark.mark: "markChannel"
                }
                PGLink { anchors.verticalCenter: parent.verticalCenter; title: "Undo" }
            }
        }
    }
}
