import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The ICA section of the steps column: the heading with its notes, step 1 (bad stretches before
// ICA, with the timeline and the exclusion control), the search's progress or error, step 2 (run
// ICA, with the fit's notes), the fit's progress or error, step 3 (components to remove) once a fit
// exists, and the saved-run card. Everything comes from `model` (PrepareSignalPageModel.icaSection).
ColumnLayout {
    id: section
    property var model
    readonly property var info: model ? model.icaSection : ({})
    readonly property var one: info.badStretches || ({})
    readonly property var two: info.fit || ({})
    function present(value) { return value !== undefined && value !== null }
    function hasKeys(value) { return value !== undefined && value !== null && Object.keys(value).length > 0 }

    objectName: "ICASection"
    spacing: 7

    KitPanelHeading {
        Layout.fillWidth: true
        text: "ICA"
        trailing: "Extended Infomax"
        notes: [
            "Run ICA splits the good channels into independent components with Extended Infomax, as EEGLAB's runica does; the ticked ones are taken out of a copy when you save, and the recording never changes.",
            "It needs about 20 samples for each weight, 8 minutes at 160 Hz for 64 channels; with less it fits fewer components and says so.",
            "Find Bad Stretches leaves loud stretches, such as a movement or a pulled cable, out of the fit only; blinks stay in, since ICA needs them.",
            "The labels Eye, Heart, Muscle, Line noise and One channel are rules of thumb checked against ICLabel; a component's detail shows what was measured against each limit, and unticking a component keeps it."
        ]
    }

    component StepTitle: Text {
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(13)
        font.weight: Font.DemiBold
        color: KitPalette.workspaceText
        Accessible.role: Accessible.Heading
    }

    // A step's title, status line and button: the title above its own row before a first result,
    // beside the status in one column after it.
    component StepHeader: ColumnLayout {
        id: header
        property string title
        property var step: ({})
        property string statusIdentifier
        property string buttonIdentifier
        property string buttonMark
        signal pressed()
        width: parent ? parent.width : implicitWidth
        spacing: 2
        StepTitle { visible: header.step.titleBesideStatus !== true; text: header.title }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                // The status wraps in what the button leaves, rather than pushing the button out.
                Layout.preferredWidth: 0
                Layout.minimumWidth: 0
                spacing: 2
                StepTitle {
                    visible: header.step.titleBesideStatus === true
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: header.title
                }
                KitVisibleText {
                    Layout.fillWidth: true
                    keeps: "status"
                    identifier: header.statusIdentifier
                    text: header.step.statusLine || ""
                }
            }
            KitButton {
                objectName: header.buttonIdentifier
                UserGuideMark.mark: header.buttonMark
                Layout.alignment: header.step.titleBesideStatus === true ? Qt.AlignTop : Qt.AlignVCenter
                isProminent: header.step.buttonProminent === true
                text: header.step.buttonTitle || ""
                enabled: header.step.buttonEnabled === true
                onClicked: header.pressed()
            }
        }
    }

    // ---- step 1 ----
    KitPanelCard {
        Layout.fillWidth: true
        padding: 11
        Column {
            width: parent.width
            spacing: 8
            StepHeader {
                title: "1 Bad stretches before ICA"
                step: section.one
                statusIdentifier: "BadStretchResult"
                buttonIdentifier: "FindBadStretchesButton"
                buttonMark: "findStretches"
                onPressed: section.model.findBadStretches()
            }
            KitVisibleText {
                visible: section.present(section.one.waitingLine)
                width: parent.width
                keeps: "status"
                identifier: "BadStretchWaiting"
                text: visible ? section.one.waitingLine : ""
            }
            Item {
                id: timeline
                visible: section.one.showsTimeline === true
                width: parent.width
                height: 8
                Accessible.ignored: true
                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    color: KitPalette.workspaceDividerLine
                }
                Repeater {
                    // Read again with the width and whenever the section's stretches change.
                    model: section.model && timeline.visible && section.one.stretches
                           ? section.model.badStretchMarks(timeline.width) : []
                    delegate: Rectangle {
                        required property var modelData
                        x: modelData.x
                        width: modelData.width
                        height: 8
                        radius: 2
                        color: KitPalette.workspaceBadMark
                    }
                }
            }
            Flow {
                visible: section.one.showsTimeline === true
                width: parent.width
                spacing: 8
                KitVisibleText {
                    keeps: "status"
                    text: "Left out of the ICA fit"
                }
                Text {
                    objectName: "BadStretchesExcluded"
                    visible: section.one.showsExcludedLabel === true
                    text: "\u2713 In Excluded Windows"
                    font.pointSize: KitMetrics.pointSize(11.5)
                    font.weight: Font.Medium
                    color: KitPalette.workspaceSecondaryText
                }
                KitSmallButton {
                    objectName: "AddBadStretchesToExcludedButton"
                    UserGuideMark.mark: "addToExcluded"
                    UserGuideMark.placement: "beside"
                    visible: section.one.showsAddButton === true
                    text: "Add to Excluded Windows"
                    onClicked: section.model.addBadStretchesToExcludedWindows()
                }
            }
            KitVisibleText {
                visible: section.present(section.one.staleLine)
                width: parent.width
                keeps: "status"
                identifier: "BadStretchStale"
                text: visible ? section.one.staleLine : ""
            }
        }
    }
    PrepareProgressCard {
        objectName: "BadStretchProgress"
        Layout.fillWidth: true
        visible: section.hasKeys(section.info.searchProgress)
        progress: visible ? section.info.searchProgress : ({})
        onCancel: section.model.cancelBadStretchSearch()
    }
    KitVisibleText {
        Layout.fillWidth: true
        visible: section.present(section.info.searchError)
        keeps: "error"
        identifier: "BadStretchError"
        inset: 2
        text: visible ? section.info.searchError : ""
    }

    // ---- step 2 ----
    KitPanelCard {
        Layout.fillWidth: true
        padding: 11
        Column {
            width: parent.width
            spacing: 8
            StepHeader {
                title: "2 Run ICA"
                step: section.two
                statusIdentifier: "ICAFitResult"
                buttonIdentifier: "RunICAButton"
                buttonMark: "runICA"
                onPressed: section.model.runICA()
            }
            Repeater {
                model: section.two.notes || []
                delegate: KitVisibleText {
                    required property var modelData
                    width: parent ? parent.width : 0
                    keeps: "warning"
                    identifier: modelData.id
                    text: modelData.text
                }
            }
            KitVisibleText {
                visible: section.present(section.two.waitingLine)
                width: parent.width
                keeps: "status"
                identifier: "ICAWaiting"
                text: visible ? section.two.waitingLine : ""
            }
        }
    }
    PrepareProgressCard {
        objectName: "ICAProgress"
        Layout.fillWidth: true
        visible: section.hasKeys(section.info.fitProgress)
        progress: visible ? section.info.fitProgress : ({})
        onCancel: section.model.cancelICA()
    }
    KitVisibleText {
        Layout.fillWidth: true
        visible: section.present(section.info.fitError)
        keeps: "error"
        identifier: "ICAError"
        inset: 2
        text: visible ? section.info.fitError : ""
    }

    // ---- step 3 ----
    KitPanelCard {
        Layout.fillWidth: true
        visible: section.present(section.info.removalSummary)
        padding: 11
        Column {
            width: parent.width
            spacing: 2
            StepTitle { text: "3 Components to remove" }
            KitVisibleText {
                width: parent.width
                keeps: "status"
                identifier: "ICARemovedLine"
                text: section.present(section.info.removalSummary) ? section.info.removalSummary : ""
            }
        }
    }

    // ---- the saved run ----
    // Made only while there is one.
    Loader {
        active: section.present(section.info.savedCard)
        visible: active
        Layout.fillWidth: true
        sourceComponent: ICASavedCard {
            name: section.present(section.info.savedCard) ? section.info.savedCard.name : ""
            removedLine: section.present(section.info.savedCard) ? section.info.savedCard.removedLine : ""
            onOpenInTab: section.model.openSavedRunInTab()
            onExportRun: section.model.exportSavedRun()
            onUseInAnalysis: section.model.useSavedRunInAnalysis()
        }
    }
}
