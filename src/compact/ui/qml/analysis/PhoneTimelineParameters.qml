import QtQuick
import Nevoscan.Compact

// The module part of the compact band power timeline page's Parameters: the power mode and the
// overlap, then the preset card (Save, and Apply or a tap on it to apply the chosen preset). The
// shell places the channel picker after it.
Column {
    id: parameters
    property PhoneTimelineModuleModel module: null

    width: parent ? parent.width : 390
    spacing: 0

    PhoneCard {
        width: parent.width
        PhoneRow {
            width: parent ? parent.width : 0
            title: "Power"
            titleStyle: "plain"
            PhoneSegmented {
                identifier: "TimelinePower"
                options: [{ value: "Absolute", title: "Absolute" }, { value: "Relative", title: "Relative" }]
                selection: parameters.module ? parameters.module.power : "Absolute"
                onSelected: (value) => parameters.module.power = value
            }
        }
        Item {
            width: parent ? parent.width : 0
            height: overlapRow.implicitHeight
            PhoneSeparator { width: parent.width; leading: 18 }
            PhoneRow {
                id: overlapRow
                width: parent.width
                title: "Overlap"
                titleStyle: "plain"
                PhoneSegmented {
                    identifier: "TimelineOverlap"
                    options: [{ value: "0%", title: "0%" }, { value: "25%", title: "25%" },
                              { value: "50%", title: "50%" }, { value: "75%", title: "75%" }]
                    selection: parameters.module ? parameters.module.overlap : "50%"
                    onSelected: (value) => parameters.module.overlap = value
                }
            }
        }
    }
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
