import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Electrodes
import Nevoscan.Guide

// The guide's picture of placing a BioSemi cap: the electrode map's Place Electrodes card with
// the naming guess and the preview head of the sample cap beside the Place Electrodes panel's
// layouts, import and Adjust rows, over the panel's foot. Every control is inert.
Item {
    id: picture
    implicitHeight: stack.implicitHeight

    UserGuidePlaceElectrodesPictureModel { id: sample }

    Column {
        id: stack
        width: parent.width
        spacing: 12

        Row {
            width: parent.width
            spacing: 14
            Column {
                id: left
                width: 290
                KitEnvironment.workspaceColumnMargin: 0
                ElectrodeMapPlaceCard {
                    width: parent.width
                    guessTitle: sample.guessTitle
                    guessReason: sample.guessReason
                    choices: sample.choices
                    cardMark: "placeAs"
                }
                Item { width: 1; height: 12 }
                ElectrodePlacementPreview {
                    width: parent.width
                    figure: sample.figure
                    hasPreview: sample.hasPreview
                    previewCount: sample.previewCount
                    showsCaption: false
                    headWidth: 210
                }
            }
            ElectrodePlacementChoices {
                width: parent.width - left.width - parent.spacing
                spacing: 14
                candidates: sample.candidates
                footnote: ""
                showsAdjust: true
                layoutMark: "layoutList"
                importMark: "importFile"
                adjustMark: "adjust"
            }
        }

        // The panel's foot.
        Item {
            width: parent.width
            implicitHeight: foot.implicitHeight + 10
            Rectangle {
                width: parent.width
                height: 1
                color: KitPalette.workspaceControlLine
            }
            RowLayout {
                id: foot
                y: 10
                width: parent.width
                UserGuideSampleTag { Layout.alignment: Qt.AlignVCenter }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                KitButton { Layout.alignment: Qt.AlignVCenter; text: "Cancel" }
                KitButton {
                    Layout.alignment: Qt.AlignVCenter
                    text: "Place Electrodes"
                    isProminent: true
                    UserGuideMark.mark: "placeButton"
                }
            }
        }
    }
}
