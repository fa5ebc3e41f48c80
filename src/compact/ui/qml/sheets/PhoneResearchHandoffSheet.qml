import QtQuick
import QtQuick.Layouts
import QtQuick.Dialogs
import Nevoscan.Compact

// The compact Research Handoff sheet over its view-model (`model`): the setup stage (Range, Data
// source with Channels, Standard contents, Extras, Checks, the device line and the status line)
// with the summary and Generate in the bottom bar, then the result stage (what was made, the
// checksum check, what is inside, Files and Open in Workspace) with Share. Share and Files wait
// for the checksums to match. The Recording Files and Channels pages are pushed inside the sheet.
// Closing the sheet while a generation runs cancels it, and nothing is recorded.
PhoneSheet {
    id: sheet
    property PhoneHandoffSheetModel model: null
    property PhoneSheetMaker sheets: null
    property CompactWindowModel compact: null
    property var recordingId
    property var pendingFolders: []

    objectName: "PhoneResearchHandoffSheet"
    fitsContent: false
    visible: true
    onClosed: {
        if (sheet.model && sheet.model.isGenerating) sheet.model.cancelGeneration()
        sheet.dismissed()
    }

    Connections {
        target: sheet.model
        function onShareReady(urls, folders) {
            sheet.pendingFolders = folders
            presenter.share(urls[0], "Research Handoff", function(outcome) {
                sheet.model.shareClosed(sheet.pendingFolders)
                sheet.pendingFolders = []
            })
        }
    }
    PhoneShareSheet { id: presenter }

    Item {
        id: page
        objectName: "ResearchHandoffSheet"
        width: sheet.availableWidth
        height: sheet.availableHeight
        readonly property bool result: sheet.model !== null && sheet.model.hasResult

        PhonePageHeader {
            id: header
            width: parent.width
            title: "Research Handoff"
            subtitle: sheet.model ? sheet.model.displayName : ""
            leading: "close"
            handlesBack: true
            onBack: sheet.close()
            PhoneGuideHelpButton {
                article: { "mode": "guide", "title": "Package Research Handoff" }
                identifier: "PageUserGuide"
            }
        }

        Flickable {
            id: body
            objectName: "ResearchHandoffScroll"
            y: header.height
            width: parent.width
            height: parent.height - header.height - bar.height
            contentWidth: width
            contentHeight: (page.result ? resultColumn.height : setupColumn.height) + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            onMovementStarted: forceActiveFocus()

            // ---- setup ----
            Column {
                id: setupColumn
                objectName: "ResearchHandoffSetup"
                width: body.width
                visible: !page.result && sheet.model !== null

                PhoneNumberedLabel { width: parent.width; number: 1; title: "Range" }
                PhoneRangeTiles {
                    objectName: "HandoffRangeTiles"
                    width: parent.width
                    tiles: {
                        const out = []
                        const given = sheet.model ? sheet.model.rangeTiles : []
                        for (let i = 0; i < given.length; ++i)
                            out.push({ value: given[i].value, title: given[i].title, line: given[i].line,
                                       isEnabled: given[i].enabled, identifier: given[i].identifier })
                        return out
                    }
                    selection: sheet.model ? sheet.model.scopeKind : ""
                    onSelected: (value) => {
                        sheet.model.scopeKind = value
                        if (value === "Saved Window") sheet.model.savedListShown()
                    }
                }
                Item {
                    readonly property string kind: sheet.model ? sheet.model.scopeKind : ""
                    visible: kind !== "Saved Window" && !(kind === "Current Viewer Window" && !sheet.model.hasViewerWindow)
                    width: parent.width
                    height: visible ? 10 + strip.height : 0
                    PhonePreprocessWindowStrip {
                        id: strip
                        property var drag: ({})
                        property real dragWidth: 1
                        readonly property string kind: parent.kind
                        x: 16
                        y: 10
                        width: parent.width - 32
                        recordingId: sheet.recordingId ? sheet.recordingId.toString() : ""
                        start: kind === "Custom Segment" ? sheet.model.customStart
                             : kind === "Current Viewer Window" ? sheet.model.viewerStart : 0
                        duration: kind === "Custom Segment" ? Math.max(0, sheet.model.customEnd - sheet.model.customStart)
                                : kind === "Current Viewer Window" ? sheet.model.viewerDuration
                                : sheet.model ? sheet.model.totalSeconds : 0
                        total: sheet.model ? sheet.model.totalSeconds : 0
                        isMovable: kind === "Custom Segment"
                        label: kind === "Current Viewer Window" ? "Current Window" : kind
                        identifier: "HandoffRangeStrip"
                        // The body keeps the length; a handle moves its own bound.
                        onDragBegan: (x, width) => {
                            dragWidth = width
                            drag = PhoneWindowStripRules.beginEdgeDrag(x, sheet.model.customStart, sheet.model.customEnd,
                                                                       total, width)
                        }
                        onDragMoved: (translation) => {
                            const ends = PhoneWindowStripRules.edgeDragged(drag, translation, sheet.model.customStart,
                                                                           sheet.model.customEnd, total, dragWidth)
                            if (drag.part === "whole") sheet.model.dragStart(ends.start)
                            else sheet.model.setEnds(ends.start, ends.end)
                        }
                    }
                }
                Item {
                    visible: sheet.model !== null && sheet.model.scopeKind === "Custom Segment"
                    width: parent.width
                    height: visible ? 10 + 40 : 0
                    Row {
                        x: 16
                        y: 10
                        width: parent.width - 32
                        spacing: 8
                        PhoneTimeBox {
                            width: (parent.width - 8) / 2
                            title: "Start"
                            identifier: "HandoffRangeStart"
                            valueText: sheet.model ? sheet.model.clockTenths(sheet.model.customStart) : ""
                            onCommit: (text) => sheet.model.typeStartText(text)
                        }
                        PhoneTimeBox {
                            width: (parent.width - 8) / 2
                            title: "End"
                            identifier: "HandoffRangeEnd"
                            valueText: sheet.model ? sheet.model.clockTenths(sheet.model.customEnd) : ""
                            onCommit: (text) => sheet.model.typeEndText(text)
                        }
                    }
                }
                Item {
                    visible: sheet.model !== null && sheet.model.scopeKind === "Saved Window"
                    width: parent.width
                    height: visible ? 10 + savedCard.height : 0
                    PhoneCard {
                        id: savedCard
                        y: 10
                        width: parent.width
                        Column {
                            width: parent.width
                            Repeater {
                                model: sheet.model ? sheet.model.savedWindowRows : []
                                delegate: Column {
                                    id: savedRow
                                    required property var modelData
                                    required property int index
                                    width: parent.width
                                    PhoneSeparator { visible: savedRow.index > 0; width: parent.width; leading: 48 }
                                    PhoneRowButton {
                                        width: parent.width
                                        identifier: "HandoffSavedWindow-" + savedRow.modelData.id
                                        onClicked: sheet.model.chooseSavedWindow(savedRow.modelData.id)
                                        PhoneRow {
                                            width: parent.width
                                            title: savedRow.modelData.label
                                            subtitle: savedRow.modelData.line
                                            icon: savedRow.modelData.on ? "largecircle.fill.circle" : "circle"
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                PhoneNumberedLabel { width: parent.width; number: 2; title: "Data source" }
                PhoneCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        PhoneRowButton {
                            id: sourceRow
                            width: parent.width
                            identifier: "ResearchHandoffDataSourcePicker"
                            accessibleName: "Data, " + (sheet.model ? sheet.model.sourceName : "")
                            enabled: sheet.model !== null && sheet.model.sourcePickerEnabled
                            onClicked: sourceMenu.popup(sourceRow, sourceRow.width - 220, sourceRow.height)
                            PhoneRow {
                                width: parent.width
                                title: "Data"
                                titleStyle: "plain"
                                value: sheet.model ? sheet.model.sourceName : ""
                            }
                            PhoneMenu {
                                id: sourceMenu
                                PhoneMenuGroup {
                                    Repeater {
                                        model: sheet.model ? sheet.model.sourceItems : []
                                        delegate: PhoneMenuChoiceButton {
                                            required property var modelData
                                            text: modelData.title
                                            subtitle: modelData.subtitle
                                            isChosen: modelData.chosen
                                            onTriggered: sheet.model.chooseDataSource(modelData.value)
                                        }
                                    }
                                }
                            }
                        }
                        PhoneSeparator { width: parent.width; leading: 18 }
                        PhoneRowButton {
                            width: parent.width
                            identifier: "ResearchHandoffChannels"
                            onClicked: sheet.model.showsChannels = true
                            PhoneRow {
                                width: parent.width
                                title: "Channels"
                                titleStyle: "plain"
                                value: sheet.model ? sheet.model.channelCountText : ""
                                showsChevron: true
                            }
                        }
                    }
                }

                PhoneNumberedLabel { width: parent.width; number: 3; title: "Standard contents"; note: "Always included" }
                PhoneCard {
                    width: parent.width
                    PhoneIncludedChips {
                        objectName: "HandoffStandardContents"
                        width: parent.width
                        items: sheet.model ? sheet.model.standardItems : []
                    }
                }

                PhoneNumberedLabel { width: parent.width; number: 4; title: "Extras" }
                PhoneCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        PhoneToggleRow {
                            width: parent.width
                            plain: true
                            title: "Analysis Results"
                            subtitle: "Power spectrum of this range, with its figure"
                            isOn: sheet.model ? sheet.model.includePSD : false
                            identifier: "IncludePSDOutputsToggle"
                            onToggled: (on) => sheet.model.includePSD = on
                        }
                        PhoneSeparator { width: parent.width; leading: 18 }
                        PhoneToggleRow {
                            width: parent.width
                            plain: true
                            title: sheet.model ? sheet.model.copyTitle : ""
                            subtitle: "The whole recording, header anonymised"
                            isOn: sheet.model ? sheet.model.includeAnonymisedEDF : false
                            identifier: "IncludeHeaderAnonymisedEDFCopyToggle"
                            onToggled: (on) => sheet.model.includeAnonymisedEDF = on
                        }
                        PhoneSeparator { width: parent.width; leading: 18 }
                        PhoneRowButton {
                            width: parent.width
                            identifier: "ResearchHandoffMoreExports"
                            onClicked: sheet.model.showsMore = true
                            PhoneRow {
                                width: parent.width
                                title: "More Individual Exports"
                                titleStyle: "plain"
                                showsChevron: true
                            }
                        }
                    }
                }

                PhoneNumberedLabel { width: parent.width; number: 5; title: "Checks" }
                PhoneCard {
                    width: parent.width
                    Column {
                        objectName: "HandoffChecks"
                        width: parent.width
                        Repeater {
                            model: sheet.model ? sheet.model.checks : []
                            delegate: Column {
                                id: checkRow
                                required property var modelData
                                required property int index
                                width: parent.width
                                PhoneSeparator { visible: checkRow.index > 0; width: parent.width; leading: 46 }
                                PhoneHandoffCheckRow {
                                    objectName: "HandoffCheck-" + checkRow.index
                                    width: parent.width
                                    icon: checkRow.modelData.ok ? "checkmark.circle" : "exclamationmark.triangle"
                                    colour: checkRow.modelData.ok ? PhonePalette.positiveGreen : PhonePalette.warningAmber
                                    text: checkRow.modelData.text
                                    value: checkRow.modelData.value === undefined ? "" : checkRow.modelData.value
                                }
                            }
                        }
                    }
                }

                Item {
                    width: parent.width
                    height: deviceLine.implicitHeight + 12
                    PhoneInfoLine {
                        id: deviceLine
                        x: 22
                        y: 12
                        width: parent.width - 44
                        icon: "info.circle"
                        tint: PhonePalette.secondaryText
                        text: "It stays on this device until you share it."
                    }
                }
                Item {
                    readonly property var status: sheet.model ? sheet.model.setupStatus : undefined
                    visible: status !== undefined
                    width: parent.width
                    height: visible ? statusLine.implicitHeight + 8 : 0
                    PhoneInfoLine {
                        id: statusLine
                        objectName: "ResearchHandoffStatus"
                        x: 22
                        y: 8
                        width: parent.width - 44
                        icon: parent.status ? parent.status.icon : "hourglass"
                        tint: PhonePalette.secondaryText
                        text: parent.status ? parent.status.text : ""
                    }
                }
            }

            // ---- result ----
            Column {
                id: resultColumn
                objectName: "ResearchHandoffResult"
                width: body.width
                visible: page.result

                Item {
                    width: parent.width
                    height: made.height + 10
                    Rectangle {
                        id: made
                        objectName: "ResearchHandoffMade"
                        x: 16
                        y: 10
                        width: parent.width - 32
                        height: madeRow.implicitHeight + 34
                        radius: 20
                        color: PhonePalette.cardGround
                        Accessible.role: Accessible.StaticText
                        Accessible.name: madeName.text + ", " + madeFacts.text
                        Row {
                            id: madeRow
                            x: 18
                            y: 18
                            width: parent.width - 36
                            spacing: 14
                            Rectangle {
                                width: 44
                                height: 44
                                radius: 22
                                color: Qt.rgba(PhonePalette.positiveGreen.r, PhonePalette.positiveGreen.g,
                                               PhonePalette.positiveGreen.b, 0.15)
                                PhoneIcon {
                                    anchors.centerIn: parent
                                    name: "checkmark"
                                    size: 22
                                    weight: "bold"
                                    color: PhonePalette.positiveGreen
                                }
                            }
                            Column {
                                width: parent.width - 58
                                spacing: 2
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    id: madeName
                                    width: parent.width
                                    text: sheet.model ? sheet.model.displayName : ""
                                    elide: Text.ElideRight
                                    font.pixelSize: 16
                                    font.weight: Font.DemiBold
                                    color: PhonePalette.primaryText
                                }
                                Text {
                                    id: madeFacts
                                    objectName: "ResearchHandoffFacts"
                                    width: parent.width
                                    text: sheet.model ? sheet.model.factsLine : ""
                                    elide: Text.ElideRight
                                    font.pixelSize: 13
                                    color: PhonePalette.secondaryText
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 10 }
                PhoneCard {
                    width: parent.width
                    PhoneHandoffCheckRow {
                        objectName: "ResearchHandoffVerified"
                        readonly property string state_: sheet.model ? sheet.model.verification : "checking"
                        width: parent.width
                        icon: state_ === "verified" ? "checkmark.shield" : state_ === "failed" ? "exclamationmark.triangle" : "hourglass"
                        colour: state_ === "verified" ? PhonePalette.positiveGreen
                              : state_ === "failed" ? PhonePalette.warningAmber : PhonePalette.secondaryText
                        text: state_ === "verified" ? "Verified" : state_ === "failed" ? "Not verified" : "Checking the files"
                        value: state_ === "verified" ? "Every checksum matches" : state_ === "failed" ? "A file does not match" : ""
                    }
                }
                PhoneSectionHeader { width: parent.width; title: "Inside"; topSpacing: 22; bottomSpacing: 9 }
                PhoneCard {
                    width: parent.width
                    PhoneIncludedChips {
                        objectName: "ResearchHandoffInside"
                        width: parent.width
                        items: sheet.model ? sheet.model.inside : []
                    }
                }
                Item { width: 1; height: 12 }
                PhoneCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        PhoneRowButton {
                            width: parent.width
                            identifier: "ResearchHandoffSaveToFiles"
                            enabled: sheet.model !== null && sheet.model.filesEnabled
                            opacity: enabled ? 1 : 0.45
                            onClicked: folderDialog.open()
                            PhoneRow { width: parent.width; title: "Files"; icon: "folder"; showsChevron: true }
                        }
                        PhoneSeparator { width: parent.width; leading: 48 }
                        PhoneRowButton {
                            width: parent.width
                            identifier: "ResearchHandoffOpenInWorkspace"
                            onClicked: sheet.model.opensWorkspace = true
                            PhoneRow {
                                width: parent.width
                                title: "Open in Workspace"
                                icon: "clock.arrow.circlepath"
                                showsChevron: true
                            }
                        }
                    }
                }
                Item {
                    readonly property var status: sheet.model ? sheet.model.resultStatus : undefined
                    visible: status !== undefined
                    width: parent.width
                    height: visible ? shareFailure.implicitHeight + 12 : 0
                    PhoneWarningLine {
                        id: shareFailure
                        objectName: "ResearchHandoffShareFailure"
                        y: 12
                        width: parent.width
                        text: parent.status === undefined ? "" : parent.status
                    }
                }
            }
        }

        PhoneBottomBar {
            id: bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            inSheet: true
            note: page.result || !sheet.model ? "" : sheet.model.summaryLine
            PhoneButton {
                Layout.fillWidth: true
                visible: !page.result
                text: sheet.model ? sheet.model.phoneGenerateTitle : "Generate Research Handoff"
                kind: "primary"
                inSheet: true
                identifier: "GenerateResearchHandoffButton"
                enabled: sheet.model !== null && sheet.model.phoneGenerateEnabled
                onClicked: sheet.model.generate()
            }
            PhoneButton {
                Layout.fillWidth: true
                visible: page.result
                text: "Share"
                kind: "primary"
                inSheet: true
                identifier: "ResearchHandoffShare"
                enabled: sheet.model !== null && sheet.model.shareEnabled && !sheet.model.isPreparingShare
                onClicked: sheet.model.share()
            }
        }

        // ---- pushed pages ----
        Loader {
            anchors.fill: parent
            active: sheet.model !== null && sheet.model.showsChannels
            sourceComponent: PhoneHandoffChannelsPage { model: sheet.model }
        }
        Loader {
            anchors.fill: parent
            active: sheet.model !== null && sheet.model.showsMore && sheet.sheets !== null
            sourceComponent: PhoneRecordingFilesPage {
                files: sheet.sheets.makeRecordingFiles(this, sheet.recordingId)
                sheets: sheet.sheets
                recordingId: sheet.recordingId
                onBack: sheet.model.showsMore = false
            }
        }
        // The recording's Research Handoffs page, loaded by its file: the page itself offers a new
        // handoff through this sheet, so naming its type here would make the two types contain each
        // other.
        Loader {
            id: workspaceLoader
            anchors.fill: parent
            readonly property bool wanted: sheet.model !== null && sheet.model.opensWorkspace
            onWantedChanged: {
                if (wanted)
                    setSource(Qt.resolvedUrl("../workspace/PhoneWorkspaceHandoffsPage.qml"),
                              { compact: sheet.compact, recordingId: String(sheet.recordingId), handlesBack: true })
                else
                    source = ""
            }
        }
        Connections {
            target: workspaceLoader.item
            ignoreUnknownSignals: true
            function onBack() { sheet.model.opensWorkspace = false }
        }
    }

    FolderDialog {
        id: folderDialog
        title: "Save a Copy\u2026"
        onAccepted: sheet.model.saveToFiles(folderDialog.selectedFolder)
    }
}
