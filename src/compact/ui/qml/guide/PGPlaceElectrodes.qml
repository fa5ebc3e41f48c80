import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of Place Electrodes with sample data: the layout from the channel names, the caps,
// an imported position file, and the adjustments of an imported placement.
Column {
    id: picture
    readonly property var marks: ["placeAs", "layoutList", "importFile", "adjust"]
    width: parent ? parent.width : 440
    spacing: 0

    PGSectionLabel { text: "From the channel names" }
    PGCard {
        mark: "placeAs"
        PGRow { title: "Standard 10-20"; detail: "19 of 19 placed"; icon: "largecircle.fill.circle" }
    }
    PGSectionLabel { text: "Caps"; above: 12 }
    PGCard {
        mark: "layoutList"
        PGRow { title: "BioSemi 32"; detail: "13 of 19 placed"; icon: "circle" }
        PGLine {}
        PGRow { title: "EGI HydroCel 64"; icon: "circle" }
    }
    Item {
        width: parent.width
        height: importLink.implicitHeight + 18
        PGSmallText {
            x: 22
            anchors.verticalCenter: importLink.verticalCenter
            text: "Imported"
        }
        PGLink {
            id: importLink
            anchors.right: parent.right
            anchors.rightMargin: 22
            y: 12
            title: "Import Position File…"
            mark: "importFile"
        }
    }
    PGCard {
        PGRow { title: "lab-cap.sfp"; detail: "Nov 21"; icon: "circle" }
    }
    Item {
        width: parent.width
        height: adjustments.height + 12
        Row {
            id: adjustments
            x: 22
            y: 12
            spacing: 18
            UserGuideMark.mark: "adjust"
            PGLink { title: "Swap" }
            PGLink { title: "Turn" }
            Text {
                text: "Remove Placement"
                font: PhoneMetrics.fontOf(13.5, "semibold")
                color: PhonePalette.destructiveRed
            }
        }
    }
}
