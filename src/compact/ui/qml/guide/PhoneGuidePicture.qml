import QtQuick
import Nevoscan.Compact

// The picture of a figure kind, laid out at the width it is given (the kind's design width) and
// its own height, 12 points of the figure ground above and below. Sample data only: nothing in
// it reads a recording, the library or a store, and the card above it takes every touch.
Rectangle {
    id: picture
    property string kind

    color: PhonePalette.pageGround
    implicitHeight: shown.implicitHeight + 24
    height: implicitHeight
    CompactEnvironment.phoneOnCard: false

    Loader {
        id: shown
        y: 12
        width: picture.width
        sourceComponent: {
            switch (picture.kind) {
            case "badChannels": return badChannels
            case "icaSteps": return icaSteps
            case "icaDetail": return icaDetail
            case "cleanFlow": return cleanFlow
            case "cleanedSignal": return cleanedSignal
            case "placeElectrodes": return placeElectrodes
            case "electrodeColour": return electrodeColour
            case "annotationMode": return annotationMode
            case "startAnalysis": return startAnalysis
            case "exportSegment": return exportSegment
            case "handoffRange": return handoffRange
            case "handoffSource": return handoffSource
            case "batchSetup": return batchSetup
            case "batchCheck": return batchCheck
            case "windows": return windows
            }
            return null
        }
    }
    Component { id: badChannels; PGBadChannels {} }
    Component { id: icaSteps; PGICASteps {} }
    Component { id: icaDetail; PGICADetail {} }
    Component { id: cleanFlow; PGCleanFlow {} }
    Component { id: cleanedSignal; PGCleanedSignal {} }
    Component { id: placeElectrodes; PGPlaceElectrodes {} }
    Component { id: electrodeColour; PGElectrodeColour {} }
    Component { id: annotationMode; PGAnnotationMode {} }
    Component { id: startAnalysis; PGStartAnalysis {} }
    Component { id: exportSegment; PGExportSegment {} }
    Component { id: handoffRange; PGHandoffRange {} }
    Component { id: handoffSource; PGHandoffSource {} }
    Component { id: batchSetup; PGBatchSetup {} }
    Component { id: batchCheck; PGBatchCheck {} }
    Component { id: windows; PGWindows {} }
}
