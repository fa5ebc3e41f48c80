import QtQuick
import Nevoscan.Compact

// The recording page's Channels, Montage or Filter sheet (`kind`): the compact viewer's panel of
// that name over the recording's signal model (`signalModel`), filling the sheet. Every change is
// saved at once; Done and a drag down close. Montage's Edit Pairs and Save as Preset… ask for the
// montage editor in the sheet's place (`pairsRequested`).
PhoneSheet {
    id: sheet
    property string kind: ""
    property PhoneRecordingSignalModel signalModel: null
    signal pairsRequested()

    objectName: "RecordingSheet-" + kind
    visible: true
    onClosed: sheet.dismissed()

    readonly property real most: Math.max(200, sheet.windowHeight * 0.75 - 6)

    Loader {
        active: sheet.kind === "channels"
        width: sheet.availableWidth
        CompactEnvironment.phoneViewerPanelFills: true
        height: item ? sheet.most : 0
        sourceComponent: PhoneViewerChannelsPanel {
            search: sheet.signalModel ? sheet.signalModel.channelSearch : ""
            rows: sheet.signalModel ? sheet.signalModel.channelRows : null
            chips: sheet.signalModel ? sheet.signalModel.channelChips : null
            countText: sheet.signalModel ? sheet.signalModel.channelCountText : ""
            onDone: sheet.close()
            onSearchEdited: (text) => sheet.signalModel.channelSearch = text
            onChipChosen: (action) => sheet.signalModel.applyChannelChip(String(action))
            onChannelSwitched: (index, on) => sheet.signalModel.setChannelOn(index, on)
        }
    }
    Loader {
        active: sheet.kind === "montage"
        width: sheet.availableWidth
        CompactEnvironment.phoneViewerPanelFills: true
        // The loader takes the panel's own height (header and body), at most the sheet's.
        height: Math.min(implicitHeight, sheet.most)
        sourceComponent: PhoneViewerMontagePanel {
            options: sheet.signalModel ? sheet.signalModel.montageOptions : []
            onDone: sheet.close()
            onOptionTapped: (mode) => sheet.signalModel.tapMontage(mode)
            onEditPairs: sheet.pairsRequested()
            onSavePreset: sheet.pairsRequested()
        }
    }
    Loader {
        active: sheet.kind === "filter"
        width: sheet.availableWidth
        CompactEnvironment.phoneViewerPanelFills: true
        // The loader takes the panel's own height (header and body), at most the sheet's.
        height: Math.min(implicitHeight, sheet.most)
        sourceComponent: PhoneViewerFilterPanel {
            settings: sheet.signalModel ? sheet.signalModel.filter : ({})
            onDone: sheet.close()
            onHighPassStepped: (direction) => sheet.signalModel.stepHighPass(direction)
            onLowPassStepped: (direction) => sheet.signalModel.stepLowPass(direction)
            onNotchChosen: (hz) => sheet.signalModel.chooseNotch(hz)
            onDownsampleSet: (on) => sheet.signalModel.setDownsample(on)
            onReset: sheet.signalModel.resetFilter()
        }
    }
}
