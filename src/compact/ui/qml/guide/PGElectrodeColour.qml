import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The picture of the viewer with its Electrodes panel coloured by alpha power, with sample data:
// the lit Electrodes tool, the colour and name chips, the coloured head, its key and the
// Place Electrodes link.
Item {
    id: picture
    readonly property var marks: ["inspectorElectrodes", "colourMenu", "colourHead", "colourKey", "placeButton"]
    readonly property var heat: [Qt.rgba(0.98, 0.36, 0.20, 1), Qt.rgba(0.99, 0.74, 0.27, 1), Qt.rgba(0.42, 0.62, 0.95, 1)]
    readonly property var labels: [
        ["Fp1", 0.4, 0.14], ["Fp2", 0.6, 0.14], ["F7", 0.2, 0.3], ["F3", 0.36, 0.32], ["Fz", 0.5, 0.32],
        ["F4", 0.64, 0.32], ["F8", 0.8, 0.3], ["T3", 0.1, 0.5], ["C3", 0.3, 0.5], ["Cz", 0.5, 0.5],
        ["C4", 0.7, 0.5], ["T4", 0.9, 0.5], ["T5", 0.2, 0.7], ["P3", 0.36, 0.68], ["Pz", 0.5, 0.68],
        ["P4", 0.64, 0.68], ["T6", 0.8, 0.7], ["O1", 0.4, 0.86], ["O2", 0.6, 0.86]
    ]
    width: parent ? parent.width : 472
    implicitHeight: 360
    height: implicitHeight

    PGViewer {
        width: picture.width
        height: 360
        rail: ["tag", "pencil", "smallcircle.filled.circle", "arrow.left.and.right"]
        railLit: "smallcircle.filled.circle"
        railMark: "inspectorElectrodes"

        Item {
            width: 230 + 12
            height: panel.height + 12
            Rectangle {
                id: panel
                x: 6
                y: 6
                width: 230
                height: stack.height + 24
                radius: 18
                color: PhonePalette.sheetGround
                Column {
                    id: stack
                    x: 12
                    y: 12
                    width: 230 - 24
                    spacing: 8
                    Item {
                        width: parent.width
                        height: done.implicitHeight
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Electrode Map"
                            font: PhoneMetrics.fontOf(13, "semibold")
                            color: PhonePalette.primaryText
                        }
                        PGLink { id: done; anchors.right: parent.right; title: "Done" }
                    }
                    Row {
                        spacing: 6
                        PGChip { title: "Colour: Alpha 8–13 Hz"; mark: "colourMenu" }
                        PGChip { title: "Names: 10-20" }
                    }
                    Item {
                        width: parent.width
                        height: 150
                        UserGuideMark.mark: "colourHead"
                        PGHead {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 150
                            height: 150
                            colours: picture.heat
                            labels: picture.labels
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 8
                        radius: 4
                        UserGuideMark.mark: "colourKey"
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: picture.heat[2] }
                            GradientStop { position: 0.5; color: picture.heat[1] }
                            GradientStop { position: 1; color: picture.heat[0] }
                        }
                    }
                    Item {
                        width: parent.width
                        height: place.implicitHeight
                        PGSmallText { anchors.verticalCenter: parent.verticalCenter; text: "0.25" }
                        PGLink {
                            id: place
                            anchors.right: parent.right
                            title: "Place Electrodes…"
                            mark: "placeButton"
                        }
                    }
                }
            }
        }
    }
}
