import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Workspace
import Nevoscan.Viewer
import Nevoscan.Electrodes
import Nevoscan.AnalysisPages as AnalysisPages
import Nevoscan.ExportPanels as ExportPanels
import Nevoscan.Prepare as Prepare
import Nevoscan.WorkspacePages as Research
import Nevoscan.WorkspacePages as WorkspaceWindows

// The viewer's sheets, each driven by one modal flag of the viewer ("showChannels", ...): the
// channel, montage, filter and details panels, the annotation list, the Prepare Signal page,
// Export Current View, Export Segment, the electrode map, the saved and excluded window editors and
// the chosen module's page; a sheet whose page cannot be shown (no recording, no page for its
// module) says so on the kit's unavailable panel. Closing a sheet clears its flag.
Item {
    id: sheets
    property ViewerModel viewer: null
    property bool inWorkspaceTab: true
    // The annotation list panel of the host; the unavailable note without one.
    property Component annotationsPanel: null
    // The screen's sheets model: the sizes, and the ranges a caliper action opens its sheet over.
    readonly property ViewerSheetsModel ranges: viewer ? viewer.sheets : null
    readonly property ViewerSheetsModel sizes: ranges

    Binding {
        target: sheets.sizes
        when: sheets.sizes !== null
        property: "inWorkspaceTab"
        value: sheets.inWorkspaceTab
    }

    // Re-read the flags whenever the viewer's modes change.
    property int revision: 0
    Connections {
        target: sheets.viewer
        function onModesChanged() { sheets.revision++ }
    }
    // Reads the revision so that a binding calling it is evaluated again when the modes change (a
    // `void` read would be dropped by the ahead-of-time compiler).
    function shown(flag) {
        return sheets.revision >= 0 && sheets.viewer !== null && sheets.viewer.modalFlag(flag)
    }
    function close(flag) {
        if (sheets.viewer) sheets.viewer.setModalFlag(flag, false)
    }
    // A range from the caliper's menu opens its flow over that range (the screen's tools hand
    // their ranges to the sheets model themselves).
    function openRange(action, module, start, duration, recordingEnd) {
        if (sheets.sizes) sheets.sizes.openRange(action, module, start, duration, recordingEnd)
    }

    readonly property var entries: [
        { flag: "showChannels", kind: "channels" },
        { flag: "showMontage", kind: "montage" },
        { flag: "electrodeMapSheetShown", kind: "electrodeMap", title: "Electrode Map", icon: "electrodeHead" },
        { flag: "showFilters", kind: "filter" },
        { flag: "showPrepareSignal", kind: "prepare", title: "Prepare Signal", icon: "slider.horizontal.3" },
        { flag: "showSpectrum", kind: "spectrum", title: "Power Spectral Analysis", icon: "chart.xyaxis.line" },
        { flag: "hasSelectedAnalysisModule", kind: "module", title: "Analysis", icon: "chart.xyaxis.line", module: true },
        { flag: "hasSegmentExportRange", kind: "segment" },
        { flag: "showMetadata", kind: "details" },
        { flag: "showReview", kind: "annotations" },
        { flag: "showExport", kind: "export" },
        { flag: "showSaveWindow", kind: "savedWindows" },
        { flag: "showExcludedWindows", kind: "excludedWindows" }
    ]

    Repeater {
        model: sheets.entries
        // A Popup is no Item: each sheet sits in a holder.
        Item {
            id: holder
            required property var modelData
            KitSheet {
                id: sheet
                objectName: "ViewerSheet-" + holder.modelData.flag
                sheetSize: sheets.sizes ? sheets.sizes.sheetSize(holder.modelData.flag) : "regular"
                visible: sheets.shown(holder.modelData.flag)
                onVisibleChanged: if (!visible && sheets.sizes) sheets.sizes.sheetClosed(holder.modelData.flag)
                onClosed: if (sheets.shown(holder.modelData.flag)) Qt.callLater(sheets.close, holder.modelData.flag)
                Loader {
                    anchors.fill: parent
                    active: sheet.visible
                    sourceComponent: holder.modelData.kind === "channels" ? channels
                                   : holder.modelData.kind === "montage" ? montage
                                   : holder.modelData.kind === "filter" ? filter
                                   : holder.modelData.kind === "details" ? details
                                   : holder.modelData.kind === "electrodeMap" ? electrodeMapSheet
                                   : holder.modelData.kind === "annotations"
                                     ? (sheets.inWorkspaceTab ? annotations : annotationsSheet)
                                   : holder.modelData.kind === "export" ? exportPanel
                                   : (holder.modelData.kind === "savedWindows" || holder.modelData.kind === "excludedWindows")
                                     && sheets.hasWindowEditor ? windowEditor
                                   : holder.modelData.kind === "segment" && sheets.hasSegmentPanel ? segmentPanel
                                   : holder.modelData.kind === "prepare" && sheets.hasPreparePage ? preparePage
                                   : holder.modelData.kind === "spectrum" && sheets.hasSpectrumPage ? spectrumPage
                                   : holder.modelData.module === true && sheets.hasModulePage
                                     ? (sheets.sizes.analysisModule === "Power Spectral Analysis" ? spectrumModulePage
                                        : sheets.sizes.analysisModule === "Recording Overview" ? overviewPage
                                        : sheets.sizes.analysisModule === "Spectrogram" ? spectrogramModulePage
                                        : sheets.sizes.analysisModule === "Channel Group Band Power Comparison"
                                          ? channelGroupSheet
                                        : modulePage)
                                   : unavailable
                    property string flag: holder.modelData.flag
                    property string title: holder.modelData.module === true && sheets.sizes
                                           && sheets.sizes.analysisModule !== ""
                                           ? sheets.sizes.analysisModule
                                           : holder.modelData.title !== undefined ? holder.modelData.title : ""
                    property string icon: holder.modelData.icon !== undefined ? holder.modelData.icon : ""
                }
            }
        }
    }

    // The chosen module's page, when it has one, over the viewer's window and rows.
    readonly property bool hasModulePage: sheets.sizes !== null && sheets.sizes.analysisModule !== ""
                                          && sheets.viewer !== null && sheets.viewer.workspace !== null
                                          && sheets.viewer.workspace.hasAnalysisPage(sheets.sizes.analysisModule)
    readonly property var modulePage: sheets.sizes !== null && (sheets.sizes.analysisModule === "Band Power Timeline"
                                      || sheets.sizes.analysisModule === "Time-Frequency Analysis")
                                      ? timelineSheet
                                      : sheets.sizes !== null
                                        && sheets.sizes.analysisModule === "Aperiodic / Spectral Slope Analysis"
                                      ? aperiodicSheet : timeDomainSheet
    Component {
        id: timeDomainSheet
        AnalysisPages.TimeDomainMetricsPage {
            presentation: "sheet"
            model: sheets.viewer.workspace.makeInspectorAnalysisPage(this, sheets.viewer, sheets.sizes.analysisModule)
            onCloseRequested: sheets.close("hasSelectedAnalysisModule")
        }
    }
    // The Export Segment sheet: the viewer's range (a caliper's, else its window), rows and shown
    // run; closing it cancels a running export.
    readonly property bool hasSegmentPanel: sheets.viewer !== null && sheets.viewer.workspace !== null
                                            && sheets.viewer.recordingAvailable
    Component {
        id: segmentPanel
        ExportPanels.SegmentExportPanel {
            viewer: sheets.viewer
            isPresented: true
            hasClose: true
            KitEnvironment.usesWorkspacePanels: true
            onClose: sheets.close("hasSegmentExportRange")
        }
    }
    // The Prepare Signal sheet: the recording's page, with its close.
    readonly property bool hasPreparePage: sheets.viewer !== null && sheets.viewer.workspace !== null
                                           && sheets.viewer.recordingAvailable
    Component {
        id: preparePage
        Prepare.PrepareSignalPage {
            id: preparePage
            model: sheets.viewer.workspace.makeRecordingPreparePage(this, sheets.viewer.recordingId)
            isPresented: true
            onCloseRequested: sheets.close("showPrepareSignal")
            cleanedExportPanel: Component {
                ExportPanels.SegmentExportPanel {
                    workspace: sheets.viewer.workspace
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
                    workspace: sheets.viewer.workspace
                    recordingId: preparePage.model ? preparePage.model.recordingId : ""
                }
            }
            analysisPanel: Component {
                ExportPanels.StartAnalysisPanel {
                    workspace: sheets.viewer.workspace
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
    // The Power Spectral Analysis sheet: the module's page over the viewer's window and rows.
    readonly property bool hasSpectrumPage: sheets.viewer !== null && sheets.viewer.workspace !== null
                                            && sheets.viewer.workspace.hasAnalysisPage("Power Spectral Analysis")
    Component {
        id: spectrumPage
        AnalysisPages.PowerSpectrumPage {
            presentation: "sheet"
            model: sheets.viewer.workspace.makeInspectorAnalysisPage(this, sheets.viewer, "Power Spectral Analysis")
            onCloseRequested: sheets.close("showSpectrum")
        }
    }
    Component {
        id: spectrumModulePage
        AnalysisPages.PowerSpectrumPage {
            presentation: "sheet"
            model: sheets.viewer.workspace.makeInspectorAnalysisPage(this, sheets.viewer, sheets.sizes.analysisModule)
            onCloseRequested: sheets.close("hasSelectedAnalysisModule")
        }
    }
    Component {
        id: overviewPage
        AnalysisPages.RecordingOverviewPage {
            presentation: "sheet"
            model: sheets.viewer.workspace.makeInspectorAnalysisPage(this, sheets.viewer, sheets.sizes.analysisModule)
            onCloseRequested: sheets.close("hasSelectedAnalysisModule")
        }
    }
    Component {
        id: aperiodicSheet
        AnalysisPages.AperiodicSpectralSlopePage {
            presentation: "sheet"
            model: sheets.viewer.workspace.makeInspectorAnalysisPage(this, sheets.viewer, sheets.sizes.analysisModule)
            onCloseRequested: sheets.close("hasSelectedAnalysisModule")
        }
    }
    Component {
        id: timelineSheet
        AnalysisPages.BandPowerTimelinePage {
            presentation: "sheet"
            model: sheets.viewer.workspace.makeInspectorAnalysisPage(this, sheets.viewer, sheets.sizes.analysisModule)
            onCloseRequested: sheets.close("hasSelectedAnalysisModule")
        }
    }
    Component {
        id: channelGroupSheet
        AnalysisPages.RegionalBandPowerComparisonPage {
            presentation: "sheet"
            model: sheets.viewer.workspace.makeInspectorAnalysisPage(this, sheets.viewer, sheets.sizes.analysisModule)
            onCloseRequested: sheets.close("hasSelectedAnalysisModule")
        }
    }
    Component {
        id: spectrogramModulePage
        AnalysisPages.SpectrogramPage {
            presentation: "sheet"
            model: sheets.viewer.workspace.makeInspectorAnalysisPage(this, sheets.viewer, sheets.sizes.analysisModule)
            onCloseRequested: sheets.close("hasSelectedAnalysisModule")
        }
    }
    // Export Current View over the viewer's displayed window; its segment entry hands the window
    // to the viewer's segment sheet.
    Component {
        id: exportPanel
        // Export Current View; its "Analyze Another Segment…" replaces it in the same sheet with the
        // Start Analysis panel over the viewer's window (launching a module closes the sheet).
        Item {
            id: exportHost
            property bool analyzing: false
            ExportPanels.CurrentViewExportPanel {
                anchors.fill: parent
                visible: !exportHost.analyzing
                viewer: sheets.viewer
                isPresented: true
                opensSegmentExport: true
                opensStartAnalysis: sheets.viewer !== null && sheets.viewer.workspace !== null
                KitEnvironment.usesWorkspacePanels: true
                onClose: sheets.close("showExport")
                onSegmentRequested: (opening) => {
                    sheets.close("showExport")
                    if (sheets.sizes) sheets.sizes.openRange("exportSegment", "", opening.start, opening.duration, opening.end)
                }
                onStartAnalysisRequested: exportHost.analyzing = true
            }
            Loader {
                anchors.fill: parent
                active: exportHost.analyzing
                sourceComponent: ExportPanels.StartAnalysisPanel {
                    workspace: sheets.viewer ? sheets.viewer.workspace : null
                    recordingId: sheets.viewer ? String(sheets.viewer.recordingId) : ""
                    isPresented: true
                    hasClose: true
                    KitEnvironment.usesWorkspacePanels: true
                    Component.onCompleted: model.useViewer(sheets.viewer)
                    onClose: sheets.close("showExport")
                    onLaunched: sheets.close("showExport")
                }
            }
        }
    }
    // Save Current Window… and Excluded Windows: the recording's window editor, opened over the
    // range a caliper chose, else the window on screen; a new saved window starts with the
    // selected rows' channels (every row on screen without a selection).
    readonly property bool hasWindowEditor: sheets.viewer !== null && sheets.viewer.workspace !== null
                                            && sheets.viewer.recordingAvailable
    Component {
        id: windowEditor
        WorkspaceWindows.WindowEditorPanel {
            readonly property var host: parent
            readonly property var range: sheets.sizes && sheets.sizes.rangeOverride ? sheets.sizes.rangeOverride : null
            workspace: sheets.viewer.workspace
            recordingId: String(sheets.viewer.recordingId).replace(/[{}]/g, "")
            kind: host && host.flag === "showExcludedWindows" ? "excluded" : "saved"
            initialStart: range ? range.start : sheets.viewer.paging.windowStart
            initialDuration: range ? range.duration : sheets.viewer.paging.windowDuration
            initialChannelIndexes: kind === "saved" ? sheets.viewer.savedWindowChannelIndexes() : []
            KitEnvironment.usesWorkspacePanels: true
            onClose: if (host) sheets.close(host.flag)
        }
    }
    Component {
        id: channels
        ChannelsPanel {
            viewer: sheets.viewer
            KitEnvironment.usesWorkspacePanels: true
            onDone: sheets.close("showChannels")
        }
    }
    Component {
        id: montage
        MontagePanel {
            viewer: sheets.viewer
            KitEnvironment.usesWorkspacePanels: true
            onDone: sheets.close("showMontage")
        }
    }
    Component {
        id: filter
        // The viewer's own filter: every change reloads its window.
        FilterPanel {
            viewer: sheets.viewer
            KitEnvironment.usesWorkspacePanels: true
            onDone: sheets.close("showFilters")
        }
    }
    Component {
        id: details
        RecordingDetailsPanel {
            viewer: sheets.viewer
            KitEnvironment.usesWorkspacePanels: true
            onDone: sheets.close("showMetadata")
        }
    }
    Component {
        id: annotations
        // The annotation list embedded in the viewer's panel frame.
        KitPanel {
            objectName: "ViewerAnnotationsPanel"
            title: "Annotations"
            subtitle: sheets.sizes ? sheets.sizes.displayName : ""
            systemImage: "tag"
            closeIdentifier: "ViewerAnnotationsPanelClose"
            onClose: sheets.close("showReview")
            KitEnvironment.usesWorkspacePanels: true
            Shortcut {
                sequences: ["Return", "Enter"]
                onActivated: sheets.close("showReview")
            }
            Loader {
                anchors.fill: parent
                sourceComponent: sheets.annotationsPanel ? sheets.annotationsPanel : annotationsPlaceholder
            }
            footer: [
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
                KitButton {
                    objectName: "ViewerAnnotationsPanelDone"
                    text: "Done"
                    isProminent: true
                    onClicked: sheets.close("showReview")
                }
            ]
        }
    }
    Component {
        id: annotationsSheet
        // Outside a workspace tab: the list in its own sheet layout.
        AnnotationListSheet {
            viewer: sheets.viewer
            onDone: sheets.close("showReview")
        }
    }
    Component {
        id: annotationsPlaceholder
        KitUnavailablePage {
            title: "Annotations"
            message: "Annotations unavailable"
            systemImage: "exclamationmark.triangle"
        }
    }
    Component {
        id: electrodeMapSheet
        ElectrodeMapWorkspacePanel {
            readonly property var host: parent
            objectName: "ElectrodeMapSheet"
            viewer: sheets.viewer
            onClose: if (host) sheets.close(host.flag)
        }
    }
    Component {
        id: unavailable
        // A sheet whose page cannot be shown here: the recording is gone, or its module has no page.
        KitUnavailablePage {
            readonly property var host: parent
            title: host ? host.title : ""
            message: (host && host.title !== "" ? host.title : "This page") + " is unavailable here"
            systemImage: "exclamationmark.triangle"
            closable: true
            onClose: if (host) sheets.close(host.flag)
        }
    }
}
