pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The batch wizard's third step: where each window's data comes from, and, for a run chosen for
// each recording, one run menu per recording (a recording without runs reads "No runs").
Column {
    id: step
    property CompactBatchHandoffModel batch: null

    objectName: "BatchWizardStep-2"
    width: parent ? parent.width : 390

    PhoneFieldLabel { title: "Data source"; topSpacing: 18 }
    PhoneBatchChoiceCard {
        choices: step.batch ? step.batch.phoneSourceChoices : []
        onChosen: (value) => step.batch.sources.setSourceMode(value)
    }
    Column {
        visible: step.batch !== null && step.batch.sources.sourceMode === "Specific preprocessing run"
        width: parent.width
        PhoneSectionHeader { width: parent.width; title: "Runs"; topSpacing: 22; bottomSpacing: 9 }
        PhoneCard {
            width: parent.width
            Repeater {
                model: step.batch ? step.batch.phoneRunRows : null
                delegate: Column {
                    id: run
                    required property int index
                    required property var recording
                    required property string name
                    required property string value
                    required property bool enabled
                    required property var choices
                    width: parent ? parent.width : 0
                    PhoneSeparator { visible: run.index > 0; width: parent.width; leading: 18 }
                    PhoneRow {
                        objectName: "BatchRunRow-" + run.index
                        title: run.name
                        titleStyle: "plain"
                        PhonePressedButton {
                            id: runButton
                            objectName: "BatchRunMenu-" + run.index
                            enabled: run.enabled
                            accessibleName: run.name + ", " + run.value
                            onClicked: runMenu.popup(runButton, 0, runButton.height)
                            PhonePickLabel { title: run.value; opacity: run.enabled ? 1 : 0.4 }
                            PhoneMenu {
                                id: runMenu
                                PhoneMenuGroup {
                                    Repeater {
                                        model: run.choices
                                        delegate: PhoneMenuChoice {
                                            required property var modelData
                                            text: modelData.name
                                            isChosen: modelData.isOn
                                            onTriggered: step.batch.choosePhoneRun(run.recording, modelData.id)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
