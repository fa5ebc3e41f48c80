import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.AnalysisPages as AnalysisPages
import Nevoscan.Viewer
import Nevoscan.AnalysisPages as Analysis

// The history's detail of the shown run: the result card (the summary, then by the state of the
// saved result its legacy sentence, its glance with Open Run once verified, the check's sentence,
// or the progress of the check), its facts, its safety notices, the provenance, the new handoff
// from the saved recipe, the export of its files and, below, Delete Run, which asks first (as the
// table's row does: "Delete “title”?", Cancel keeps the run) and leaves the history's choice as it
// is.
ScrollView {
    id: detail
    property var model
    readonly property var run: model.runColumn
    readonly property var result: model.exportResult
    property bool showsMoreNotices: false
    objectName: "AnalysisHistoryRunDetail"
    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        width: detail.availableWidth
        spacing: 10
        Item { Layout.preferredHeight: 4 }

        KitFigureCard {
            objectName: "AnalysisHistoryResultCard"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            title: detail.run.runTitle || ""
            caption: "saved result"
            KitGroupStack {
                width: parent ? parent.width : 0
                spacing: 8
                Text {
                    objectName: "AnalysisHistoryRunSummary"
                    text: detail.run.summary || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceSecondaryText
                    ToolTip.text: text
                    ToolTip.visible: summaryHover.hovered && truncated
                    HoverHandler { id: summaryHover }
                }
                KitVisibleText {
                    visible: detail.run.savedResult === "legacy"
                    text: visible ? detail.run.savedResultText : ""
                    keeps: "warning"
                    inset: 2
                }
                // Verified: the glance when the result has one, then Open Run.
                Column {
                    objectName: "AnalysisHistoryRunGlance"
                    visible: detail.run.savedResult === "result" && detail.run.showsGlance === true
                    spacing: 5
                    Accessible.role: Accessible.Grouping
                    Accessible.name: detail.run.glance ? detail.run.glance.title : ""
                    Row {
                        spacing: 7
                        Text {
                            text: detail.run.glance ? detail.run.glance.title : ""
                            font.pointSize: KitMetrics.pointSize(13); font.weight: 650; color: KitPalette.workspaceText
                        }
                        Text {
                            text: detail.run.glance ? detail.run.glance.note : ""
                            font.pointSize: KitMetrics.pointSize(11.5); color: KitPalette.workspaceTertiaryText
                        }
                    }
                    LiveSpectrumPlot {
                        visible: detail.run.glance !== undefined && detail.run.glance.title === "PSD Curve"
                        width: parent.width
                        height: visible ? 150 : 0
                        curves: detail.model.glanceCurves
                        secondaryColor: KitPalette.workspaceTertiaryText
                    }
                    Analysis.ChartItem {
                        visible: !detail.model.glanceFigure.isEmpty
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        asynchronous: true
                        dark: KitPalette.isDark
                        figure: detail.model.glanceFigure
                        Accessible.role: Accessible.Graphic
                        Accessible.name: figure.accessibleName
                    }
                }
                KitButton {
                    id: openRun
                    objectName: "AnalysisHistoryOpenRunButton"
                    visible: detail.run.savedResult === "result"
                    text: "Open Run"
                    Accessible.description: "The whole saved result: every figure and table"
                    contentItem: KitWideButtonLabel { title: openRun.text; systemImage: "chart.xyaxis.line"; color: openRun.foregroundColor }
                    onClicked: detail.model.showRunPage()
                }
                KitWarningLine {
                    objectName: "AnalysisHistoryRunCheckFailed"
                    visible: detail.run.savedResult === "error"
                    text: visible ? detail.run.savedResultText : ""
                }
                Row {
                    objectName: "AnalysisHistoryRunVerifying"
                    visible: detail.run.savedResult === "verifying"
                    spacing: 6
                    BusyIndicator { width: 14; height: 14; running: parent.visible }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: detail.run.savedResultText || ""
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.workspaceSecondaryText
                    }
                }
            }
        }

        KitFactsCard {
            objectName: "AnalysisHistoryRunFacts"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            facts: detail.run.historyFacts || []
        }

        ColumnLayout {
            readonly property bool shown: detail.run.notices !== undefined && detail.run.notices.shown.length > 0
            visible: shown
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            spacing: 7
            KitPanelHeading { Layout.fillWidth: true; text: "Safety Notices" }
            KitPanelCard {
                Layout.fillWidth: true
                padding: 10
                Column {
                    width: parent ? parent.width : 0
                    spacing: 6
                    Repeater {
                        model: detail.run.notices ? detail.run.notices.shown.concat(detail.showsMoreNotices ? detail.run.notices.hidden : []) : []
                        KitWarningLine { required property string modelData; width: parent ? parent.width : 0; text: modelData }
                    }
                    Text {
                        objectName: "SafetyNoticesMore"
                        visible: detail.run.notices !== undefined && detail.run.notices.moreText.length > 0
                        text: (detail.showsMoreNotices ? "\u25BE " : "\u25B8 ") + (detail.run.notices ? detail.run.notices.moreText : "")
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.workspaceOrangeText
                        Accessible.role: Accessible.Button
                        Accessible.description: detail.showsMoreNotices ? "Expanded" : "Collapsed"
                        TapHandler { onTapped: detail.showsMoreNotices = !detail.showsMoreNotices }
                    }
                }
            }
        }

        // The actions: provenance, the new handoff (or why there is none), the export of the
        // run's files with its result, the new handoff's note.
        KitGroupStack {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            spacing: 6
            KitButton {
                id: provenanceButton
                objectName: "SavedAnalysisRunProvenanceButton"
                text: "View Data & Processing History"
                contentItem: KitWideButtonLabel { title: provenanceButton.text; systemImage: "list.clipboard"; color: provenanceButton.foregroundColor }
                onClicked: provenance.open()
            }
            KitWarningLine {
                objectName: "AnalysisHistoryHandoffUnavailable"
                visible: (detail.run.caution || "").length > 0
                text: detail.run.caution || ""
            }
            KitButton {
                id: handoffButton
                objectName: "SavedAnalysisRunCreateResearchHandoffButton"
                visible: (detail.run.actionsInfo || "").length > 0
                text: "Create New Handoff from Saved Recipe"
                contentItem: KitWideButtonLabel { title: handoffButton.text; systemImage: "shippingbox.fill"; color: handoffButton.foregroundColor }
                onClicked: detail.model.createHandoffFromRecipe()
            }
            KitButton {
                id: exportButton
                objectName: "ExportAnalysisRunBundleButton"
                isProminent: true
                enabled: detail.run.exportEnabled === true
                text: "Export Saved Run Files"
                contentItem: KitWideButtonLabel { title: exportButton.text; systemImage: "shippingbox"; color: exportButton.foregroundColor }
                onClicked: detail.model.exportRunFiles()
            }
            KitExportResult {
                objectName: "AnalysisHistoryExportResult"
                artifact: detail.result.artifact
                status: detail.result.status
            }
            KitInfoText {
                text: (detail.run.actionsInfo || "").length > 0 ? detail.run.actionsInfo : ""
            }
        }

        KitButton {
            id: deleteRun
            objectName: "AnalysisHistoryDeleteRunButton"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            isDestructive: true
            text: "Delete Run"
            contentItem: KitWideButtonLabel { title: deleteRun.text; systemImage: "trash"; color: deleteRun.foregroundColor }
            onClicked: deleteConfirmation.ask(detail.run.runId, detail.run.deleteTitle || "")
        }
        Item { Layout.preferredHeight: 8 }
    }

    // The question Delete Run asks; the run asked about is the one removed, whatever is shown by then.
    KitDeleteConfirmation {
        id: deleteConfirmation
        objectName: "AnalysisHistoryDeleteRunConfirmation"
        property string runId: ""
        function ask(id, question) {
            runId = id
            title = question
            presented = true
        }
        message: detail.model.historyDeleteMessage()
        actionTitle: "Delete Run"
        onConfirmed: {
            presented = false
            detail.model.deleteShownHistoryRun(runId)
        }
        onCancelled: presented = false
        onDismissed: presented = false
    }

    Popup {
        id: provenance
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 40 : 600, 760)
        height: Math.min(parent ? parent.height - 40 : 500, 640)
        modal: true
        background: Rectangle { color: KitPalette.workspaceSurfaceFill; radius: 10; border.color: KitPalette.workspaceControlLine }
        padding: 0
        contentItem: AnalysisPages.ProvenanceDetailView {
            detail: detail.model.provenance
            closes: true
            onCloseRequested: provenance.close()
        }
    }
}
