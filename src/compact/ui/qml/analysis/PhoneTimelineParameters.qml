import QtQuick
import Nevoscan.Compact

// The compact band power timeline page's own part of its Parameters page, after the shell's power
// and overlap rows and the channel picker: the preset card (Save, and Apply or a tap on it to
// apply the chosen preset).
Column {
    id: parameters
    property PhoneModulePageModel shell: null
    readonly property PhoneTimelineModuleModel module: shell ? shell.moduleModel as PhoneTimelineModuleModel : null

    width: parent ? parent.width : 390
    spacing: 0

    PhoneSectionHeader { width: parent.width; title: "Preset"; topSpacing: 10; bottomSpacing: 9 }
    PhoneCard {
        width: parent.width
        PhonePresetCard {
            width: parent ? parent.width : 0
            name: parameters.module ? parameters.module.presetName : ""
            source: parameters.module ? parameters.module.presetSource : ""
            canApply: parameters.module ? parameters.module.canApplyPreset : false
            onSave: parameters.module.savePreset()
            onApply: parameters.module.applyPreset()
            onChoose: parameters.module.applyPreset()
        }
    }
}
