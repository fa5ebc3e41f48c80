import QtQuick
import Nevoscan.Compact
import Nevoscan.Viewer

// One recording sheet by its `PhoneRecordingSheet` raw value, over the window's sheet maker:
// "channels", "montage" and "filter" (the viewer's panels over the stored recording),
// "handoff" (Research Handoff), "segment" (Export Segment from `segmentStart` to `segmentEnd`),
// "montagePairs" (the montage editor), "electrodeMap" (the electrode map, leading to electrode
// placement). `dismissed` once the
// sheet has closed. `handles(sheet)` tells whether a raw value is one of these. Each showing makes
// its view-model once (a binding would make a new one, and lose the edits, whenever an input
// notified). Opened over the
// compact viewer, `viewer` is its screen: the handoff then starts from the window on screen.
Item {
    id: view
    property PhoneSheetMaker sheets: null
    // The window's compact model: the handoff sheet's Open in Workspace shows the handoffs page.
    property CompactWindowModel compact: null
    property var recordingId
    property string sheet: ""
    property ViewerModel viewer: null
    property real segmentStart: 0
    property real segmentEnd: 10
    signal dismissed()
    // Another sheet in this one's place (Montage's Edit Pairs asks for "montagePairs").
    signal sheetRequested(string raw)

    function handles(raw) {
        return raw === "handoff" || raw === "segment" || raw === "montagePairs" || raw === "electrodeMap"
               || raw === "channels" || raw === "montage" || raw === "filter"
    }

    Loader {
        active: view.sheets !== null && (view.sheet === "channels" || view.sheet === "montage" || view.sheet === "filter")
        sourceComponent: PhoneRecordingSignalSheet {
            // Kept from the showing: a sheet asked for in its place must not close the newcomer.
            Component.onCompleted: {
                kind = view.sheet
                signalModel = view.sheets.makeSignal(this, view.recordingId)
            }
            onPairsRequested: view.sheetRequested("montagePairs")
            onDismissed: if (kind === view.sheet) view.dismissed()
        }
    }

    Loader {
        active: view.sheets !== null && view.sheet === "handoff"
        sourceComponent: PhoneResearchHandoffSheet {
            sheets: view.sheets
            compact: view.compact
            recordingId: view.recordingId
            Component.onCompleted: model = view.viewer ? view.sheets.makeViewerHandoff(this, view.viewer)
                                                       : view.sheets.makeHandoff(this, view.recordingId)
            onDismissed: view.dismissed()
        }
    }
    Loader {
        active: view.sheets !== null && view.sheet === "segment"
        sourceComponent: PhoneSegmentExportSheet {
            Component.onCompleted: segment = view.sheets.makeSegment(this, view.recordingId, view.segmentStart,
                                                                     view.segmentEnd)
            onDismissed: view.dismissed()
        }
    }
    Loader {
        active: view.sheets !== null && view.sheet === "montagePairs"
        sourceComponent: PhoneMontageEditorSheet {
            Component.onCompleted: montage = view.sheets.makeMontageEditor(this, view.recordingId)
            onDismissed: view.dismissed()
        }
    }
    // The electrode map in its phone arrangement; its placement start shows the placement sheet,
    // whose close comes back to the map.
    property bool placing: false
    // Once the map's own signal has returned (the map goes as the placement comes).
    Timer { id: placer; interval: 0; onTriggered: view.placing = true }
    onSheetChanged: placing = false
    Loader {
        active: view.sheets !== null && view.sheet === "electrodeMap" && !view.placing
        sourceComponent: PhoneElectrodeMapSheet {
            Component.onCompleted: map = view.sheets.makeElectrodeMap(this, view.recordingId)
            onPlaceRequested: placer.start()
            onDismissed: if (!view.placing) view.dismissed()
        }
    }
    Loader {
        active: view.sheets !== null && view.sheet === "electrodeMap" && view.placing
        sourceComponent: PhoneElectrodePlacementSheet {
            Component.onCompleted: placement = view.sheets.makeElectrodePlacement(this, view.recordingId)
            onDismissed: view.placing = false
        }
    }
}
