import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of a saved preprocessing run with sample data: its card, the More list of what
// can be done with it, and the buttons that open it or use it in an analysis.
Column {
    id: picture
    readonly property var marks: ["useRun", "exportRun", "handoffOpen", "cleanedTab", "analysisSource"]
    width: parent ? parent.width : 402
    spacing: 0

    PGCard {
        mark: "useRun"
        Item {
            width: parent.width
            height: Math.max(26, texts.implicitHeight) + 28
            PhoneIcon {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                size: 30
                name: "checkmark.circle.fill"
                color: PhonePalette.positiveGreen
            }
            Column {
                id: texts
                x: 14 + 30 + 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - 14
                spacing: 2
                Text { text: "Saved"; font: PhoneMetrics.fontOf(15, "semibold"); color: PhonePalette.primaryText }
                PGSmallText { width: parent.width; text: "Preparation with ICA 2026-12-02" }
                PGSmallText { width: parent.width; text: "6 components removed, 4 line noise, 2 eye" }
            }
        }
    }
    PGSectionHeading { title: "More" }
    PGCard {
        PGRow {
            title: "Export Cleaned Signal…"
            icon: "arrow.down.doc"
            mark: "exportRun"
            PGSmallText { text: "EDF+ or BDF+" }
        }
        PGLine {}
        PGRow {
            title: "Add to Research Handoff"
            icon: "shippingbox"
            mark: "handoffOpen"
        }
        PGLine {}
        PGRow {
            title: "Export Report"
            icon: "doc.text"
            PGSmallText { text: "CSV, JSON, PNG" }
        }
        PGLine {}
        PGRow {
            title: "Preprocessing Runs"
            icon: "clock.arrow.circlepath"
            PGSmallText { text: "2" }
        }
    }
    Item {
        width: parent.width
        height: 16 + 48
        PGButton {
            x: 16
            y: 16
            width: (parent.width - 32 - 10) / 2
            title: "Open Cleaned Signal"
            mark: "cleanedTab"
        }
        PGButton {
            x: 16 + (parent.width - 32 - 10) / 2 + 10
            y: 16
            width: (parent.width - 32 - 10) / 2
            title: "Use in Analysis"
            filled: true
            mark: "analysisSource"
        }
    }
}
