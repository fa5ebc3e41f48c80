pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The module part of the compact Recording Overview page's Parameters: the frequency range, the
// colour scale (shared or per row) and the annotation marks. The shell places the channel picker
// after it.
Column {
    id: parameters
    property PhoneOverviewModuleModel module: null

    width: parent ? parent.width : 390
    spacing: 0

    PhoneCard {
        width: parent.width
        PhoneRow {
            width: parent ? parent.width : 0
            title: "Frequency"
            titleStyle: "plain"
            PhonePressedButton {
                id: frequencyButton
                identifier: "OverviewFrequency"
                accessibleName: "Frequency, " + (parameters.module ? parameters.module.frequencyTitle : "")
                onClicked: frequencyMenu.popup(frequencyButton, 0, frequencyButton.height)
                PhonePickLabel { title: parameters.module ? parameters.module.frequencyTitle : "" }
                PhoneMenu {
                    id: frequencyMenu
                    Repeater {
                        model: parameters.module ? parameters.module.frequencyOptions : []
                        delegate: PhoneMenuChoice {
                            required property var modelData
                            text: modelData.title
                            isChosen: parameters.module !== null && modelData.value === parameters.module.frequency
                            onTriggered: parameters.module.frequency = modelData.value
                        }
                    }
                }
            }
        }
        Item {
            width: parent ? parent.width : 0
            height: scaleRow.implicitHeight
            PhoneSeparator { width: parent.width; leading: 18 }
            PhoneRow {
                id: scaleRow
                width: parent.width
                title: "Colour scale"
                titleStyle: "plain"
                PhoneSegmented {
                    identifier: "OverviewScale"
                    options: [{ value: false, title: "Shared" }, { value: true, title: "Per Row" }]
                    selection: parameters.module ? parameters.module.perRowScale : false
                    onSelected: (value) => parameters.module.perRowScale = value
                }
            }
        }
        Item {
            width: parent ? parent.width : 0
            height: annotationsRow.implicitHeight
            PhoneSeparator { width: parent.width; leading: 18 }
            PhoneToggleRow {
                id: annotationsRow
                width: parent.width
                title: "Annotations"
                plain: true
                identifier: "OverviewAnnotations"
                isOn: parameters.module ? parameters.module.showAnnotations : true
                onToggled: (isOn) => parameters.module.showAnnotations = isOn
            }
        }
    }
}
