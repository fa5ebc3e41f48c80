import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.ExportPanels

// Export Current View: the window the viewer shows, exactly as displayed, as a PNG of the traces,
// a CSV of the displayed samples or a clean figure (PNG or PDF), printing in a workspace tab, and
// three ways to another data range. The status card tells how the last export went and offers
// its saved file (Save As…, Show in Folder). Given the viewer screen (`viewer`); the host closes
// the panel on `close()` (the header's close, Escape, and Done, Return).
//
// The entries to other panels: "Analyze Another Segment…" emits `startAnalysisRequested()` when
// the host opens the launcher (`opensStartAnalysis`), else it opens the analysis page tab itself;
// "Create Research Handoff…" opens its page tab; the segment entry emits `segmentRequested` with
// the segment panel's opening ({channels, start, end, duration}) and shows once a host answers it
// (`opensSegmentExport`).
ExportFlowPanel {
    id: root
    property alias viewer: exports.viewer
    readonly property alias model: exports
    property bool opensStartAnalysis: false
    property bool opensSegmentExport: false
    signal startAnalysisRequested()
    signal segmentRequested(var opening)

    title: exports.title
    subtitle: exports.subtitle
    systemImage: "square.and.arrow.up"
    identifier: "ExportPanel"
    hasClose: true
    showsFooter: true

    CurrentViewExportPanelModel {
        id: exports
        onSaveCopyOffered: (url) => saveAsDialog.offer(url)
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: body.implicitHeight + 32
        clip: true

        KitGroupStack {
            id: body
            x: 16
            y: 16
            width: scroll.availableWidth - 32
            spacing: 16

            KitPanelNote {
                objectName: "ViewerCurrentViewExportSummary"
                systemImage: "rectangle.dashed"
                title: exports.displayLine
                text: ""
                keeps: "summary"
                Accessible.name: exports.displayLine
            }
            KitInfoText { text: exports.matchesDisplayNote }

            KitGroupStack {
                spacing: 7
                KitPanelHeading { text: "Export Current View" }
                GridLayout {
                    id: grid
                    objectName: "ExportCurrentViewTiles"
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 10
                    // One delegate per place, kept while the tiles' states change.
                    Repeater {
                        model: exports.tiles.length
                        delegate: ExportFlowTileButton {
                            required property int index
                            readonly property var tileData: exports.tiles[index]
                            // A quick export's tile is larger than the print tile's label.
                            readonly property bool quick: tileData ? tileData.index >= 0 : false
                            squareSize: quick ? 34 : 28
                            squareRadius: quick ? 9 : 7
                            symbolSize: quick ? 15 : 13
                            titleSize: quick ? 13 : 12.5
                            detailSize: quick ? 11.5 : 11
                            labelSpacing: quick ? 10 : 9
                            tileVerticalPadding: quick ? 10 : 8
                            // Two equal columns, whatever the titles say.
                            Layout.fillWidth: true
                            Layout.minimumWidth: 10
                            Layout.preferredWidth: (grid.width - grid.columnSpacing) / 2
                            Layout.maximumWidth: (grid.width - grid.columnSpacing) / 2
                            title: tileData ? tileData.title : ""
                            detail: tileData ? tileData.detail : ""
                            systemImage: tileData ? tileData.systemImage : ""
                            tint: tileData ? tileData.tint : "gray"
                            isBusy: tileData ? tileData.isBusy : false
                            identifier: tileData ? tileData.identifier : ""
                            accessibilityLabel: tileData ? tileData.accessibilityLabel : ""
                            enabled: tileData ? tileData.enabled : false
                            onClicked: if (tileData) exports.activateTile(tileData.index)
                        }
                    }
                }
                KitInfoText { text: exports.figureNote }
            }

            KitPanelCard {
                objectName: "ExportCurrentViewStatusCard"
                visible: exports.showsStatusCard
                padding: 12
                Column {
                    width: parent.width
                    spacing: 9
                    Text {
                        objectName: "ExportCurrentViewStatus"
                        visible: exports.status !== undefined && exports.status !== null
                        width: parent.width
                        text: visible ? exports.status : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.platformSecondary
                    }
                    KitButton {
                        objectName: "ExportCurrentViewCancelExport"
                        visible: exports.isRunning
                        text: "Cancel Export"
                        onClicked: exports.cancelExport()
                    }
                    KitExportResult {
                        objectName: "ExportCurrentViewResult"
                        width: Math.min(parent.width, 420)
                        artifact: exports.artifact !== undefined && exports.artifact !== null
                                  ? exports.artifact : undefined
                        handlesShowInFolder: true
                        tellsPlace: true
                        copier: saveAsDialog
                        onSaveAsRequested: (url) => saveAsDialog.offer(url)
                        onShowInFolderRequested: exports.showInFolder()
                    }
                }
            }

            KitPanelSection {
                title: "Work With Another Data Range"
                Repeater {
                    model: exports.linkRows.length
                    delegate: KitPanelLinkRow {
                        required property int index
                        readonly property var link: exports.linkRows[index]
                        objectName: link ? link.identifier : ""
                        // The segment entry shows once a host opens the segment panel.
                        visible: objectName !== "ExportSegmentFromViewerButton" || root.opensSegmentExport
                        title: link ? link.title : ""
                        systemImage: link ? link.systemImage : ""
                        isLast: link ? link.isLast || (objectName === "CreateResearchHandoffFromViewerButton"
                                                       && !root.opensSegmentExport) : false
                        onClicked: root.follow(objectName)
                    }
                }
            }
        }
    }

    function follow(identifier) {
        if (identifier === "AnalyzeAnotherSegmentButton") {
            if (root.opensStartAnalysis) root.startAnalysisRequested()
            else exports.analyzeAnotherSegment()
        } else if (identifier === "CreateResearchHandoffFromViewerButton") {
            exports.openResearchHandoff()
        } else if (identifier === "ExportSegmentFromViewerButton") {
            root.segmentRequested(exports.segmentOpening())
        }
    }

    footerActions: [
        KitButton {
            objectName: "ExportPanelDone"
            text: "Done"
            isProminent: true
            onClicked: root.close()
            Shortcut {
                sequences: ["Return", "Enter"]
                enabled: root.visible && !saveAsDialog.isShown
                onActivated: root.close()
            }
        }
    ]

    // "Save As…": a copy of the saved file wherever the user picks, proposed in the documents
    // folder under the file's name; never over an item there without the user's yes.
    ExportSaveAsDialog {
        id: saveAsDialog
        objectName: "ExportCurrentViewSaveAs"
        onSaved: exports.noteSavedCopy()
    }
}
