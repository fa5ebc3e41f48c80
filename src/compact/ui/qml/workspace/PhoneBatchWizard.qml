import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// The new batch job sheet of the compact Batch Handoff page: the header with its step line, the
// step dashes, the current step in a scrolling area and the bottom bar with its note, Back and
// Continue (Generate or Save Setup on the last step). Every choice is the batch model's; Continue
// saves the draft, Back and the close button do not. The sheet closes when the model's
// `phoneNewJob` goes (Back on the first step, close, a started job); dragging it down closes it
// the same way.
PhoneSheet {
    id: sheet
    property CompactBatchHandoffModel batch: null
    readonly property int step: batch ? batch.phoneStep : 0

    objectName: "PhoneBatchWizard"
    fitsContent: false
    onClosed: if (sheet.batch) sheet.batch.closePhoneNewJob()
    // A new step shows from its top.
    onStepChanged: body.contentY = 0

    Item {
        objectName: "BatchWizard"
        width: sheet.availableWidth
        height: sheet.availableHeight
        Accessible.role: Accessible.Pane

        PhonePageHeader {
            id: header
            y: 8
            width: parent.width
            title: "New Batch Job"
            subtitle: sheet.batch ? sheet.batch.phoneSubtitle : ""
            leading: "close"
            titleInset: 66
            handlesBack: true
            onBack: sheet.batch.closePhoneNewJob()
        }
        PhoneStepDashes {
            id: dashes
            y: header.y + header.height
            width: parent.width
            count: 6
            current: sheet.step
        }

        Flickable {
            id: body
            objectName: "BatchWizardScroll"
            y: dashes.y + dashes.height
            width: parent.width
            height: parent.height - y - bar.height
            contentWidth: width
            contentHeight: content.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // Scrolling puts the keyboard away (a time box being typed in commits).
            onMovementStarted: forceActiveFocus()

            // The current step, made afresh when the step changes.
            Loader {
                id: content
                width: body.width
                active: sheet.batch !== null
                sourceComponent: [recordingsStep, windowsStep, sourceStep, channelsStep, contentsStep,
                                  confirmStep][Math.max(0, Math.min(5, sheet.step))]
            }
            Binding {
                target: content.item
                property: "batch"
                value: sheet.batch
                when: content.item !== null
            }
        }

        PhoneBottomBar {
            id: bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            inSheet: true
            note: sheet.batch ? sheet.batch.phoneBarNote : ""
            PhoneButton {
                Layout.fillWidth: true
                text: "Back"
                kind: "secondary"
                inSheet: true
                identifier: "BatchHandoffBackButton"
                onClicked: sheet.batch.phoneBack()
            }
            PhoneButton {
                visible: sheet.step < 5
                Layout.fillWidth: true
                text: "Continue"
                kind: "primary"
                inSheet: true
                identifier: "BatchHandoffNextButton"
                enabled: sheet.batch !== null && sheet.batch.phoneCanContinue
                onClicked: sheet.batch.phoneNext()
            }
            PhoneButton {
                visible: sheet.step === 5
                Layout.fillWidth: true
                text: sheet.batch ? sheet.batch.phoneGenerateTitle : "Generate"
                kind: "primary"
                inSheet: true
                identifier: "BatchHandoffGenerateButton"
                enabled: sheet.batch !== null && sheet.batch.phoneCanGenerate
                onClicked: sheet.batch.phoneGenerate()
            }
        }
    }

    Component { id: recordingsStep; PhoneBatchRecordingsStep {} }
    Component { id: windowsStep; PhoneBatchWindowsStep {} }
    Component { id: sourceStep; PhoneBatchSourceStep {} }
    Component { id: channelsStep; PhoneBatchChannelsStep {} }
    Component { id: contentsStep; PhoneBatchContentsStep {} }
    Component { id: confirmStep; PhoneBatchConfirmStep {} }
}
