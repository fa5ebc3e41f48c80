import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Electrodes
import Nevoscan.Guide
import Nevoscan.Viewer as Panels

// The guide's picture of the electrode map coloured by alpha power: the inspector's tabs on
// Electrodes and the map's Colour and Scalp rows beside the head with its electrodes and scalp
// filled from the sample values, and the colour key. Every control is inert.
Item {
    id: picture
    implicitHeight: stack.implicitHeight

    UserGuideElectrodeColourPictureModel { id: sample }

    Column {
        id: stack
        width: parent.width
        spacing: 12

        Row {
            width: parent.width
            spacing: 14
            Column {
                id: left
                width: 300
                spacing: 12
                KitEnvironment.workspaceColumnMargin: 0
                Panels.ViewerInspectorTabs {
                    tabs: sample.tabs
                    tab: sample.tab
                    UserGuideMark.mark: "inspectorElectrodes"
                }
                KitColumnCard {
                    width: parent.width
                    ElectrodeMapControlPanel {
                        width: parent.width
                        page: sample.page
                        colourMark: "colourMenu"
                        scalpMark: "scalpSwitch"
                    }
                }
            }
            Column {
                width: parent.width - left.width - parent.spacing
                spacing: 8
                ElectrodeMapFigure {
                    x: (parent.width - width) / 2
                    width: 236
                    visible: sample.hasHead
                    figure: sample.page.figure
                    UserGuideMark.mark: "colourHead"
                    UserGuideMark.active: sample.hasHead
                }
                ElectrodeColourKey {
                    x: (parent.width - width) / 2
                    width: 236
                    page: sample.page
                    UserGuideMark.mark: "colourKey"
                }
            }
        }

        RowLayout {
            width: parent.width
            UserGuideSampleTag { Layout.alignment: Qt.AlignVCenter }
            Item { Layout.fillWidth: true }
        }
    }
}
