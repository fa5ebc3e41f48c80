pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The batch wizard's fourth step: which channels each handoff holds: each recording's own viewer
// channels, the names every recording shares, or chips chosen for each recording.
Column {
    id: step
    property CompactBatchHandoffModel batch: null
    readonly property string mode: batch ? batch.sources.channelMode : ""

    objectName: "BatchWizardStep-3"
    width: parent ? parent.width : 390

    PhoneFieldLabel { title: "Channels"; topSpacing: 18 }
    PhoneBatchChoiceCard {
        choices: step.batch ? step.batch.phoneChannelChoices : []
        onChosen: (value) => step.batch.sources.setChannelMode(value)
    }

    Column {
        visible: step.mode === "Common channels"
        width: parent.width
        PhoneFieldLabel {
            title: "Shared by all"
            note: step.batch ? String(step.batch.phoneCommonChannels.length) : "0"
            topSpacing: 18
        }
        PhoneIncludedChips {
            objectName: "BatchSharedChannels"
            visible: step.batch !== null && step.batch.phoneCommonChannels.length > 0
            width: parent.width
            height: visible ? implicitHeight : 0
            items: step.batch ? step.batch.phoneCommonChannels : []
        }
        PhoneWarningLine {
            objectName: "BatchNoSharedChannels"
            visible: step.batch !== null && step.batch.phoneCommonChannels.length === 0
            width: parent.width
            height: visible ? implicitHeight : 0
            text: "These recordings share no channel name."
        }
    }

    Column {
        visible: step.mode === "Per-recording selection"
        width: parent.width
        Repeater {
            model: step.batch ? step.batch.phoneChannelRows : null
            delegate: Column {
                id: card
                required property int index
                required property var recording
                required property string name
                required property string note
                required property var chips
                width: parent ? parent.width : 0
                PhoneFieldLabel {
                    objectName: "BatchChannelsOf-" + card.index
                    title: card.name
                    note: card.note
                    topSpacing: 18
                }
                PhonePreprocessChannelChips {
                    objectName: "BatchChannelChips-" + card.index
                    width: parent.width
                    channels: card.chips
                    onToggle: (index) => step.batch.togglePhoneChannel(card.recording, index)
                }
            }
        }
    }
}
