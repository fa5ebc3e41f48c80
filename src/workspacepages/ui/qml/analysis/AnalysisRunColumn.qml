import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.AnalysisPages as Analysis
import Nevoscan.AnalysisPages as AnalysisPages

// A saved run's column: its chips, the glance once its seal has passed, Open Run and the export
// of its files, what was saved with it, its safety notices, its actions (the frozen handoff only
// with a verified, reusable recipe) and the saved result, shown only after the check.
Rectangle {
    id: column
    property var model
    property bool fullWidth: false
    readonly property var run: model.runColumn
    readonly property var result: model.exportResult
    AnalysisSectionStyle { id: looks }
    objectName: "AnalysisRunColumn"
    color: looks.columnGround
    property bool showsMoreNotices: false

    KitListEmptyState {
        anchors.fill: parent
        visible: !column.run.found
        title: "Analysis Run Unavailable"
        systemImage: "exclamationmark.triangle"
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        visible: column.run.found === true
        contentWidth: availableWidth
        clip: true
        ColumnLayout {
            width: scroll.availableWidth
            spacing: 0
            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 12
                spacing: 6
                Text {
                    objectName: "AnalysisRunColumnTitle"
                    Layout.fillWidth: true
                    text: column.run.title || ""
                    font.pointSize: looks.pt(18)
                    font.weight: 650
                    color: looks.primaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    Accessible.role: Accessible.Heading
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: column.run.chips || []
                        KitChip { required property var modelData; text: modelData.text; tone: modelData.tone }
                    }
                }
            }
            KitColumnCard {
                objectName: "AnalysisRunGlance"
                visible: column.run.showsGlance === true
                Layout.fillWidth: true
                topPadding: 11; bottomPadding: 11; leftPadding: 12; rightPadding: 12
                gapBelow: 12
                Column {
                    width: parent ? parent.width : 0
                    spacing: 5
                    Row {
                        spacing: 7
                        Text {
                            text: column.run.glance ? column.run.glance.title : ""
                            font.pointSize: looks.pt(13); font.weight: 650; color: looks.primaryText
                        }
                        Text {
                            objectName: "AnalysisRunGlanceNote"
                            text: column.run.glance ? column.run.glance.note : ""
                            font.pointSize: looks.pt(11.5); color: looks.tertiaryText; elide: Text.ElideRight
                        }
                    }
                    LiveSpectrumPlot {
                        objectName: "AnalysisRunGlanceSpectrum"
                        visible: column.run.glance !== undefined && column.run.glance.title === "PSD Curve"
                        width: parent.width
                        height: visible ? 150 : 0
                        curves: column.model.glanceCurves
                        secondaryColor: looks.tertiaryText
                    }
                    // The spectrogram's heat map or the alpha trend, drawn off the GUI thread.
                    Analysis.ChartItem {
                        objectName: "AnalysisRunGlanceFigure"
                        visible: !column.model.glanceFigure.isEmpty
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        asynchronous: true
                        dark: KitPalette.isDark
                        figure: column.model.glanceFigure
                        Accessible.role: Accessible.Graphic
                        Accessible.name: figure.accessibleName
                    }
                    Row {
                        spacing: 10
                        Repeater {
                            model: column.run.glance ? column.run.glance.legend : []
                            Row {
                                required property string modelData
                                required property int index
                                spacing: 4
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 12; height: 2.5; radius: 1
                                    color: ["#007AFF", "#FF9500", "#34C759", "#AF52DE"][index % 4]
                                }
                                Text { text: modelData; font.pointSize: looks.pt(11.5); color: looks.secondaryText }
                            }
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 6
                spacing: 6
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle {
                        objectName: "AnalysisRunOpenButton"
                        visible: !column.fullWidth
                        Layout.fillWidth: true
                        Layout.preferredHeight: 32
                        radius: 7
                        color: looks.accent
                        Accessible.role: Accessible.Button
                        Accessible.name: "Open Run"
                        Row {
                            anchors.centerIn: parent
                            spacing: 7
                            KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: "chart.xyaxis.line"; size: 13; color: looks.accentForeground }
                            Text { text: "Open Run"; font.pointSize: looks.pt(13); font.weight: Font.Medium; color: looks.accentForeground }
                        }
                        TapHandler { onTapped: column.model.showRunPage() }
                    }
                    Rectangle {
                        objectName: "ExportAnalysisRunBundleButton"
                        readonly property bool isEnabled: column.run.exportEnabled === true
                        Layout.preferredWidth: 38
                        Layout.preferredHeight: 32
                        radius: 7
                        color: looks.controlGround
                        border.color: looks.controlBorder
                        opacity: isEnabled ? (exportTap.pressed ? 0.72 : 1) : 0.45
                        Accessible.role: Accessible.Button
                        Accessible.name: "Export Saved Run Files"
                        ToolTip.text: "Export Saved Run Files"
                        ToolTip.visible: exportHover.hovered
                        HoverHandler { id: exportHover }
                        KitSymbol { anchors.centerIn: parent; name: "square.and.arrow.up"; size: 13; color: looks.primaryText }
                        TapHandler { id: exportTap; enabled: parent.isEnabled; onTapped: column.model.exportRunFiles() }
                    }
                }
                KitExportResult {
                    objectName: "AnalysisRunExportResult"
                    Layout.fillWidth: true
                    artifact: column.result.artifact
                    status: column.result.status
                }
            }

            KitGroupTitle { Layout.fillWidth: true; text: "Saved with the Run" }
            KitColumnCard {
                Layout.fillWidth: true
                Repeater {
                    model: column.run.facts || []
                    Item {
                        required property var modelData
                        width: parent ? parent.width : 0
                        implicitHeight: Math.max(34, factValue.implicitHeight + 12)
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 11
                            anchors.rightMargin: 11
                            spacing: 12
                            KitSymbol { name: modelData.symbol; size: 14; color: looks.accent; Layout.preferredWidth: 16 }
                            Text { text: modelData.label; font.pointSize: looks.pt(13); color: looks.primaryText }
                            Text {
                                id: factValue
                                Layout.fillWidth: true
                                Layout.leftMargin: 6
                                text: modelData.value
                                horizontalAlignment: Text.AlignRight
                                font.pointSize: looks.pt(12)
                                color: looks.tertiaryText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        Rectangle { visible: !modelData.isLast; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
                    }
                }
            }

            KitGroupTitle {
                visible: column.run.notices !== undefined && column.run.notices.shown.length > 0
                Layout.fillWidth: true
                text: "Safety Notices"
            }
            KitColumnCard {
                visible: column.run.notices !== undefined && column.run.notices.shown.length > 0
                Layout.fillWidth: true
                topPadding: 11; bottomPadding: 11; leftPadding: 12; rightPadding: 12
                Repeater {
                    model: column.run.notices ? column.run.notices.shown.concat(column.showsMoreNotices ? column.run.notices.hidden : []) : []
                    KitWarningLine { required property string modelData; width: parent ? parent.width : 0; text: modelData }
                }
                Text {
                    objectName: "SafetyNoticesMore"
                    visible: column.run.notices !== undefined && column.run.notices.moreText.length > 0
                    text: (column.showsMoreNotices ? "\u25BE " : "\u25B8 ") + (column.run.notices ? column.run.notices.moreText : "")
                    font.pointSize: looks.pt(11.5)
                    color: looks.dark ? "#FFBD6B" : "#A8600D"
                    Accessible.role: Accessible.Button
                    Accessible.description: column.showsMoreNotices ? "Expanded" : "Collapsed"
                    TapHandler { onTapped: column.showsMoreNotices = !column.showsMoreNotices }
                }
            }

            KitGroupTitle {
                Layout.fillWidth: true
                text: "Actions"
                info: (column.run.actionsInfo || "").length > 0 ? column.run.actionsInfo : undefined
            }
            KitColumnCard {
                Layout.fillWidth: true
                Repeater {
                    model: column.run.actions || []
                    KitColumnRow {
                        required property var modelData
                        title: modelData.title
                        icon: modelData.symbol
                        identifier: modelData.identifier
                        isLast: modelData.isLast
                        showsChevron: true
                        actionable: true
                        onActivated: {
                            if (modelData.identifier === "AnalysisRunOpenRecordingEntry") column.model.openRunRecording()
                            else if (modelData.identifier === "SavedAnalysisRunCreateResearchHandoffButton") column.model.createHandoffFromRecipe()
                            else provenance.open()
                        }
                    }
                }
            }
            KitWarningLine {
                objectName: "AnalysisRunHandoffCaution"
                visible: (column.run.caution || "").length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.topMargin: -4
                Layout.bottomMargin: 10
                text: column.run.caution || ""
            }

            KitGroupTitle { Layout.fillWidth: true; text: "Saved Result" }
            KitColumnCard {
                Layout.fillWidth: true
                topPadding: 11; bottomPadding: 11; leftPadding: 12; rightPadding: 12
                Row {
                    objectName: "AnalysisRunVerifying"
                    visible: column.run.savedResult === "verifying"
                    spacing: 6
                    BusyIndicator { width: 14; height: 14; running: parent.visible }
                    Text { text: column.run.savedResultText || ""; font.pointSize: looks.pt(11.5); color: looks.secondaryText }
                }
                KitWarningLine {
                    objectName: "AnalysisRunSavedResultCaution"
                    visible: column.run.savedResult === "legacy" || column.run.savedResult === "error"
                    width: parent ? parent.width : 0
                    text: visible ? column.run.savedResultText : ""
                }
                Loader {
                    width: parent ? parent.width : 0
                    active: column.run.savedResult === "result" && column.model.savedResult !== null
                    sourceComponent: AnalysisPages.SavedResultViewer { width: parent ? parent.width : 0; model: column.model.savedResult }
                }
            }
            Item { Layout.preferredHeight: 6 }
        }
    }

    Popup {
        id: provenance
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 40 : 600, 760)
        height: Math.min(parent ? parent.height - 40 : 500, 640)
        modal: true
        background: Rectangle { color: looks.columnGround; radius: 10; border.color: looks.controlBorder }
        padding: 0
        contentItem: AnalysisPages.ProvenanceDetailView {
            detail: column.model.provenance
            closes: true
            onCloseRequested: provenance.close()
        }
    }
}
