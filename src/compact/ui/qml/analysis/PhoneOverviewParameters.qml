import QtQuick
import Nevoscan.Compact

// The compact Recording Overview page's own part of its Parameters page, after the shell's
// frequency and colour-scale rows and the channel picker: the annotation marks switch.
Column {
    id: parameters
    property PhoneModulePageModel shell: null
    readonly property PhoneOverviewModuleModel module: shell ? shell.moduleModel as PhoneOverviewModuleModel : null

    width: parent ? parent.width : 390
    spacing: 0

    Item { width: 1; height: 10 }
    PhoneCard {
        width: parent.width
        PhoneToggleRow {
            width: parent ? parent.width : 0
            title: "Annotations"
            plain: true
            identifier: "OverviewAnnotations"
            isOn: parameters.module ? parameters.module.showAnnotations : true
            onToggled: (isOn) => parameters.module.showAnnotations = isOn
        }
    }
}
