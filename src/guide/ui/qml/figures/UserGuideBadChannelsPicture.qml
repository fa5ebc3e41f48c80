import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.AnalysisPages
import Nevoscan.Prepare
import Nevoscan.Guide

// The Bad Channels step of Preprocess Signal with the guide's sample suggestions: the page's
// bad-channel section on the left (the counts, Suggest Bad Channels, the check's result, Mark a
// channel and the interpolation card), the bad-channel map of the sample cap and the suggestions
// on the right, and the panel's foot with Save Preprocessing Run. The views are the page's own,
// fed by a picture model that holds fixed values and whose actions do nothing.
Item {
    id: picture
    implicitWidth: 628
    implicitHeight: column.implicitHeight

    // The values the views show: the guide's sample data (a test may hand in its own).
    property UserGuideBadChannelsPictureModel sample: UserGuideBadChannelsPictureModel {}

    ColumnLayout {
        id: column
        width: picture.width
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            PrepareBadChannelSection {
                Layout.preferredWidth: 300
                Layout.maximumWidth: 300
                Layout.alignment: Qt.AlignTop
                model: picture.sample
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 8
                KitFigureCard {
                    Layout.fillWidth: true
                    title: "Bad-channel map"
                    ChartItem {
                        width: parent.width
                        figure: picture.sample.mapFigure
                        dark: KitPalette.isDark
                        Accessible.ignored: true
                    }
                    UserGuideBadChannelsLegend {
                        width: parent.width
                        badColour: picture.sample.badColour(KitPalette.isDark)
                        suggestedColour: picture.sample.suggestedColour(KitPalette.isDark)
                    }
                }
                PrepareSuggestionsCard {
                    Layout.fillWidth: true
                    model: picture.sample
                }
            }
        }
        UserGuideFigureFoot {
            Layout.fillWidth: true
            Layout.topMargin: 12
            button: "Save Preprocessing Run"
            mark: "save"
        }
    }
}
