import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The current step of the Batch Handoff wizard: what to export, the recordings, the windows, the
// data source and channels, the files to include, and Check Before Export with the result.
Item {
    id: area
    property var batch
    implicitHeight: loader.item ? (loader.item as Item).implicitHeight : 0

    Loader {
        id: loader
        width: area.width
        sourceComponent: !area.batch ? null
                       : [outputStep, recordingsStep, windowsStep, sourceStep, optionsStep, checkStep][area.batch.steps.step]
    }

    // ---- 1 ----
    Component {
        id: outputStep
        KitGroupStack {
            objectName: "BatchOutputStep"
            spacing: 7
            KitPanelHeading { text: "1. Choose What to Export" }
            ExportFlowFootnote { text: "Choose whether to save the checked setup or create the actual signal Handoffs." }
            ExportFlowFootnote {
                text: "Export Batch Setup: Saves the selected recordings, windows, data sources, channels, check results and warnings without generating signal Handoffs."
            }
            ExportFlowFootnote {
                text: "Generate Complete Handoffs: Generates one complete standard Research Handoff for every valid recording and window."
            }
            BatchChoiceCard {
                identifier: "BatchHandoffWorkflowPicker"
                label: "Choose What to Export"
                prefix: "BatchHandoffWorkflow-"
                current: area.batch.output.outputMode
                choices: [{ raw: "package", title: "Export Batch Setup" },
                          { raw: "ultimatePackage", title: "Generate Complete Handoffs" }]
                onChosen: (raw) => area.batch.output.setOutputMode(raw)
            }
        }
    }

    // ---- 2 ----
    Component {
        id: recordingsStep
        ColumnLayout {
            objectName: "BatchRecordingsStep"
            spacing: 14
            ColumnLayout {
                spacing: 7
                Layout.fillWidth: true
                KitPanelHeading { Layout.fillWidth: true; text: "2. Choose Recordings" }
                BatchChoiceCard {
                    Layout.fillWidth: true
                    identifier: "BatchRecordingSelectionPicker"
                    label: "Choose Recordings"
                    prefix: "BatchRecordingSelection-"
                    current: area.batch.recordings.recordingMode
                    choices: [{ raw: "All recent", title: "All Recordings" },
                              { raw: "Project", title: "Recordings in a Project" },
                              { raw: "Manual selection", title: "Choose Recordings Manually" }]
                    onChosen: (raw) => area.batch.recordings.setRecordingMode(raw)
                }
            }
            KitPanelCard {
                visible: area.batch.recordings.recordingMode === "Project"
                Layout.fillWidth: true
                KitPanelRow {
                    width: parent.width
                    label: "Project"
                    isLast: true
                    BatchPickMenu {
                        identifier: "BatchProjectPicker"
                        label: "Project"
                        value: area.batch.recordings.projectTitle
                        noneTitle: "Choose a project"
                        choices: area.batch.recordings.projectChoices
                        onChosen: (id) => area.batch.recordings.chooseProject(id)
                    }
                }
            }
            KitPanelSection {
                visible: area.batch.recordings.recordingMode === "Manual selection"
                title: "Recordings"
                trailing: area.batch.recordings.libraryTrailing
                Repeater {
                    model: area.batch.recordings.libraryRows
                    delegate: ExportFlowLongRow {
                        id: libraryRow
                        readonly property string recordingId: model.recordingId
                        label: model.label
                        detail: model.detail
                        isLast: model.isLast
                        KitPanelSwitch {
                            title: libraryRow.label
                            identifier: model.identifier
                            checked: model.isOn
                            onToggled: area.batch.recordings.setRecordingSelected(libraryRow.recordingId, checked)
                        }
                    }
                }
            }
            KitPanelCard {
                Layout.fillWidth: true
                KitPanelFactRow {
                    width: parent.width
                    objectName: "BatchSelectedRecordings"
                    label: "Selected recordings"
                    value: area.batch.recordings.selectedRecordingCount
                    isLast: area.batch.recordings.selectedRecordingCount === 0
                }
                Repeater {
                    model: area.batch.recordings.selectedCaptions
                    delegate: Item {
                        required property string modelData
                        required property int index
                        width: parent ? parent.width : 0
                        height: caption.implicitHeight + 12
                        Text {
                            id: caption
                            objectName: "BatchSelectedRecording-" + index
                            x: 11
                            width: parent.width - 22
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: KitPalette.platformSecondary
                        }
                        KitRowLine { visible: index < area.batch.recordings.selectedCaptions.length - 1 }
                    }
                }
            }
        }
    }

    // ---- 3 ----
    Component {
        id: windowsStep
        KitGroupStack {
            objectName: "BatchWindowsStep"
            spacing: 14
            KitGroupStack {
                spacing: 7
                KitPanelHeading { text: "3. Windows" }
                BatchChoiceCard {
                    identifier: "BatchWindowModePicker"
                    label: "Choose Windows"
                    Accessible.description: area.batch.windows.windowModeTitle
                    prefix: "BatchWindowMode-"
                    current: area.batch.windows.windowMode
                    choices: [{ raw: "Fixed window for all recordings", title: "Same Range for Every Recording" },
                              { raw: "Per-recording windows", title: "Set a Range for Each Recording" },
                              { raw: "Full recording segments", title: "Split Full Recordings into Segments" },
                              { raw: "Saved Windows", title: "Use Saved Windows" },
                              { raw: "Manual window list", title: "Build a Window List" }]
                    onChosen: (raw) => area.batch.windows.setWindowMode(raw)
                }
            }
            // Same range for every recording.
            KitPanelSection {
                visible: area.batch.windows.windowMode === "Fixed window for all recordings"
                title: "Range"
                KitPanelRow {
                    width: parent.width
                    label: "Start"
                    KitPanelNumberField {
                        title: "Start"; unit: "s"; identifier: "BatchFixedStart"
                        minimumFractionDigits: 2; maximumFractionDigits: 2
                        value: area.batch.windows.fixedStart
                        onEdited: (v) => { area.batch.windows.setFixedStart(v); value = Qt.binding(() => area.batch.windows.fixedStart) }
                    }
                }
                KitPanelRow {
                    width: parent.width
                    label: "End"
                    isLast: true
                    KitPanelNumberField {
                        title: "End"; unit: "s"; identifier: "BatchFixedEnd"
                        minimumFractionDigits: 2; maximumFractionDigits: 2
                        value: area.batch.windows.fixedEnd
                        onEdited: (v) => { area.batch.windows.setFixedEnd(v); value = Qt.binding(() => area.batch.windows.fixedEnd) }
                    }
                }
            }
            // A range for each recording.
            KitGroupStack {
                visible: area.batch.windows.windowMode === "Per-recording windows"
                spacing: 7
                KitPanelHeading { text: "Range for Each Recording" }
                Repeater {
                    model: area.batch.windows.rangeRows
                    delegate: BatchDisclosureCard {
                        required property var model
                        title: model.label
                        summary: model.summary
                        identifier: model.identifier
                        KitPanelRow {
                            width: parent.width
                            label: "Start"
                            KitPanelNumberField {
                                title: "Start"; unit: "s"; identifier: "BatchRangeStart-" + model.id
                                minimumFractionDigits: 2; maximumFractionDigits: 2
                                value: model.start
                                onEdited: (v) => area.batch.windows.setRecordingStart(model.id, v)
                            }
                        }
                        KitPanelRow {
                            width: parent.width
                            label: "End"
                            isLast: true
                            KitPanelNumberField {
                                title: "End"; unit: "s"; identifier: "BatchRangeEnd-" + model.id
                                minimumFractionDigits: 2; maximumFractionDigits: 2
                                value: model.end
                                onEdited: (v) => area.batch.windows.setRecordingEnd(model.id, v)
                            }
                        }
                    }
                }
            }
            // Segments of whole recordings.
            KitPanelSection {
                visible: area.batch.windows.windowMode === "Full recording segments"
                title: "Segments"
                footnote: "All segments are generated without a three-segment cap. The final shorter tail is included and warned about."
                KitPanelRow {
                    width: parent.width
                    label: "Segment length"
                    KitPanelNumberField {
                        title: "Segment length"; unit: "s"; identifier: "BatchSegmentLength"
                        minimumFractionDigits: 2; maximumFractionDigits: 2
                        value: area.batch.windows.segmentLength
                        onEdited: (v) => { area.batch.windows.setSegmentLength(v); value = Qt.binding(() => area.batch.windows.segmentLength) }
                    }
                }
                KitPanelRow {
                    width: parent.width
                    label: "Overlap"
                    isLast: true
                    Slider {
                        id: overlap
                        objectName: "BatchOverlapSlider"
                        Accessible.name: "Overlap"
                        width: 190
                        height: 22
                        from: 0; to: 95; stepSize: 5
                        snapMode: Slider.SnapAlways
                        value: area.batch.windows.overlapPercent
                        onMoved: area.batch.windows.setOverlapPercent(value)
                        background: Rectangle {
                            x: overlap.leftPadding
                            y: overlap.topPadding + overlap.availableHeight / 2 - height / 2
                            width: overlap.availableWidth
                            height: 4
                            radius: 2
                            color: KitPalette.workspaceControlFill
                            border.width: 1
                            border.color: KitPalette.workspaceControlLine
                            Rectangle {
                                width: overlap.visualPosition * parent.width
                                height: parent.height
                                radius: 2
                                color: KitPalette.workspaceAccentFill
                            }
                        }
                        handle: Rectangle {
                            x: overlap.leftPadding + overlap.visualPosition * (overlap.availableWidth - width)
                            y: overlap.topPadding + overlap.availableHeight / 2 - height / 2
                            width: 16
                            height: 16
                            radius: 8
                            color: "white"
                            border.width: 1
                            border.color: KitPalette.workspaceControlLine
                        }
                    }
                    Text {
                        width: 38
                        height: parent.height
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        text: Math.round(area.batch.windows.overlapPercent) + "%"
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.platformSecondary
                    }
                }
            }
            KitPanelNote {
                visible: area.batch.windows.windowMode === "Reviewed windows"
                systemImage: "exclamationmark.triangle"
                tone: "caution"
                text: "An older saved window choice needs review. Choose Use Saved Windows or another clear method."
            }
            KitPanelSection {
                visible: area.batch.windows.windowMode === "Saved Windows" && area.batch.windows.savedWindowRows.count > 0
                title: "Saved Windows"
                Repeater {
                    model: area.batch.windows.savedWindowRows
                    delegate: Item {
                        required property var model
                        width: parent ? parent.width : 0
                        height: 33
                        Row {
                            x: 11
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 9
                            KitSymbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: model.hasWindows ? "selection.pin.in.out" : "xmark.octagon"
                                size: 12
                                color: model.hasWindows ? KitPalette.platformSecondary : KitPalette.platformRed
                            }
                            Text {
                                text: model.text
                                textFormat: Text.PlainText
                                font.pointSize: KitMetrics.pointSize(13)
                                color: model.hasWindows ? KitPalette.text : KitPalette.platformRed
                            }
                        }
                        KitRowLine { visible: !model.isLast }
                    }
                }
            }
            BatchManualWindowList {
                visible: area.batch.windows.windowMode === "Manual window list"
                batch: area.batch
            }
            KitPanelCard {
                ExportFlowLongRow {
                    label: "Skip windows overlapping Excluded Windows"
                    KitPanelSwitch {
                        title: "Skip windows overlapping Excluded Windows"
                        identifier: "BatchSkipExcludedWindowsToggle"
                        checked: area.batch.windows.skipExcludedWindows
                        onToggled: area.batch.windows.setSkipExcludedWindows(checked)
                    }
                }
                KitPanelFactRow {
                    width: parent.width
                    objectName: "BatchSelectedWindows"
                    label: "Selected windows"
                    value: area.batch.windows.plannedWindowCount
                    isLast: true
                }
            }
            BatchIssueNote {
                objectName: "BatchPlanTooLargeNote"
                visible: area.batch.windows.planTooLargeNote !== ""
                message: area.batch.windows.planTooLargeNote
                isBlocking: true
            }
            KitPanelNote {
                objectName: "BatchTailNote"
                visible: area.batch.windows.tailNote !== ""
                systemImage: "exclamationmark.triangle"
                tone: "caution"
                text: area.batch.windows.tailNote
            }
        }
    }

    // ---- 4 ----
    Component {
        id: sourceStep
        KitGroupStack {
            objectName: "BatchSourceChannelsStep"
            spacing: 14
            KitGroupStack {
                spacing: 7
                KitPanelHeading { text: "4. Data Source & Channels" }
                BatchChoiceCard {
                    identifier: "BatchDataSourcePicker"
                    label: "Data Source"
                    prefix: "BatchDataSource-"
                    current: area.batch.sources.sourceMode
                    choices: [{ raw: "Raw", title: "Raw | Original Recording Data" },
                              { raw: "Latest preprocessing run", title: "Latest Saved Preprocessing Run" },
                              { raw: "Specific preprocessing run", title: "Choose a Saved Preprocessing Run for Each Recording" }]
                    onChosen: (raw) => area.batch.sources.setSourceMode(raw)
                }
                ExportFlowFootnote {
                    visible: area.batch.sources.sourceMode === "Latest preprocessing run"
                    text: "Each recording resolves to its Latest Saved Preprocessing Run. A missing run blocks that recording; Original Raw Data is never substituted."
                }
                KitPanelCard {
                    visible: area.batch.sources.sourceMode === "Specific preprocessing run" && area.batch.sources.runRows.count > 0
                    Repeater {
                        model: area.batch.sources.runRows
                        delegate: KitPanelRow {
                            required property var model
                            width: parent ? parent.width : 0
                            label: model.label
                            isLast: model.isLast
                            BatchPickMenu {
                                identifier: model.identifier
                                label: model.label
                                value: model.value
                                noneTitle: "Choose a run"
                                choices: model.choices
                                onChosen: (id) => area.batch.sources.chooseRun(model.recordingId, id)
                            }
                        }
                    }
                }
            }
            KitGroupStack {
                spacing: 7
                KitPanelHeading { text: "Channels" }
                BatchChoiceCard {
                    identifier: "BatchChannelModePicker"
                    label: "Channels"
                    prefix: "BatchChannelMode-"
                    current: area.batch.sources.channelMode
                    choices: [{ raw: "Common channels", title: "Channels Shared by All Recordings" },
                              { raw: "Per-recording selection", title: "Choose Channels for Each Recording" },
                              { raw: "Visible / selected channels", title: "Saved or Currently Selected Channels" }]
                    onChosen: (raw) => area.batch.sources.setChannelMode(raw)
                }
                Repeater {
                    model: area.batch.sources.unitNotes
                    delegate: ExportFlowFootnote {
                        required property string modelData
                        objectName: "AnalysisNonVoltageChannelsNote"
                        text: modelData
                    }
                }
                KitPanelCard {
                    visible: area.batch.sources.channelMode === "Common channels"
                    KitPanelFactRow {
                        width: parent.width
                        objectName: "BatchCommonChannels"
                        label: "Common channels"
                        value: area.batch.sources.commonChannelsText
                        isLast: true
                    }
                }
                ExportFlowFootnote {
                    visible: area.batch.sources.channelMode === "Common channels"
                    text: "Common matching uses only names that are unique within every recording. For duplicate names, select each recording’s channels by ID."
                }
                Repeater {
                    model: area.batch.sources.channelMode === "Per-recording selection" ? area.batch.sources.channelCards : []
                    delegate: BatchDisclosureCard {
                        id: channelCard
                        required property var model
                        title: model.title
                        summary: model.summary
                        identifier: model.identifier
                        Flow {
                            x: 10
                            width: channelCard.width - 20
                            topPadding: 10
                            bottomPadding: 10
                            spacing: 5
                            Repeater {
                                model: channelCard.model.chips
                                delegate: KitChannelChip {
                                    required property var modelData
                                    label: modelData.label
                                    detail: modelData.detail !== "" ? modelData.detail : undefined
                                    isOn: modelData.isOn
                                    identifier: modelData.identifier
                                    onToggle: area.batch.sources.setChannelSelected(channelCard.model.recordingId,
                                                                             modelData.index, !modelData.isOn)
                                }
                            }
                        }
                    }
                }
            }
            ExportFlowFootnote {
                text: "Every selected window records the exact saved preprocessing run and channel order used to create it."
            }
        }
    }

    // ---- 5 ----
    Component {
        id: optionsStep
        KitGroupStack {
            objectName: "BatchOptionsStep"
            spacing: 7
            KitPanelHeading { text: "5. Files to Include" }
            KitPanelCard {
                BatchCheckRow {
                    text: "Signal data, source details, integrity checks, waveform and loader files stay together"
                    systemImage: "checkmark"
                    tint: KitPalette.workspaceGreenText
                }
                KitPanelRow {
                    width: parent.width
                    label: "Include PSD outputs"
                    KitPanelSwitch {
                        title: "Include PSD outputs"
                        identifier: "BatchIncludePSDOutputsToggle"
                        checked: area.batch.output.includePSD
                        onToggled: area.batch.output.setIncludePSD(checked)
                    }
                }
                BatchCheckRow {
                    text: "Batch never includes De-identified EDF Copy"
                    systemImage: "doc.badge.minus"
                    tint: KitPalette.platformSecondary
                    isLast: true
                }
            }
            ExportFlowFootnote {
                text: "Batch Handoff does not run other Analysis modules and has no Analysis Module or Parameter Preset setting. Those tools remain available on their Analysis pages."
            }
        }
    }

    // ---- 6 ----
    Component {
        id: checkStep
        KitGroupStack {
            objectName: "BatchCheckStep"
            spacing: 7
            KitPanelHeading { text: "6. Check Before Export" }
            KitPanelCard {
                Repeater {
                    model: area.batch.check.checkFacts
                    delegate: KitPanelFactRow {
                        required property var model
                        required property int index
                        width: parent ? parent.width : 0
                        objectName: "BatchCheckFact-" + model.label
                        label: model.label
                        value: model.value
                        isLast: index === 5
                    }
                }
            }
            // Issues: as many as the plan has windows, so built only where they are seen.
            ListView {
                id: issueList
                objectName: "BatchIssueList"
                visible: count > 0
                interactive: contentHeight > height
                clip: true
                height: visible ? Math.min(contentHeight, 420) : 0
                spacing: 6
                model: area.batch.check.issues
                ScrollBar.vertical: ScrollBar { policy: issueList.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
                delegate: BatchIssueNote {
                    width: issueList.width
                    message: model.message
                    isBlocking: model.isBlocking
                }
            }
            RowLayout {
                objectName: "BatchGeneratingLine"
                visible: area.batch.check.generatingLine !== ""
                spacing: 8
                BusyIndicator { running: parent.visible; Layout.preferredWidth: 16; Layout.preferredHeight: 16 }
                Text {
                    text: area.batch.check.generatingLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: KitMetrics.pointSize(12)
                    color: KitPalette.platformSecondary
                    Layout.fillWidth: true
                }
            }
            ExportFlowFootnote {
                objectName: "BatchStatusText"
                visible: area.batch.check.statusText !== ""
                text: area.batch.check.statusText
            }
            KitGroupStack {
                objectName: "BatchResultPanel"
                visible: area.batch.check.hasResult
                spacing: 7
                KitPanelHeading { text: "Result" }
                KitPanelCard {
                    Repeater {
                        model: area.batch.check.resultCounts
                        delegate: KitPanelFactRow {
                            required property var model
                            required property int index
                            width: parent ? parent.width : 0
                            objectName: "BatchResult-" + model.label
                            label: model.label
                            value: model.value
                            isLast: index === 3
                        }
                    }
                }
                Flow {
                    spacing: 6
                    KitButton {
                        objectName: "BatchShowInFolderButton"
                        text: "Show in Folder"
                        isProminent: true
                        onClicked: area.batch.check.showInFolder()
                    }
                    KitButton {
                        objectName: "BatchHandoffOpenInWorkspace"
                        text: "Open in Workspace"
                        onClicked: area.batch.check.openInWorkspace()
                    }
                }
                ExportFlowFootnote {
                    visible: area.batch.check.revealProblem !== ""
                    text: area.batch.check.revealProblem
                }
                KitPanelCard {
                    visible: area.batch.check.hasResultProjects
                    KitPanelRow {
                        width: parent.width
                        label: "Project"
                        isLast: true
                        BatchPickMenu {
                            identifier: "BatchResultProjectPicker"
                            label: "Project"
                            value: area.batch.check.resultProjectLabel
                            noneTitle: "Choose a project"
                            choices: area.batch.check.resultProjectChoices
                            onChosen: (id) => area.batch.check.chooseResultProject(id)
                        }
                        KitButton {
                            objectName: "BatchAddToProjectButton"
                            text: "Add to Project"
                            enabled: area.batch.check.canAddToProject
                            onClicked: area.batch.check.addToProject()
                        }
                    }
                }
            }
        }
    }
}
