import QtQuick
import Nevoscan.Kit
import Nevoscan.Library
import Nevoscan.Viewer
import Nevoscan.Electrodes
import Nevoscan.ExportPanels
import Nevoscan.WorkspacePages as WorkspaceWindows

// The content of a recording column's Tools sheet: the panel of the sheet's kind, made afresh
// from the stored recording each time the sheet opens. Loaded by its address by the column.
Item {
    id: sheetContent
    property var workspace
    property RecordingColumnController controller: null
    property string kind: ""

    Loader {
        anchors.fill: parent
        // Nothing until the column's values are in, nor while the sheet closes (its kind cleared).
        sourceComponent: sheetContent.kind === "" || !sheetContent.controller || !sheetContent.workspace ? null
                       : sheetContent.kind === "channels" ? channelsSheet
                       : sheetContent.kind === "montage" ? montageSheet
                       : sheetContent.kind === "filter" ? filterSheet
                       : sheetContent.kind === "recordingFiles" ? recordingFilesSheet
                       : sheetContent.kind === "segmentExport" ? segmentExportSheet
                       : sheetContent.kind === "startAnalysis" ? startAnalysisSheet
                       : sheetContent.kind === "placeElectrodes" ? placeElectrodesSheet
                       : sheetContent.kind === "savedWindows" || sheetContent.kind === "excludedWindows" ? windowsSheet
                       : mapSheet
    }
    Component {
        id: windowsSheet
        WorkspaceWindows.WindowEditorPanel {
            workspace: sheetContent.workspace
            recordingId: sheetContent.controller.recordingIdText
            kind: sheetContent.kind === "savedWindows" ? "saved" : "excluded"
            KitEnvironment.usesWorkspacePanels: true
            onClose: sheetContent.controller.activeSheet = ""
        }
    }
    Component {
        id: channelsSheet
        ChannelsPanel {
            workspace: sheetContent.workspace
            recordingId: sheetContent.controller.recordingIdText
            KitEnvironment.usesWorkspacePanels: true
            onDone: sheetContent.controller.activeSheet = ""
        }
    }
    Component {
        id: montageSheet
        MontagePanel {
            workspace: sheetContent.workspace
            recordingId: sheetContent.controller.recordingIdText
            KitEnvironment.usesWorkspacePanels: true
            onDone: sheetContent.controller.activeSheet = ""
        }
    }
    Component {
        id: filterSheet
        // The recording's own viewer filter: every change is stored with the recording.
        FilterPanel {
            workspace: sheetContent.workspace
            recordingId: sheetContent.controller.recordingIdText
            KitEnvironment.usesWorkspacePanels: true
            onDone: sheetContent.controller.activeSheet = ""
        }
    }
    Component {
        id: recordingFilesSheet
        RecordingFilesPanel {
            workspace: sheetContent.workspace
            recordingId: sheetContent.controller.recordingIdText
            isPresented: true
            hasClose: true
            opensSegmentExport: true
            KitEnvironment.usesWorkspacePanels: true
            onClose: sheetContent.controller.activeSheet = ""
            onSegmentRequested: sheetContent.controller.activeSheet = "segmentExport"
        }
    }
    Component {
        id: segmentExportSheet
        // Export Segment of the whole recording's first seconds, as the Recording Files entry opens it.
        SegmentExportPanel {
            workspace: sheetContent.workspace
            recordingId: sheetContent.controller.recordingIdText
            startsFromRecordingFiles: true
            isPresented: true
            hasClose: true
            KitEnvironment.usesWorkspacePanels: true
            onClose: sheetContent.controller.activeSheet = ""
        }
    }
    Component {
        id: startAnalysisSheet
        // The module opens as a page tab of the window; the sheet closes behind it.
        StartAnalysisPanel {
            workspace: sheetContent.workspace
            recordingId: sheetContent.controller.recordingIdText
            isPresented: true
            hasClose: true
            KitEnvironment.usesWorkspacePanels: true
            onClose: sheetContent.controller.activeSheet = ""
            onLaunched: sheetContent.controller.activeSheet = ""
        }
    }
    Component {
        id: mapSheet
        // The recording's electrode map, not linked to a viewer: a tap focuses the item.
        Item {
            objectName: "ElectrodeMapSheet"
            ElectrodeMapWorkspacePanel {
                objectName: "RecordingElectrodeMap"
                anchors.fill: parent
                visible: sheetContent.controller.found
                workspace: sheetContent.workspace
                recordingId: sheetContent.controller.recordingIdText
                linked: false
                KitEnvironment.usesWorkspacePanels: true
                onClose: sheetContent.controller.activeSheet = ""
            }
            KitUnavailablePage {
                anchors.fill: parent
                visible: !sheetContent.controller.found
                title: "Electrode Map"
                message: "Recording unavailable"
                systemImage: "exclamationmark.triangle"
                closable: true
                onClose: sheetContent.controller.activeSheet = ""
            }
        }
    }
    Component {
        id: placeElectrodesSheet
        ElectrodePlacementPanel {
            workspace: sheetContent.workspace
            recordingId: sheetContent.controller.recordingIdText
            KitEnvironment.usesWorkspacePanels: true
            onDismissed: sheetContent.controller.activeSheet = ""
        }
    }
}
