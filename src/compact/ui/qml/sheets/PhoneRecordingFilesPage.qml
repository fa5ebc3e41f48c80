import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact Recording Files page over its view-model (`files`): one row per file kind, each a
// tap that exports the file and offers the saved copy in the share sheet (a running row cancels,
// the others wait), a warning line for a failure, and the row that opens Export Segment. The
// de-identified copy first asks what to do with annotation text.
Rectangle {
    id: page
    property PhoneRecordingFilesModel files: null
    property PhoneSheetMaker sheets: null
    property var recordingId
    property var pendingFolders: []
    signal back()

    objectName: "PhoneRecordingFilesPage"
    color: PhonePalette.pageGround

    Connections {
        target: page.files
        function onShareReady(urls, folders) {
            page.pendingFolders = folders
            presenter.share(urls[0], "", function(outcome) {
                page.files.shareClosed(page.pendingFolders)
                page.pendingFolders = []
            })
        }
    }
    PhoneShareSheet { id: presenter }
    // Leaving the page stops a running export.
    Component.onDestruction: if (page.files && page.files.isRunning) page.files.cancelExport()

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Recording Files"
        subtitle: page.files ? page.files.displayName : ""
        handlesBack: true
        onBack: page.back()
    }

    Flickable {
        y: header.height
        width: parent.width
        height: parent.height - header.height
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: parent.width
            Item { width: 1; height: 8 }
            PhoneCard {
                width: parent.width
                Column {
                    width: parent.width
                    Repeater {
                        model: page.files ? page.files.rows : []
                        delegate: Column {
                            id: fileRow
                            required property var modelData
                            required property int index
                            width: parent.width
                            PhoneSeparator { visible: fileRow.index > 0; width: parent.width; leading: 48 }
                            PhoneRowButton {
                                width: parent.width
                                height: 56
                                identifier: fileRow.modelData.identifier
                                accessibleName: fileRow.modelData.title
                                enabled: fileRow.modelData.enabled
                                opacity: enabled ? 1 : 0.45
                                Accessible.description: fileRow.modelData.running ? "Cancels the export" : "Exports and shares the file"
                                onClicked: page.files.tap(fileRow.modelData.kind)
                                PhoneRow {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 40
                                    title: fileRow.modelData.title
                                    subtitle: fileRow.modelData.running ? "Exporting" : fileRow.modelData.subtitle
                                    icon: fileRow.modelData.icon
                                }
                                BusyIndicator {
                                    visible: fileRow.modelData.running
                                    running: visible
                                    width: 20
                                    height: 20
                                    anchors.right: parent.right
                                    anchors.rightMargin: 18
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                PhoneIcon {
                                    visible: !fileRow.modelData.running
                                    anchors.right: parent.right
                                    anchors.rightMargin: 18
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "square.and.arrow.up"
                                    size: 16
                                    color: CompactEnvironment.accentColor
                                }
                            }
                        }
                    }
                }
            }
            Item {
                visible: page.files !== null && page.files.phoneError !== undefined
                width: parent.width
                height: visible ? warning.implicitHeight + 8 : 0
                PhoneWarningLine {
                    id: warning
                    objectName: "RecordingFilesError"
                    y: 8
                    width: parent.width
                    text: page.files && page.files.phoneError !== undefined ? page.files.phoneError : ""
                }
            }
            Item { width: 1; height: 12 }
            PhoneCard {
                width: parent.width
                PhoneRowButton {
                    width: parent.width
                    identifier: "RecordingFiles-segmentExport"
                    onClicked: page.files.showsSegment = true
                    PhoneRow {
                        width: parent.width
                        title: "Export Segment as " + (page.files ? page.files.formatName : "EDF+") + "\u2026"
                        icon: "scissors"
                        showsChevron: true
                    }
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    Loader {
        active: page.files !== null && page.files.asksAnnotationText
        sourceComponent: PhoneAnnotationTextChoice {
            format: page.files.formatName
            onChosen: (removeAll) => page.files.chooseAnnotationText(removeAll)
            onDismissed: page.files.asksAnnotationText = false
        }
    }
    Loader {
        active: page.files !== null && page.files.showsSegment && page.sheets !== null
        sourceComponent: PhoneSegmentExportSheet {
            segment: page.sheets.makeSegment(this, page.recordingId, 0, 10)
            onDismissed: page.files.showsSegment = false
        }
    }
}
