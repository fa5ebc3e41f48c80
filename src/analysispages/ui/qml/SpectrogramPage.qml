import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Spectrogram page in the analysis frame: the data source, window, segment overlap and
// channels on the left; one heat map card per analysed channel and the parameters of the result
// on the right; the handoff, export and save actions in the footer. Everything it shows comes
// from `model` (SpectrogramPageModel); a control change recomputes at once, a new data source
// asks for a recompute, and each appearance computes afresh.
AnalysisModulePage {
    id: root
    appearsOnEveryShowing: true
    parametersName: "SpectrogramParametersCard"
    handoffButtonName: "SpectrogramCreateResearchHandoffButton"
    saveButtonName: "SpectrogramSaveAnalysisRunButton"

    setup: Component {
        AnalysisSetupColumn {
            page: root.model
            windowCard.pickerName: "SpectrogramWindowPicker"
            windowCard.rangeName: "SpectrogramWindowRange"
            channelsCard.countName: "SpectrogramChannelCount"
            channelsCard.selectAllName: "SpectrogramSelectAllChannels"
            channelsCard.clearName: "SpectrogramClearChannels"
            channelsCard.showsSampleRateNote: true
            channelsCard.showsNoEligibleNote: true
            analyzedChannelsName: "SpectrogramAnalyzedChannels"
            channelsCard.trailingNotes: [
                AnalysisFootnote { width: parent.width; text: root.model ? root.model.channelsNote : "" }
            ]
            methodCards: [
                Column {
                    width: parent.width
                    spacing: 6
                    AnalysisHeading { text: "Method" }
                    KitPanelCard {
                        width: parent.width
                        padding: 0
                        RowLayout {
                            width: parent.width
                            spacing: 8
                            Text {
                                Layout.leftMargin: 10
                                Layout.topMargin: 8
                                Layout.bottomMargin: 8
                                text: "Segment overlap"
                                color: KitPalette.workspaceText
                                font.pointSize: KitMetrics.pointSize(12)
                            }
                            Item { Layout.fillWidth: true }
                            KitSegmentedButtons {
                                objectName: "SpectrogramOverlapPicker"
                                Layout.rightMargin: 10
                                Accessible.name: "Segment overlap"
                                Repeater {
                                    model: root.model ? root.model.overlapOptions : []
                                    delegate: KitSegment {
                                        required property var modelData
                                        required property int index
                                        objectName: "SpectrogramOverlap-" + modelData.value
                                        text: modelData.title
                                        isOn: root.model && root.model.overlap === modelData.value
                                        showsDivider: index < 3
                                        onClicked: root.model.overlap = modelData.value
                                    }
                                }
                            }
                        }
                    }
                    AnalysisFootnote { width: parent.width; text: root.model ? root.model.methodNote : "" }
                }
            ]
        }
    }

    figures: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            KitFigureCard {
                objectName: "SpectrogramEmptyResultCard"
                width: parent.width
                visible: root.model && root.model.hasResult && !root.model.hasChannelResults
                title: "Spectrogram"
                KitListEmptyState {
                    width: parent ? parent.width : 0
                    title: "No spectrogram result"
                    systemImage: "rectangle.split.3x3"
                }
            }
            Repeater {
                model: root.model ? root.model.heatmaps : null
                delegate: KitFigureCard {
                    id: card
                    required title
                    required property string identifier
                    required property string caption
                    required property var notes
                    required property var figure
                    width: parent ? parent.width : 0
                    objectName: identifier + "Card"
                    ChartItem {
                        objectName: identifier
                        asynchronous: true
                        width: parent ? parent.width : 0
                        height: implicitHeight
                        figure: card.figure
                        dark: KitPalette.isDark
                        Accessible.role: Accessible.Graphic
                        Accessible.name: figure.accessibleName
                        Accessible.description: figure.accessibleValue
                    }
                    AnalysisFootnote { width: parent ? parent.width : 0; text: card.caption }
                    Repeater {
                        model: card.notes
                        delegate: AnalysisFootnote { required property string modelData; width: parent ? parent.width : 0; text: modelData }
                    }
                }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            AnalysisFootnote {
                objectName: "SpectrogramTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            AnalysisFootnote { width: parent.width; text: root.model ? root.model.tablesHandoffNote : "" }
        }
    }
}
