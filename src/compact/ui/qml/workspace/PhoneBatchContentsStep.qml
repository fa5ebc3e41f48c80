pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The batch wizard's fifth step: what the batch makes (complete handoffs or the setup only), the
// files each handoff always holds, and whether PSD results are added.
Column {
    id: step
    property CompactBatchHandoffModel batch: null

    objectName: "BatchWizardStep-4"
    width: parent ? parent.width : 390

    PhoneFieldLabel { title: "What to make"; topSpacing: 18 }
    PhoneBatchChoiceCard {
        choices: step.batch ? step.batch.phoneOutputChoices : []
        onChosen: (value) => step.batch.output.setOutputMode(value)
    }
    PhoneFieldLabel { title: "Each handoff holds"; note: "Always included"; topSpacing: 18 }
    PhoneCard {
        width: parent.width
        PhoneIncludedChips {
            objectName: "BatchIncludedFiles"
            width: parent.width
            items: ["Signal CSV", "channels.tsv", "events.tsv", "MNE loader", "EEGLAB loader", "README.md",
                    "Processing history", "Checksums", "Waveform image"]
        }
    }
    Item {
        width: parent.width
        height: 12 + psdCard.height
        PhoneCard {
            id: psdCard
            y: 12
            width: parent.width
            PhoneToggleRow {
                title: "PSD Results"
                subtitle: "The power spectrum of each window"
                plain: true
                isOn: step.batch ? step.batch.output.includePSD : true
                identifier: "BatchIncludePSD"
                onToggled: (isOn) => step.batch.output.setIncludePSD(isOn)
            }
        }
    }
    Item {
        width: parent.width
        height: 12 + info.implicitHeight
        PhoneInfoLine {
            id: info
            x: 22
            y: 12
            width: parent.width - 44
            icon: "info.circle"
            tint: PhonePalette.tertiaryText
            text: "A batch never adds a de-identified EDF+ copy."
        }
    }
}
