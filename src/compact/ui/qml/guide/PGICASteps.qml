pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of Prepare Signal's ICA step with sample data: the bad-stretch and ICA rows, the
// Grid / List switch and six component tiles, the second of which carries the tick mark.
Column {
    id: picture
    readonly property var marks: ["findStretches", "runICA", "viewSwitch", "tick"]
    readonly property var brain: [Qt.rgba(0.86, 0.25, 0.22, 1), Qt.rgba(0.97, 0.80, 0.75, 1), Qt.rgba(0.55, 0.70, 0.95, 1)]
    readonly property var lineNoise: [Qt.rgba(0.42, 0.60, 0.95, 1), Qt.rgba(0.93, 0.93, 0.97, 1), Qt.rgba(0.86, 0.30, 0.28, 1)]
    readonly property var eye: [Qt.rgba(0.96, 0.92, 0.92, 1), Qt.rgba(0.60, 0.70, 0.95, 1), Qt.rgba(0.86, 0.25, 0.22, 1)]
    readonly property var components: [
        { name: "IC00", label: "Brain", share: "38.5%", ticked: false, colours: brain },
        { name: "IC01", label: "Line noise", share: "22.5%", ticked: true, colours: lineNoise },
        { name: "IC02", label: "Line noise", share: "6.9%", ticked: true, colours: lineNoise },
        { name: "IC03", label: "Eye", share: "5.2%", ticked: true, colours: eye },
        { name: "IC04", label: "Eye", share: "4.8%", ticked: true, colours: eye },
        { name: "IC05", label: "Brain", share: "4.2%", ticked: false, colours: brain }
    ]
    width: parent ? parent.width : 402
    spacing: 0

    PGCard {
        PGRow {
            title: "Bad stretches"
            detail: "3 found, 4 s, left out of the fit"
            PGLink { title: "Find Again"; mark: "findStretches" }
        }
        PGLine {}
        PGRow {
            title: "ICA"
            detail: "17 components from 18 channels, T4 left out"
            PGLink { title: "Run Again"; mark: "runICA" }
        }
    }
    PGCountHeading {
        title: "Components"
        count: "17"
        PhoneSegmented {
            options: [{ value: 0, title: "Grid" }, { value: 1, title: "List" }]
            selection: 0
            size: "small"
            identifier: "PhoneSegmented"
            UserGuideMark.mark: "viewSwitch"
        }
    }
    Item {
        width: parent.width
        height: note.implicitHeight + 8
        PGSmallText {
            id: note
            x: 22
            width: parent.width - 44
            text: "6 suggested, 6 ticked. Untick any to keep."
        }
    }
    Grid {
        x: 16
        width: parent.width - 32
        columns: 2
        columnSpacing: 8
        rowSpacing: 8
        Repeater {
            model: picture.components
            delegate: PGICATile {
                required property var modelData
                required property int index
                width: (picture.width - 32 - 8) / 2
                name: modelData.name
                label: modelData.label
                share: modelData.share
                ticked: modelData.ticked
                colours: modelData.colours
                mark: index === 1 ? "tick" : ""
            }
        }
    }
}
