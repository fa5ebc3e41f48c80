pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The batch wizard's last step: the job in five rows, the live checks (ready, with a warning,
// blocked, and skipped when any window overlaps an Excluded Window) and each issue of the checks.
Column {
    id: step
    property CompactBatchHandoffModel batch: null

    objectName: "BatchWizardStep-5"
    width: parent ? parent.width : 390

    PhoneFieldLabel { title: "This job"; topSpacing: 18 }
    PhoneCard {
        width: parent.width
        Repeater {
            model: step.batch ? step.batch.phoneConfirmRows : []
            delegate: Column {
                id: fact
                required property int index
                required property var modelData
                width: parent ? parent.width : 0
                PhoneSeparator { visible: fact.index > 0; width: parent.width; leading: 18 }
                PhoneRow {
                    objectName: "BatchConfirm-" + fact.modelData.title
                    title: fact.modelData.title
                    titleStyle: "plain"
                    value: fact.modelData.value
                }
            }
        }
    }
    PhoneFieldLabel { title: "Checks"; topSpacing: 18 }
    PhoneCard {
        width: parent.width
        Repeater {
            model: step.batch ? step.batch.phoneChecks : []
            delegate: Column {
                id: check
                required property int index
                required property var modelData
                width: parent ? parent.width : 0
                PhoneSeparator { visible: check.index > 0; width: parent.width; leading: 46 }
                PhoneHandoffCheckRow {
                    objectName: "BatchCheck-" + check.modelData.text
                    width: parent.width
                    icon: check.modelData.icon
                    colour: check.modelData.tone === "green" ? PhonePalette.positiveGreen
                          : check.modelData.tone === "amber" ? PhonePalette.cautionOrange
                          : check.modelData.tone === "red" ? PhonePalette.batchJobPageTone : PhonePalette.tertiaryText
                    text: check.modelData.text
                    value: check.modelData.value
                }
            }
        }
    }
    Repeater {
        model: step.batch ? step.batch.check.issues : null
        delegate: PhoneWarningLine {
            required property string message
            objectName: "BatchIssue"
            width: step.width
            text: message
        }
    }
}
