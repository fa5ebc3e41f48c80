import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.ExportPanels

// The Recording Files panel: the six files of one whole recording as tiles, what the
// de-identified copy does with annotation text, and the entry into Export Segment. The footer
// tells how the last run went and offers the saved file (Save As…, Show in Folder). Given the
// window (`workspace`) and the recording's id. `hasClose`: the host closes the panel on
// `close()`; `isPresented`: shown in a sheet, which adds "Done" (Return).
ExportFlowPanel {
    id: root
    property alias workspace: files.workspace
    property alias recordingId: files.recordingId
    readonly property alias model: files
    signal segmentRequested()
    // Whether a host opens the Export Segment panel on `segmentRequested`.
    property bool opensSegmentExport: false

    title: "Recording Files"
    subtitle: files.subtitle
    systemImage: "doc.on.doc"
    identifier: "RecordingFilesPanel"
    showsFooter: files.hasFooterContent || (root.isPresented && root.hasClose)

    RecordingFilesPanelModel { id: files }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: body.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: Math.min(760, scroll.availableWidth - 32)
            spacing: 14

            KitPanelNote {
                Layout.fillWidth: true
                systemImage: "info.circle"
                text: files.note
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "Recording Files" }
                GridLayout {
                    id: grid
                    objectName: "RecordingFilesTiles"
                    Layout.fillWidth: true
                    columns: Math.max(1, Math.floor((body.width + 8) / (220 + 8)))
                    columnSpacing: 8
                    rowSpacing: 8
                    Repeater {
                        model: files.tiles
                        delegate: ExportFlowTileButton {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 220
                            title: modelData.title
                            detail: modelData.detail
                            systemImage: modelData.systemImage
                            tint: modelData.tint
                            isBusy: modelData.isBusy
                            identifier: modelData.identifier
                            accessibilityLabel: modelData.accessibilityLabel
                            enabled: files.tilesEnabled
                            onClicked: files.generate(modelData.kind)
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: files.filesFootnote
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.platformSecondary
                }
            }

            KitPanelSection {
                title: "De-identified EDF Copy"
                footnote: files.deidentifiedFootnote
                ExportFlowLongRow {
                    label: "Remove all annotation text"
                    isLast: true
                    KitPanelSwitch {
                        title: "Remove all annotation text"
                        identifier: "DeidentifiedEDFRemoveAllAnnotationText"
                        checked: files.removeAllAnnotationText
                        onToggled: files.removeAllAnnotationText = checked
                    }
                }
            }

            KitPanelSection {
                // The entry opens the Export Segment panel; it shows once a host answers it.
                visible: root.opensSegmentExport
                title: "Segment"
                footnote: files.segmentFootnote
                AbstractButton {
                    id: segmentEntry
                    objectName: "RecordingFiles-segmentExport"
                    width: parent ? parent.width : implicitWidth
                    implicitHeight: 33
                    Accessible.name: files.segmentEntryTitle
                    background: Item { PointerHighlight {} }
                    contentItem: RowLayout {
                        spacing: 10
                        Item { Layout.preferredWidth: 1 }
                        KitSymbol {
                            name: "scissors"
                            size: 13
                            color: KitPalette.workspaceAccentTint
                            Layout.preferredWidth: 20
                        }
                        Text {
                            text: files.segmentEntryTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pointSize: KitMetrics.pointSize(13)
                            color: KitPalette.workspaceText
                            Layout.fillWidth: true
                        }
                        Text {
                            text: "\u203A"
                            font.pointSize: KitMetrics.pointSize(13)
                            color: KitPalette.mutedText
                        }
                        Item { Layout.preferredWidth: 1 }
                    }
                    onClicked: root.segmentRequested()
                }
            }
        }
    }

    footerNote: [
        Text {
            objectName: "RecordingFilesArtifactTitle"
            visible: files.footerTitle !== undefined && files.footerTitle !== null
            text: visible ? files.footerTitle : ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pointSize: KitMetrics.pointSize(11.5)
            font.weight: Font.DemiBold
            color: KitPalette.workspaceText
        },
        Text {
            objectName: "RecordingFilesStatus"
            visible: files.status !== undefined && files.status !== null
            text: visible ? files.status : ""
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, 360)
            wrapMode: Text.Wrap
            maximumLineCount: 3
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
    ]
    footerActions: [
        KitButton {
            objectName: "RecordingFilesPanelDone"
            visible: root.isPresented && root.hasClose
            text: "Done"
            isProminent: true
            onClicked: root.close()
            Shortcut {
                sequences: ["Return", "Enter"]
                enabled: root.visible && root.isPresented && root.hasClose && !saveAsDialog.isShown
                onActivated: root.close()
            }
        },
        Item {
            objectName: "RecordingFilesSavedExport"
            visible: files.artifact !== undefined && files.artifact !== null
            implicitWidth: 280
            implicitHeight: savedResult.implicitHeight
            KitExportResult {
                id: savedResult
                width: 280
                artifact: files.artifact !== undefined && files.artifact !== null ? files.artifact : undefined
                handlesShowInFolder: true
                tellsPlace: true
                copier: saveAsDialog
                onSaveAsRequested: (url) => saveAsDialog.offer(url)
                onShowInFolderRequested: files.showInFolder()
            }
        },
        KitButton {
            objectName: "RecordingFilesCancelExport"
            visible: files.isRunning
            text: "Cancel Export"
            onClicked: files.cancelExport()
        }
    ]

    ExportSaveAsDialog { id: saveAsDialog; objectName: "RecordingFilesSaveAs" }
}
