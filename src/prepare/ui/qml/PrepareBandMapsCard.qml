import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// One band's power across the scalp in the loaded window as recorded, after the basic
// preparation and their change, with a menu of the bands. The pairs and their heads are worked
// out on the background side; the card only shows the view-model's bandMaps and its figure.
KitFigureCard {
    id: card
    property var model
    readonly property var maps: model ? model.bandMaps : ({})

    title: "Band power maps"
    caption: maps.caption || ""
    accessory: PreparePickButton {
        objectName: "PrepareSignalBandMenu"
        visible: card.maps.hasPair === true
        value: visible ? card.maps.bands[card.maps.bandIndex] : ""
        Accessible.name: "Band"
        menu: bandMenu
        Menu {
            id: bandMenu
            Repeater {
                model: card.maps.bands || []
                delegate: MenuItem {
                    required property string modelData
                    required property int index
                    text: modelData
                    checkable: true
                    checked: index === card.maps.bandIndex
                    onTriggered: card.model.chooseBand(index)
                }
            }
        }
    }

    Item {
        visible: card.maps.hasPair !== true
        width: parent.width
        height: 60
        KitVisibleText {
            width: parent.width
            keeps: "emptyState"
            inset: 2
            text: "Load a preview window to see the band power maps."
        }
    }
    ChartItem {
        objectName: card.maps.identifier || ""
        visible: card.maps.hasPair === true
        width: parent.width
        height: figure.isEmpty ? 104 : implicitHeight
        asynchronous: true
        figure: card.model ? card.model.bandMapsFigure : null
        dark: KitPalette.isDark
        KitInfoText {
            identifier: "BandPowerMapsMethodNote"
            text: card.maps.methodNote || ""
        }
    }
}
