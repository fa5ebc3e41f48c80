import QtQuick
import Nevoscan.Compact

// One recording sheet by its `PhoneRecordingSheet` raw value, over the window's sheet maker:
// "handoff" (Research Handoff), "segment" (Export Segment from `segmentStart` to `segmentEnd`),
// "montagePairs" (the montage editor), "electrodeMap" (electrode placement). `dismissed` once the
// sheet has closed. `handles(sheet)` tells whether a raw value is one of these.
Item {
    id: view
    property PhoneSheetMaker sheets: null
    // The window's compact model: the handoff sheet's Open in Workspace shows the handoffs page.
    property CompactWindowModel compact: null
    property var recordingId
    property string sheet: ""
    property real segmentStart: 0
    property real segmentEnd: 10
    signal dismissed()

    function handles(raw) {
        return raw === "handoff" || raw === "segment" || raw === "montagePairs" || raw === "electrodeMap"
    }

    Loader {
        active: view.sheets !== null && view.sheet === "handoff"
        sourceComponent: PhoneResearchHandoffSheet {
            sheets: view.sheets
            compact: view.compact
            recordingId: view.recordingId
            model: view.sheets.makeHandoff(this, view.recordingId)
            onDismissed: view.dismissed()
        }
    }
    Loader {
        active: view.sheets !== null && view.sheet === "segment"
        sourceComponent: PhoneSegmentExportSheet {
            segment: view.sheets.makeSegment(this, view.recordingId, view.segmentStart, view.segmentEnd)
            onDismissed: view.dismissed()
        }
    }
    Loader {
        active: view.sheets !== null && view.sheet === "montagePairs"
        sourceComponent: PhoneMontageEditorSheet {
            montage: view.sheets.makeMontageEditor(this, view.recordingId)
            onDismissed: view.dismissed()
        }
    }
    Loader {
        active: view.sheets !== null && view.sheet === "electrodeMap"
        sourceComponent: PhoneElectrodePlacementSheet {
            placement: view.sheets.makeElectrodePlacement(this, view.recordingId)
            onDismissed: view.dismissed()
        }
    }
}
