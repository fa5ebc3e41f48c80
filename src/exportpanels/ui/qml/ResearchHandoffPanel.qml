import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Analysis
import Nevoscan.ExportPanels

// The Research Handoff panel: on the left the data range, the data source and the channels; on
// the right the standard contents, the add-ons, the generated handoff and the summary of what
// Generate will write (or why it cannot). The footer offers single-part exports, says how the
// last generation went, and holds Generate with Cancel/Done (Return generates; Escape closes a
// panel, never a page tab, and a running generation goes on). Given the window (`workspace`) and
// the page tab's key (`tabKey`).
ExportFlowPanel {
    id: root
    property alias workspace: handoff.workspace
    property alias tabKey: handoff.tabKey
    readonly property alias model: handoff
    // "Recording Files" or "Analysis Results" pushed over the panel.
    readonly property bool showsIndividual: handoff.individualExport === "recordingFiles"
                                            || handoff.individualExport === "analysisResults"

    title: "Research Handoff"
    subtitle: handoff.subtitle
    systemImage: "shippingbox.fill"
    identifier: "ResearchHandoffPanel"
    isPresented: true
    hasClose: true
    // In a page tab its close closes the tab, and Escape leaves the page as it is.
    closesTab: handoff.tabKey.length > 0
    showsFooter: !showsIndividual

    ResearchHandoffPanelModel { id: handoff; hasClose: root.hasClose }
    Component {
        id: stripActivity
        RecordingActivityStrip {
            source: handoff.activityStrip
            recordingId: handoff.recordingUuid
            cornerRadius: 5
            placeholder: KitPalette.rowLine
        }
    }

    function runFooterClose() {
        if (handoff.isGenerating) handoff.cancelGeneration()
        else if (handoff.closeTitle !== undefined && handoff.closeTitle !== null) root.close()
    }

    KitPanelColumns {
        id: columns
        anchors.fill: parent
        visible: !root.showsIndividual
        leftWidth: 410
        minimumSideBySideWidth: 660
        leftColumn: Component { ColumnLayout {
            spacing: 14
            ResearchScopeRangeEditor {
                Layout.fillWidth: true
                editor: handoff.editor
                activity: handoff.hasActivityStrip ? stripActivity : null
            }

            // The data source.
            KitGroupStack {
                Layout.fillWidth: true
                spacing: 7
                KitPanelHeading { text: "Data Source" }
                KitPanelCard {
                    Item {
                        width: parent.width
                        height: Math.max(33, sourceRow.implicitHeight + 8)
                        RowLayout {
                            id: sourceRow
                            anchors.fill: parent
                            anchors.leftMargin: 11
                            anchors.rightMargin: 11
                            spacing: 10
                            Text {
                                text: "Data source"
                                textFormat: Text.PlainText
                                font.pointSize: KitMetrics.pointSize(13)
                                color: KitPalette.text
                            }
                            Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                            T.AbstractButton {
                                id: sourcePicker
                                objectName: "ResearchHandoffDataSourcePicker"
                                enabled: handoff.sourcePickerEnabled
                                opacity: enabled ? 1 : 0.5
                                hoverEnabled: true
                                padding: 0
                                implicitWidth: sourceFace.implicitWidth
                                implicitHeight: sourceFace.implicitHeight
                                Layout.maximumWidth: sourceRow.width - 110
                                Accessible.role: Accessible.ButtonMenu
                                Accessible.name: "Data Source"
                                Accessible.description: handoff.sourceSummary
                                contentItem: KitPickLabel {
                                    id: sourceFace
                                    value: handoff.sourceSummary
                                    maximumWidth: sourceRow.width - 110
                                }
                                background: Item {}
                                onClicked: sourceMenu.open()
                                Menu {
                                    id: sourceMenu
                                    objectName: "ResearchHandoffDataSourceMenu"
                                    y: sourcePicker.height + 2
                                    Repeater {
                                        model: handoff.sourceChoices
                                        delegate: MenuItem {
                                            required property var modelData
                                            objectName: "ResearchHandoffDataSource-" + modelData.value
                                            text: modelData.title
                                            checkable: true
                                            checked: modelData.isChosen
                                            onTriggered: handoff.chooseDataSource(modelData.value)
                                        }
                                    }
                                }
                            }
                        }
                        Rectangle {
                            visible: handoff.selectedSourceFact !== undefined && handoff.selectedSourceFact !== null
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: KitPalette.workspaceDividerLine
                        }
                    }
                    KitPanelFactRow {
                        objectName: "ResearchHandoffSelectedSource"
                        visible: handoff.selectedSourceFact !== undefined && handoff.selectedSourceFact !== null
                        height: visible ? implicitHeight : 0
                        width: parent.width
                        label: visible ? handoff.selectedSourceFact.label : ""
                        value: visible ? handoff.selectedSourceFact.value : ""
                        isLast: true
                    }
                }
                ExportFlowFootnote {
                    objectName: "ResearchHandoffFrozenSourceNote"
                    visible: handoff.frozenFootnote !== undefined && handoff.frozenFootnote !== null
                    text: visible ? handoff.frozenFootnote : ""
                }
                KitPanelNote {
                    objectName: "ExportDisplayFilterIgnoredNote"
                    visible: handoff.displayFilterNote !== undefined && handoff.displayFilterNote !== null
                    systemImage: "exclamationmark.triangle"
                    tone: "caution"
                    text: visible ? handoff.displayFilterNote : ""
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                KitPanelNote {
                    objectName: "ResearchHandoffUnavailableRunNote"
                    visible: handoff.unavailableRunNote !== undefined && handoff.unavailableRunNote !== null
                    systemImage: "exclamationmark.triangle"
                    tone: "caution"
                    text: visible ? handoff.unavailableRunNote : ""
                }
            }

            ResearchScopeChannelGrid { Layout.fillWidth: true; editor: handoff.editor }
        } }

        rightColumn: Component { ColumnLayout {
            id: right
            spacing: 14

            KitGroupStack {
                Layout.fillWidth: true
                spacing: 7
                KitPanelHeading { text: "Standard Contents"; trailing: "always included" }
                KitPanelCard {
                    Repeater {
                        model: handoff.standardContents
                        delegate: ExportFlowCheckRow {
                            required property string modelData
                            required property int index
                            text: modelData
                            isLast: index === handoff.standardContents.length - 1
                        }
                    }
                }
                ExportFlowFootnote { objectName: "ResearchHandoffEventPolicyNote"; text: handoff.eventPolicyNote }
                ExportFlowFootnote { objectName: "ResearchHandoffFixedCoreNote"; text: handoff.fixedCoreNote }
            }

            KitPanelSection {
                title: "Optional Add-ons"
                footnote: handoff.addOnsFootnote
                ExportFlowLongRow {
                    label: "Include PSD outputs"
                    KitPanelSwitch {
                        title: "Include PSD outputs"
                        identifier: "IncludePSDOutputsToggle"
                        checked: handoff.includePSD
                        onToggled: handoff.includePSD = checked
                    }
                }
                ExportFlowLongRow {
                    label: "Include De-identified EDF Copy"
                    detail: "Covers the complete recording, not only the selected data range"
                    isLast: true
                    KitPanelSwitch {
                        title: "Include De-identified EDF Copy"
                        identifier: "IncludeHeaderAnonymisedEDFCopyToggle"
                        checked: handoff.includeAnonymisedEDF
                        onToggled: handoff.includeAnonymisedEDF = checked
                    }
                }
            }

            // The handoff generated last, scrolled to the top when it arrives.
            ColumnLayout {
                id: generatedCard
                objectName: "ResearchHandoffGeneratedCard"
                visible: handoff.artifact !== undefined && handoff.artifact !== null
                Layout.fillWidth: true
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "Generated Research Handoff" }
                KitPanelCard {
                    Repeater {
                        model: handoff.generatedFacts
                        delegate: KitPanelFactRow {
                            required property var model
                            objectName: "ResearchHandoffGenerated-" + model.label
                            width: parent ? parent.width : 0
                            label: model.label
                            value: model.value
                            isLast: model.isLast
                        }
                    }
                }
                KitExportResult {
                    Layout.fillWidth: true
                    artifact: generatedCard.visible ? handoff.artifact : undefined
                    tellsPlace: true
                    copier: saveAsDialog
                    onSaveAsRequested: (url) => saveAsDialog.offer(url)
                }
                KitButton {
                    objectName: "ResearchHandoffOpenInWorkspace"
                    text: "Open in Workspace"
                    onClicked: if (root.workspace) root.workspace.showHomeSection("Workspace")
                }
            }

            KitPanelNote {
                objectName: "ResearchHandoffSummary"
                visible: handoff.rangeResolved
                Layout.fillWidth: true
                systemImage: "shippingbox"
                title: handoff.rangeTitle
                text: handoff.rangeText
                keeps: "summary"
                Accessible.role: Accessible.StaticText
                Accessible.name: handoff.rangeTitle + " " + handoff.rangeText
            }
            Repeater {
                model: handoff.rangeResolved ? handoff.rangeWarnings : []
                delegate: KitPanelNote {
                    required property string modelData
                    Layout.fillWidth: true
                    systemImage: "exclamationmark.triangle"
                    tone: "caution"
                    text: modelData
                }
            }
            KitPanelNote {
                objectName: "ResearchHandoffRangeError"
                visible: !handoff.rangeResolved && handoff.found
                Layout.fillWidth: true
                systemImage: "exclamationmark.triangle"
                tone: "caution"
                text: handoff.rangeText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            // A newly generated handoff brings its card to the top of the column, once laid out.
            property string shownArtifact: handoff.artifactId
            onShownArtifactChanged: if (shownArtifact !== "") scrollLater.restart()
            Timer {
                id: scrollLater
                interval: 30
                onTriggered: {
                    var flick = generatedCard.parent
                    // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
                    // qmllint disable type
                    while (flick && flick.contentY === undefined) flick = flick.parent
                    // qmllint enable type
                    if (!flick) return
                    scrollAnimation.target = flick
                    scrollAnimation.to = Math.max(0, Math.min(generatedCard.mapToItem(flick.contentItem, 0, 0).y - 16,
                                                              flick.contentHeight - flick.height))
                    scrollAnimation.restart()
                }
            }
            NumberAnimation {
                id: scrollAnimation
                property: "contentY"
                duration: 250
                easing.type: Easing.InOutQuad
            }
        } }
    }

    // "Recording Files" or "Analysis Results" (the module picker: Start Analysis for the
    // recording) of "More Individual Exports", pushed over the panel; Back returns.
    Loader {
        anchors.fill: parent
        active: root.showsIndividual
        sourceComponent: handoff.individualExport === "analysisResults" ? analysisResults : recordingFiles
    }
    Component {
        id: recordingFiles
        RecordingFilesPanel {
            workspace: root.workspace
            recordingId: handoff.recordingId
            isPresented: true
            onDismiss: handoff.chooseIndividualExport("")
        }
    }
    Component {
        id: analysisResults
        AnalysisModulePickerView {
            workspace: root.workspace
            recordingId: handoff.recordingId
            standsAlone: false
            onDismiss: handoff.chooseIndividualExport("")
        }
    }

    footerNote: [
        T.AbstractButton {
            id: moreExports
            objectName: "ResearchHandoffMoreExportsMenu"
            hoverEnabled: true
            padding: 0
            implicitWidth: moreFace.implicitWidth
            implicitHeight: moreFace.implicitHeight
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: "More Individual Exports"
            contentItem: KitPickLabel { id: moreFace; value: "More Individual Exports" }
            background: Item {}
            onClicked: moreMenu.open()
            Menu {
                id: moreMenu
                objectName: "ResearchHandoffMoreExportsList"
                y: -implicitHeight - 4
                Repeater {
                    model: handoff.individualExports
                    delegate: MenuItem {
                        required property var modelData
                        objectName: "ResearchHandoffMoreExports-" + modelData.raw
                        text: modelData.title
                        onTriggered: root.openIndividual(modelData.raw)
                    }
                }
            }
        },
        Text {
            objectName: "ResearchHandoffStatus"
            visible: handoff.status !== undefined && handoff.status !== null
            text: visible ? handoff.status : ""
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, 600)
            wrapMode: Text.Wrap
            maximumLineCount: 3
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
    ]
    footerActions: [
        KitButton {
            objectName: "GenerateResearchHandoffButton"
            isProminent: true
            enabled: handoff.generateEnabled
            Accessible.name: handoff.generateTitle
            contentItem: Row {
                spacing: 6
                BusyIndicator {
                    visible: handoff.isGenerating
                    running: visible
                    width: 14
                    height: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
                KitSymbol {
                    visible: !handoff.isGenerating
                    name: "shippingbox.fill"
                    size: 12
                    color: KitPalette.workspaceAccentForeground
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: handoff.generateTitle
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(13)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceAccentForeground
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            onClicked: handoff.generate()
            Shortcut {
                sequences: ["Return", "Enter"]
                enabled: root.visible && !root.showsIndividual && handoff.generateEnabled
                onActivated: handoff.generate()
            }
        },
        KitButton {
            objectName: handoff.isGenerating ? "CancelResearchHandoffGenerationButton" : "ResearchHandoffPanelDone"
            visible: handoff.isGenerating || (handoff.closeTitle !== undefined && handoff.closeTitle !== null)
            text: handoff.isGenerating ? "Cancel Generation" : (visible ? handoff.closeTitle : "")
            onClicked: root.runFooterClose()
        }
    ]

    function openIndividual(raw) {
        if (raw === "currentViewerWindow") handoff.openViewerWindow()
        else handoff.chooseIndividualExport(raw)
    }

    ResearchHandoffSaveAsDialog { id: saveAsDialog; objectName: "ResearchHandoffSaveAs"; model: handoff }
}
