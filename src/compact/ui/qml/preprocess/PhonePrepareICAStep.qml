pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The ICA step. Layout A after a finished fit: the cleaning summary, the components as a grid of
// tiles or a list with their removal ticks. Layout B before a fit or while one runs: the bad
// stretches, Run ICA with its progress, and the placeholder for the components.
Column {
    id: step
    required property PhonePreparePageModel model
    readonly property var values: model.icaStep
    signal openComponent(int index)

    // ---- layout A ----
    Item { visible: step.values.layoutA; width: 1; height: 14 }
    PhoneCard {
        visible: step.values.layoutA
        PhoneRow {
            title: "Bad stretches"
            titleStyle: "plain"
            subtitle: step.values.stretchStatus
            PhoneSmallButton {
                text: step.values.hasStretchScan ? "Find Again" : "Find"
                identifier: "FindBadStretchesButton"
                onClicked: step.model.findBadStretches()
            }
        }
        PhoneSeparator { leading: 18 }
        PhoneRow {
            title: "ICA"
            titleStyle: "plain"
            subtitle: step.values.summary
            PhoneSmallButton { text: "Run Again"; identifier: "RunICAButton"; onClicked: step.model.runICA() }
        }
    }
    PhoneSectionHeader {
        visible: step.values.layoutA
        width: parent.width
        title: "Components"
        count: String(step.values.componentCount)
        PhoneSegmented {
            options: [{ value: true, title: "Grid" }, { value: false, title: "List" }]
            selection: step.values.grid
            identifier: "ICAView"
            onSelected: (value) => step.model.setComponentGrid(value)
        }
    }
    Item {
        visible: step.values.layoutA
        width: parent.width
        height: visible ? reviewLine.implicitHeight + 10 : 0
        PhoneInfoLine {
            id: reviewLine
            x: 22
            width: parent.width - 44
            icon: "checkmark.circle"
            text: step.values.reviewLine
            detail: "Untick any to keep."
        }
    }
    PhoneICAComponents {
        visible: step.values.layoutA
        width: parent.width
        grid: step.values.grid
        components: step.model.components
        onToggle: (index) => step.model.toggleComponent(index)
        onOpen: (index) => step.openComponent(index)
    }

    // ---- layout B ----
    PhoneSectionHeader {
        visible: !step.values.layoutA
        width: parent.width
        title: "Before ICA"
        info: "Stretches with large jumps are left out of the fit; Add to Excluded Windows leaves them out of the analyses too."
    }
    PhoneCard {
        visible: !step.values.layoutA
        Column {
            x: 18
            width: parent.width - 34
            topPadding: 13
            bottomPadding: 13
            Item {
                width: parent.width
                height: 28
                PhoneLineText { anchors.verticalCenter: parent.verticalCenter; text: "Bad stretches"; fontName: "preprocessHostSemibold15" }
                PhoneSmallButton {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: step.values.stretchRunning ? "Cancel" : step.values.hasStretchScan ? "Find Again" : "Find"
                    kind: step.values.stretchRunning ? "text" : "plain"
                    identifier: step.values.stretchRunning ? "" : "FindBadStretchesButton"
                    onClicked: step.values.stretchRunning ? step.model.cancelBadStretchSearch() : step.model.findBadStretches()
                }
            }
            Item { width: 1; height: 3 }
            PhonePreprocessCaption {
                objectName: step.values.stretchIdentifier
                width: parent.width
                lead: step.values.stretchLead
                rest: step.values.stretchRest
            }
            PhoneWarningLine {
                objectName: "BadStretchScanError"
                visible: step.values.stretchError.length > 0
                width: parent.width
                text: step.values.stretchError
            }
            Item { visible: step.values.hasStretchScan; width: 1; height: 10 }
            PhoneStretchBar {
                visible: step.values.hasStretchScan
                width: parent.width
                stretches: step.values.stretches
                duration: step.values.total
            }
            Item { visible: step.values.hasStretchScan; width: 1; height: 9 }
            Item {
                visible: step.values.hasStretchScan
                width: parent.width
                height: 28
                PhoneLineText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: step.values.stretchesCovered ? "In Excluded Windows" : "Not in Excluded Windows"
                    fontName: "preprocessHostRegular12_5B"
                    color: PhonePalette.preprocessHostText2
                }
                PhoneSmallButton {
                    visible: step.values.stretchCount > 0 && !step.values.stretchesCovered
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Add to Excluded Windows"
                    kind: "tinted"
                    identifier: "AddBadStretchesToExcludedWindows"
                    onClicked: step.model.addBadStretchesToExcludedWindows()
                }
            }
        }
    }
    PhoneSectionHeader {
        visible: !step.values.layoutA
        width: parent.width
        title: "Run ICA"
        info: "Extended Infomax on the good scalp channels, as on iPad and Mac."
        PhoneLineText { text: "Extended Infomax"; fontName: "preprocessHostMedium13"; color: PhonePalette.preprocessHostText2 }
    }
    PhoneCard {
        visible: !step.values.layoutA
        Column {
            x: 18
            width: parent.width - 34
            topPadding: 13
            bottomPadding: 14
            PhonePreprocessCaption { width: parent.width; lead: step.values.fitLead; rest: step.values.fitRest }
            Item { width: 1; height: 12 }
            PhoneButton {
                visible: !step.values.running
                width: parent.width
                text: "Run ICA"
                kind: "secondary"
                identifier: "RunICAButton"
                onClicked: step.model.runICA()
            }
            PhonePreprocessProgress {
                visible: step.values.running
                width: parent.width
                title: step.values.running ? step.values.progress.title : ""
                caption: step.values.running ? step.values.progress.caption : ""
                fraction: step.values.running ? step.values.progress.fraction : undefined
                identifier: "ICAProgress"
                captionBelow: true
                onCancel: step.model.cancelICA()
            }
            PhoneWarningLine { visible: step.values.error.length > 0; width: parent.width; text: step.values.error }
        }
    }
    Item {
        visible: !step.values.layoutA
        objectName: "ICAWaiting"
        x: 16
        width: parent.width - 32
        height: visible ? 238 : 0
        Rectangle {
            y: 18
            width: parent.width
            height: 220
            radius: 20
            color: "transparent"
            border.width: 1.5
            border.color: PhonePalette.chevron
            PhoneLineText {
                anchors.centerIn: parent
                text: "The components appear here"
                fontName: "preprocessHostRegular14"
                color: PhonePalette.tertiaryText
            }
        }
    }
}
