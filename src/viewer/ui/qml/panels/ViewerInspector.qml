import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Library
import Nevoscan.Workspace
import Nevoscan.Viewer
import Nevoscan.Electrodes
import Nevoscan.AnalysisPages as AnalysisPages

// The inspector column beside the traces of a viewer screen: four page tabs and the width toggle
// over the page of the chosen tab. Its texts are the screen's inspector model; the tab and the
// analysis path are bound by the host, which also answers the requests below.
Rectangle {
    id: inspector
    property ViewerModel viewer: null
    property string tab: "Recording"
    // The module page pushed on the analysis page (its title), or "" for the root.
    property string analysisModule: ""
    // Shown as the annotations page when the host has one (the annotation list).
    property Component annotationsPage: null
    readonly property ViewerInspectorModel model: viewer ? viewer.inspector : null
    readonly property ViewerInspectorModel texts: model

    signal tabChosen(string tab)
    signal toggleWidth()
    signal openModuleRow(string module)
    signal runModuleOnSelection(string module)
    signal openExport()
    signal analysisBack()

    objectName: "ViewerInspector"
    color: KitPalette.panelGround

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "ViewerInspectorHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            color: KitPalette.toolbarGround
            RowLayout {
                anchors.centerIn: parent
                spacing: 6
                ViewerInspectorTabs {
                    tabs: inspector.texts ? inspector.texts.tabs : []
                    tab: inspector.tab
                    onChosen: (tab) => inspector.tabChosen(tab)
                }
                KitBarIconButton {
                    objectName: "ViewerInspectorWidthToggle"
                    isOn: inspector.texts ? inspector.texts.wide : false
                    symbol: inspector.texts ? inspector.texts.toggleIcon : ""
                    Accessible.name: inspector.texts ? inspector.texts.toggleLabel : ""
                    ToolTip.visible: hovered
                    ToolTip.text: inspector.texts ? inspector.texts.toggleHelp : ""
                    onClicked: inspector.toggleWidth()
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: KitPalette.line
            }
        }

        Loader {
            id: page
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: inspector.tab === "Analysis" ? analysisPage
                           : inspector.tab === "Annotations" ? (inspector.annotationsPage ? inspector.annotationsPage : annotationsPlaceholder)
                           : inspector.tab === "Electrodes" ? electrodesPage
                           : inspector.viewer && inspector.viewer.showsCleanedRun ? cleanedRunPage
                           : recordingPage
        }
    }

    Component {
        id: cleanedRunPage
        CleanedRunInspectorPage {
            run: inspector.viewer ? inspector.viewer.cleanedRun : ({})
            onOpenOriginal: if (inspector.viewer && inspector.viewer.workspace)
                                inspector.viewer.workspace.openRecordingTab(inspector.viewer.recordingId)
            onExportRun: inspector.openExport()
            onUseInAnalysis: if (inspector.viewer) inspector.viewer.commands.run("openPowerSpectrum")
        }
    }
    Component {
        id: recordingPage
        // Made over the frames after the page first shows, behind the traces, and kept: another
        // recording (a tab switch) refills it in place, as the library's column does, its
        // controller clearing the view state and the column scrolling back to its top. A column
        // still being made takes the newest recording when it completes (it hands its recording
        // to its controller then), so no write reaches the lists while Repeaters in them are
        // being incubated.
        Loader {
            asynchronous: true
            sourceComponent: RecordingColumn {
                scrollsToTopForAnotherRecording: true
                workspace: inspector.viewer ? inspector.viewer.workspace : null
                recordingId: inspector.texts ? inspector.texts.recordingId : ""
                presentation: "inspector"
            }
        }
    }

    Component {
        id: analysisPage
        Item {
            id: analysisRoot
            // The pushed module's own page, when it has one, for the rows and the window on screen.
            readonly property bool hasModulePage: inspector.analysisModule !== "" && inspector.viewer !== null
                                                  && inspector.viewer.workspace !== null
                                                  && inspector.viewer.workspace.hasAnalysisPage(inspector.analysisModule)
            Loader {
                anchors.fill: parent
                // One binding picks both whether and which, so no page is made for the module before.
                sourceComponent: !analysisRoot.hasModulePage ? null
                                 : inspector.analysisModule === "Recording Overview" ? inspectorOverview
                                 : inspector.analysisModule === "Power Spectral Analysis" ? inspectorSpectrum
                                 : inspector.analysisModule === "Band Power Timeline"
                                   || inspector.analysisModule === "Time-Frequency Analysis" ? inspectorTimeline
                                 : inspector.analysisModule === "Aperiodic / Spectral Slope Analysis" ? inspectorAperiodic
                                 : inspector.analysisModule === "Spectrogram" ? spectrogramPage
                                 : inspector.analysisModule === "Channel Group Band Power Comparison" ? inspectorChannelGroup
                                 : inspectorTimeDomain
            }
            Component {
                id: inspectorTimeDomain
                AnalysisPages.TimeDomainMetricsPage {
                    presentation: "inspector"
                    model: inspector.viewer.workspace.makeInspectorAnalysisPage(this, inspector.viewer,
                                                                                inspector.analysisModule)
                    onBackRequested: inspector.analysisBack()
                }
            }
            Component {
                id: inspectorSpectrum
                AnalysisPages.PowerSpectrumPage {
                    presentation: "inspector"
                    model: inspector.viewer.workspace.makeInspectorAnalysisPage(this, inspector.viewer,
                                                                                inspector.analysisModule)
                    onBackRequested: inspector.analysisBack()
                }
            }
            Component {
                id: inspectorAperiodic
                AnalysisPages.AperiodicSpectralSlopePage {
                    presentation: "inspector"
                    model: inspector.viewer.workspace.makeInspectorAnalysisPage(this, inspector.viewer,
                                                                                inspector.analysisModule)
                    onBackRequested: inspector.analysisBack()
                }
            }
            Component {
                id: inspectorOverview
                AnalysisPages.RecordingOverviewPage {
                    presentation: "inspector"
                    model: inspector.viewer.workspace.makeInspectorAnalysisPage(this, inspector.viewer,
                                                                                inspector.analysisModule)
                    onBackRequested: inspector.analysisBack()
                }
            }
            Component {
                id: inspectorTimeline
                AnalysisPages.BandPowerTimelinePage {
                    presentation: "inspector"
                    model: inspector.viewer.workspace.makeInspectorAnalysisPage(this, inspector.viewer,
                                                                                inspector.analysisModule)
                    onBackRequested: inspector.analysisBack()
                }
            }
            Component {
                id: inspectorChannelGroup
                AnalysisPages.RegionalBandPowerComparisonPage {
                    presentation: "inspector"
                    model: inspector.viewer.workspace.makeInspectorAnalysisPage(this, inspector.viewer,
                                                                                inspector.analysisModule)
                    onBackRequested: inspector.analysisBack()
                }
            }
            Component {
                id: spectrogramPage
                AnalysisPages.SpectrogramPage {
                    presentation: "inspector"
                    model: inspector.viewer.workspace.makeInspectorAnalysisPage(this, inspector.viewer,
                                                                                inspector.analysisModule)
                    onBackRequested: inspector.analysisBack()
                }
            }
            KitUnavailablePage {
                anchors.fill: parent
                visible: inspector.analysisModule !== "" && !analysisRoot.hasModulePage
                title: inspector.analysisModule
                message: inspector.analysisModule + " is unavailable here"
                systemImage: "exclamationmark.triangle"
            }
            KitButton {
                objectName: "ViewerInspectorAnalysisBack"
                visible: inspector.analysisModule !== "" && !analysisRoot.hasModulePage
                x: 12
                y: 10
                text: "Analysis"
                onClicked: inspector.analysisBack()
            }
            ScrollView {
                id: scroll
                anchors.fill: parent
                visible: inspector.analysisModule === ""
                contentWidth: availableWidth
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                background: Rectangle { color: KitPalette.inspectorGround }
                Column {
                    width: scroll.availableWidth
                    KitEnvironment.workspaceColumnMargin: 12
                    Item { width: 1; height: 12 }
                    LiveSpectrumCard {
                        viewer: inspector.viewer
                        onOpenModule: inspector.runModuleOnSelection("Power Spectral Analysis")
                    }
                    KitGroupTitle {
                        width: parent.width
                        text: inspector.texts.headingText
                        trailing: inspector.texts.headingTrailing
                        info: inspector.texts.headingInfo
                    }
                    KitColumnCard {
                        gapBelow: 10
                        Repeater {
                            model: inspector.texts.moduleRows
                            KitColumnRow {
                                required property var modelData
                                title: modelData.title
                                icon: modelData.icon
                                identifier: modelData.identifier
                                showsChevron: true
                                isLast: modelData.isLast
                                actionable: true
                                onActivated: inspector.openModuleRow(modelData.module)
                            }
                        }
                    }
                    KitColumnCard {
                        objectName: "ViewerInspectorExportCard"
                        topPadding: 11; bottomPadding: 11; leftPadding: 12; rightPadding: 12
                        gapBelow: 12
                        RowLayout {
                            width: parent.width
                            spacing: 6
                            Row {
                                objectName: "ViewerInspectorExportButton"
                                spacing: 6
                                Accessible.role: Accessible.Button
                                Accessible.name: "Export Current View"
                                KitSymbol { name: "square.and.arrow.up"; size: 14; color: KitPalette.text; anchors.verticalCenter: parent.verticalCenter }
                                Text {
                                    text: "Export"
                                    font.pointSize: KitMetrics.pointSize(13)
                                    font.weight: Font.DemiBold
                                    color: KitPalette.text
                                }
                            }
                            KitInfoMark {
                                title: "Export"
                                notes: [{ id: "export", text: "A figure, the samples, MATLAB or Python files, or a segment of the recording as EDF+, for this window or the whole recording." }]
                                tint: KitPalette.faintText
                                size: 12
                                textSize: 11
                            }
                            Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                            Text {
                                text: "\u203A"
                                font.pointSize: KitMetrics.pointSize(12)
                                color: KitPalette.faintText
                                Accessible.ignored: true
                            }
                        }
                        TapHandler { onTapped: inspector.openExport() }
                    }
                }
            }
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
        id: electrodesPage
        WorkspaceElectrodeMapPage {
            objectName: "ViewerInspectorElectrodes"
            viewer: inspector.viewer
            linked: true
            margin: 12
            oneColumn: true
            hasViewerActions: true
        }
    }
}
