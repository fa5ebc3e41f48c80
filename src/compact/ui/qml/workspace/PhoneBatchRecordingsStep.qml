pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The batch wizard's first step: the project menu (a project only groups the list) and the
// recordings to tick, the chosen project's first, then the others.
Column {
    id: step
    property CompactBatchHandoffModel batch: null

    objectName: "BatchWizardStep-0"
    width: parent ? parent.width : 390

    Item {
        width: parent.width
        height: 10 + projectCard.height
        PhoneCard {
            id: projectCard
            y: 10
            width: parent.width
            PhoneRow {
                title: "Project"
                titleStyle: "plain"
                PhonePressedButton {
                    id: projectButton
                    identifier: "BatchProjectPicker"
                    accessibleName: "Project, " + (step.batch ? step.batch.phoneProjectLabel : "")
                    onClicked: projectMenu.popup(projectButton, 0, projectButton.height)
                    PhonePickLabel { title: step.batch ? step.batch.phoneProjectLabel : "None" }
                    PhoneMenu {
                        id: projectMenu
                        PhoneMenuGroup {
                            PhoneMenuChoice {
                                text: "None"
                                isChosen: step.batch !== null && step.batch.phoneNoProject
                                onTriggered: step.batch.recordings.chooseProject("")
                            }
                            Repeater {
                                model: step.batch ? step.batch.phoneProjectChoices : []
                                delegate: PhoneMenuChoiceButton {
                                    required property var modelData
                                    text: modelData.name
                                    subtitle: modelData.subtitle
                                    isChosen: modelData.isOn
                                    onTriggered: step.batch.recordings.chooseProject(modelData.id)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    PhoneBatchRecordingSection {
        batch: step.batch
        kind: "project"
        title: step.batch ? step.batch.phoneProjectSection : ""
        rows: step.batch && step.batch.phoneProjectSection.length > 0 ? step.batch.phoneProjectRecordings : null
    }
    PhoneBatchRecordingSection {
        batch: step.batch
        kind: "other"
        title: step.batch ? step.batch.phoneOtherSection : ""
        rows: step.batch ? step.batch.phoneOtherRecordings : null
    }
}
