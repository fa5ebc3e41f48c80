import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Time-Domain Signal Metrics page in the analysis frame: the data source, window and
// channels on the left; the two charts, the Signal Metrics table and the parameters of the
// result on the right; the history, handoff, export and save actions in the footer. Everything
// it shows comes from `model` (TimeDomainMetricsPageModel); a control change recomputes at once, a new
// data source asks for a recompute.
AnalysisModulePage {
    id: root
    provenanceSheetName: "TimeDomainProvenanceSheet"
    parametersName: "TimeDomainParametersCard"
    historyButtonName: "TimeDomainProvenanceButton"
    handoffButtonName: "TimeDomainCreateResearchHandoffButton"
    saveButtonName: "SaveTimeDomainAnalysisRunButton"

    setup: Component {
        AnalysisSetupColumn {
            page: root.model
            windowCard.pickerName: "TimeDomainWindowPicker"
            windowCard.rangeName: "TimeDomainWindowRange"
            channelsCard.countName: "TimeDomainChannelCount"
            channelsCard.selectAllName: "TimeDomainSelectAllChannels"
            channelsCard.clearName: "TimeDomainClearChannels"
            channelsCard.showsSampleRateNote: true
            channelsCard.showsNoEligibleNote: true
            analyzedChannelsName: "TimeDomainAnalyzedChannels"
            windowCard.notes: [
                AnalysisFootnote { width: parent.width; text: root.model ? root.model.windowNote : "" }
            ]
        }
    }

    figures: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            KitFigureCard {
                width: parent.width
                visible: root.model && root.model.hasResult
                title: "Amplitude Summary"
                AnalysisChart {
                    objectName: "TimeDomainMetricChart"
                    figure: root.model ? root.model.metricChart : undefined
                }
                AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.metricChartCaption : "" }
            }
            KitFigureCard {
                width: parent.width
                visible: root.model && root.model.hasResult
                title: "Amplitude Range"
                AnalysisChart {
                    objectName: "TimeDomainRangeChart"
                    figure: root.model ? root.model.rangeChart : undefined
                }
                AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.rangeChartCaption : "" }
            }
        }
    }

    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            AnalysisFootnote {
                objectName: "TimeDomainTablesExportSection"
                width: parent.width
                text: root.model ? root.model.tablesNote : ""
            }
            AnalysisTableCard {
                identifier: "TimeDomainSignalMetricsCard"
                visible: root.model && root.model.hasResult
                width: parent.width
                title: "Signal Metrics"
                caption: "per channel"
                table: root.model ? root.model.signalMetricsTable : null
                notes: [
                    AnalysisFootnote { width: parent ? parent.width : 0; text: root.model ? root.model.resultUnits : "" }
                ]
            }
        }
    }
}
