import QtQuick
import Nevoscan.Kit
import Nevoscan.AnalysisPages as AnalysisPages
import Nevoscan.ExportPanels as ExportPanels
import Nevoscan.Prepare as Prepare
import Nevoscan.Workspace
import Nevoscan.WorkspacePages as Research

// One page tab's content, picked by the tab's kind and module: a module with a page of its own
// shows it, a "preprocess" tab the Prepare Signal page (each view-model made by the window model
// for this tab) and a "researchHandoff" tab the Research Handoff panel over the tab's starting
// values, a "batchHandoff" tab the Batch Handoff wizard; a tab of another kind, or of a module
// without a page, says it is unavailable here.
Item {
    id: host
    property WorkspaceWindowModel workspace
    property string tabKey
    property string kind
    property string module
    property string title
    property string systemImage
    property string subtitle

    readonly property bool hasModulePage: kind === "module" && workspace !== null && workspace !== undefined
                                          && workspace.hasAnalysisPage(module)

    Loader {
        anchors.fill: parent
        sourceComponent: host.kind === "preprocess" && host.workspace ? preprocess
                       : host.kind === "researchHandoff" && host.workspace ? researchHandoff
                       : host.kind === "batchHandoff" && host.workspace ? batchHandoff
                       : !host.hasModulePage ? unavailable
                       : host.module === "Time-Domain Signal Metrics" ? timeDomain
                       : host.module === "Power Spectral Analysis" ? powerSpectrum
                       : host.module === "Recording Overview" ? recordingOverview
                       : host.module === "Band Power Timeline" || host.module === "Time-Frequency Analysis" ? timeline
                       : host.module === "Aperiodic / Spectral Slope Analysis" ? aperiodic
                       : host.module === "Spectrogram" ? spectrogram
                       : host.module === "Channel Group Band Power Comparison" ? channelGroup
                       : unavailable
    }

    Component {
        id: preprocess
        Prepare.PrepareSignalPage {
            id: preparePage
            model: host.workspace.makePreparePage(this, host.tabKey)
            hasTabClose: true
            onCloseRequested: host.workspace.closeTab(host.tabKey)
            cleanedExportPanel: Component {
                ExportPanels.SegmentExportPanel {
                    workspace: host.workspace
                    recordingId: preparePage.model ? preparePage.model.recordingId : ""
                    sourceRunId: preparePage.model ? preparePage.model.cleanedExportRunId : ""
                    isPresented: true
                    hasClose: true
                    KitEnvironment.usesWorkspacePanels: true
                    onClose: preparePage.model.closeCleanedExport()
                }
            }
            preprocessingRunsPage: Component {
                Research.PreprocessingRunsPage {
                    workspace: host.workspace
                    recordingId: preparePage.model ? preparePage.model.recordingId : ""
                }
            }
            analysisPanel: Component {
                ExportPanels.StartAnalysisPanel {
                    workspace: host.workspace
                    recordingId: preparePage.model ? preparePage.model.recordingId : ""
                    initialDataSourceId: preparePage.model ? preparePage.model.analysisLauncherDataSourceId : "raw"
                    isPresented: true
                    hasClose: true
                    KitEnvironment.usesWorkspacePanels: true
                    onClose: preparePage.model.closeAnalysisLauncher()
                    onLaunched: preparePage.model.closeAnalysisLauncher()
                }
            }
        }
    }
    Component {
        id: researchHandoff
        ExportPanels.ResearchHandoffPanel {
            workspace: host.workspace
            tabKey: host.tabKey
            onClose: host.workspace.closeTab(host.tabKey)
        }
    }
    Component {
        id: batchHandoff
        ExportPanels.BatchHandoffPanel {
            workspace: host.workspace
            KitEnvironment.usesWorkspacePanels: true
        }
    }
    Component {
        id: timeDomain
        AnalysisPages.TimeDomainMetricsPage {
            model: host.workspace.makeAnalysisPage(this, host.tabKey)
            onCloseRequested: host.workspace.closeTab(host.tabKey)
        }
    }
    Component {
        id: powerSpectrum
        AnalysisPages.PowerSpectrumPage {
            model: host.workspace.makeAnalysisPage(this, host.tabKey)
            onCloseRequested: host.workspace.closeTab(host.tabKey)
        }
    }
    Component {
        id: timeline
        AnalysisPages.BandPowerTimelinePage {
            model: host.workspace.makeAnalysisPage(this, host.tabKey)
            onCloseRequested: host.workspace.closeTab(host.tabKey)
        }
    }
    Component {
        id: recordingOverview
        AnalysisPages.RecordingOverviewPage {
            model: host.workspace.makeAnalysisPage(this, host.tabKey)
            onCloseRequested: host.workspace.closeTab(host.tabKey)
        }
    }
    Component {
        id: aperiodic
        AnalysisPages.AperiodicSpectralSlopePage {
            model: host.workspace.makeAnalysisPage(this, host.tabKey)
            onCloseRequested: host.workspace.closeTab(host.tabKey)
        }
    }
    Component {
        id: spectrogram
        AnalysisPages.SpectrogramPage {
            model: host.workspace.makeAnalysisPage(this, host.tabKey)
            onCloseRequested: host.workspace.closeTab(host.tabKey)
        }
    }
    Component {
        id: channelGroup
        AnalysisPages.RegionalBandPowerComparisonPage {
            model: host.workspace.makeAnalysisPage(this, host.tabKey)
            onCloseRequested: host.workspace.closeTab(host.tabKey)
        }
    }
    Component {
        id: unavailable
        KitUnavailablePage {
            title: host.title
            message: host.title + " is unavailable here"
            systemImage: "exclamationmark.triangle"
        }
    }
}
