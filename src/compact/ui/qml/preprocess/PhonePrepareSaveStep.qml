pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The Save step: before saving, the run's summary rows, its name and the note; after, the saved
// run's card and its actions. The status line ends both.
PhonePrepareStepArea {
    id: step
    readonly property var values: step.prepare.saveStep

    // ---- before saving ----
    PhoneSectionHeader {
        visible: !step.values.hasShownRun
        width: parent.width
        title: "This run"
        info: "The saved run keeps these settings with its result; the recording itself never changes."
    }
    PhoneCard {
        visible: !step.values.hasShownRun
        Repeater {
            model: step.values.rows
            delegate: Column {
                id: fact
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                PhoneSeparator { visible: fact.index > 0; leading: 18 }
                PhoneFactRow { label: fact.modelData.title; value: fact.modelData.value }
            }
        }
    }
    Item { visible: !step.values.hasShownRun; width: 1; height: 20 }
    PhoneFieldLabel { visible: !step.values.hasShownRun; title: "Name" }
    PhoneTextField {
        visible: !step.values.hasShownRun
        width: parent.width
        label: "Name"
        text: step.values.runName
        identifier: "PreprocessRunName"
        onEdited: (text) => step.prepare.setRunName(text)
    }
    Item {
        visible: !step.values.hasShownRun
        width: parent.width
        height: visible ? info.implicitHeight + 12 : 0
        PhoneInfoLine {
            id: info
            x: 22
            y: 12
            width: parent.width - 44
            icon: "info.circle"
            tint: PhonePalette.systemBlue
            text: "Saved as a new result. The recording does not change."
        }
    }

    // ---- after saving ----
    Item { visible: step.values.hasShownRun; width: 1; height: 16 }
    PhoneCard {
        visible: step.values.hasShownRun
        objectName: "ICASavedCard"
        Item {
            width: parent.width
            height: savedRow.implicitHeight + 34
            Row {
                id: savedRow
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 14
                Rectangle {
                    width: 44; height: 44; radius: 22
                    color: PhonePalette.preprocessHostTone
                    PhoneIcon { anchors.centerIn: parent; width: 22; height: 22; name: "checkmark"; size: 22; weight: "bold"; color: PhonePalette.positiveGreen }
                }
                Column {
                    width: parent.width - 58
                    spacing: 2
                    PhoneLineText { text: "Saved"; fontName: "preprocessHostBold18" }
                    PhoneLineText {
                        objectName: "PreprocessSavedRunName"
                        width: parent.width
                        text: step.values.savedName || ""
                        fontName: "preprocessHostRegular14"
                        color: PhonePalette.subtitleText
                    }
                    PhoneLineText {
                        visible: (step.values.savedRemoval || "").length > 0
                        width: parent.width
                        text: step.values.savedRemoval || ""
                        fontName: "preprocessHostRegular12_5B"
                        color: PhonePalette.preprocessHostText2
                    }
                }
            }
        }
    }
    PhoneSectionHeader { visible: step.values.hasShownRun; width: parent.width; title: "More" }
    PhoneCard {
        visible: step.values.hasShownRun
        PhoneRowButton {
            identifier: "ExportCleanedSignal"
            onClicked: step.prepare.exportCleanedSignal()
            PhoneRow { title: "Export Cleaned Signal\u2026"; icon: "square.and.arrow.down"; value: "EDF+ or BDF+"; showsChevron: true }
        }
        PhoneSeparator { leading: 48 }
        PhoneRowButton {
            identifier: "AddPreprocessingRunToHandoffBundleButton"
            onClicked: step.prepare.addRunToHandoff()
            PhoneRow { title: "Add to Research Handoff"; icon: "shippingbox"; showsChevron: true }
        }
        PhoneSeparator { leading: 48 }
        PhoneRowButton {
            identifier: "ExportPreprocessingBundleButton"
            onClicked: reportMenu.open()
            PhoneRow { title: "Export Report"; icon: "doc.text"; value: "CSV, JSON, PNG"; showsChevron: true }
            PhoneMenu {
                id: reportMenu
                PhoneMenuChoice { text: "CSV"; onTriggered: step.prepare.exportReport(0) }
                PhoneMenuChoice { text: "JSON"; onTriggered: step.prepare.exportReport(1) }
                PhoneMenuChoice { text: "PNG"; onTriggered: step.prepare.exportReport(2) }
            }
        }
        PhoneSeparator { leading: 48 }
        PhoneRowButton {
            identifier: "PreprocessingRunsEntry"
            onClicked: step.prepare.showPreprocessingRuns()
            PhoneRow { title: "Preprocessing Runs"; value: step.values.runsCount; icon: "clock.arrow.circlepath"; showsChevron: true }
        }
    }

    PhoneLineText {
        objectName: "PreprocessSignalStatus"
        visible: step.values.status.length > 0
        x: 22
        width: parent.width - 44
        topPadding: 3
        text: step.values.status
        fontName: "preprocessHostRegular12_5"
        color: PhonePalette.tertiaryText
    }
}
