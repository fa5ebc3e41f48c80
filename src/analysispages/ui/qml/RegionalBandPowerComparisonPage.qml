import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The Channel Group Band Power Comparison page in the analysis frame. On the left four setup
// disclosures: bands, source and display; the analysis windows; the channel groups (by hand, from
// a preset or from a pasted channel-to-group mapping); the optional paired-subject inference. On
// the right the four figure cards (grouped bars, window difference or ratio with its metric
// picker, the group by band matrix, the time course), the summary table and the exploratory
// statistics, and the parameters of the result. Everything it shows comes from `model`
// (RegionalBandPowerComparisonPageModel). A compute-relevant edit only marks a draft until Compute; power, log
// scale, metric and the mapping text redraw or wait, never compute.
AnalysisModulePage {
    id: root
    provenanceSheetName: "ChannelGroupProvenanceSheet"
    historyButtonName: "ChannelGroupProvenanceButton"

    readonly property var bandTitles: ["Infraslow", "Delta", "Theta", "Alpha", "Beta", "Gamma"]

    // ---- disclosure states ----
    // A disclosure's open or closed state outlives its section being rebuilt (a new result, a
    // change of section or layout): it is kept here by identifier until the page goes.
    property var disclosureStates: ({})
    function isExpanded(identifier, startsExpanded) {
        const state = disclosureStates[identifier]
        return state === undefined ? startsExpanded : state
    }
    function setExpanded(identifier, expanded) {
        const next = Object.assign({}, disclosureStates)
        next[identifier] = expanded
        disclosureStates = next
    }

    // ---- what the setup lists hold, for summaries and menus ----
    property var bandRows: []
    property var windowRows: []
    property var groupRows: []
    readonly property int selectedBandCount: bandRows.filter((b) => b.isOn).length
    function readRows(instantiator, roles) {
        const out = []
        for (let i = 0; i < instantiator.count; ++i) {
            const o = instantiator.objectAt(i)
            if (!o) continue
            const row = {}
            for (const role of roles) row[role] = o[role]
            out.push(row)
        }
        return out
    }
    function readBands() { bandRows = readRows(bandWatch, ["band", "title", "isOn"]) }
    function readWindows() { windowRows = readRows(windowWatch, ["windowId", "label"]) }
    function readGroups() { groupRows = readRows(groupWatch, ["groupId", "name"]) }
    readonly property var windowOptions: [{value: "", title: "Select window"}].concat(
        windowRows.map((w) => ({value: w.windowId, title: w.label})))
    readonly property var groupOptions: [{value: "", title: "Select group"}].concat(
        groupRows.map((g) => ({value: g.groupId, title: g.name})))
    Instantiator {
        id: bandWatch
        model: root.model ? root.model.bands : null
        delegate: QtObject {
            readonly property string band: model.band
            readonly property string title: model.title
            readonly property bool isOn: model.isOn
            onIsOnChanged: root.readBands()
        }
        onObjectAdded: root.readBands()
        onObjectRemoved: root.readBands()
    }
    Instantiator {
        id: windowWatch
        model: root.model ? root.model.windows : null
        delegate: QtObject {
            readonly property string windowId: model.id
            readonly property string label: model.label
            onLabelChanged: root.readWindows()
        }
        onObjectAdded: root.readWindows()
        onObjectRemoved: root.readWindows()
    }
    Instantiator {
        id: groupWatch
        model: root.model ? root.model.groups : null
        delegate: QtObject {
            readonly property string groupId: model.id
            readonly property string name: model.name
            onNameChanged: root.readGroups()
        }
        onObjectAdded: root.readGroups()
        onObjectRemoved: root.readGroups()
    }

    // ---- pieces ----
    component Footnote: Text {
        width: parent ? parent.width : 0
        font.pointSize: KitMetrics.pointSize(11)
        color: KitPalette.workspaceSecondaryText
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
    }
    component GroupTitle: RowLayout {
        property string title
        property string trailing: ""
        property string trailingName: ""
        width: parent ? parent.width : 0
        Text {
            text: parent.title
            font.pointSize: KitMetrics.pointSize(12)
            font.weight: Font.DemiBold
            color: KitPalette.workspaceText
            Accessible.role: Accessible.Heading
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: parent.trailingName
            visible: text !== ""
            text: parent.trailing
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.workspaceSecondaryText
        }
    }
    // A setup section that opens and closes: its title and summary on a tappable header.
    component Disclosure: Column {
        id: disclosure
        property string title
        property string summary
        property string identifier
        property bool startsExpanded: true
        // A disclosure inside a section (a group's editor) reads one step smaller.
        property bool isNested: false
        default property alias content: body.data
        readonly property bool expanded: root.isExpanded(identifier, startsExpanded)
        width: parent ? parent.width : 0
        spacing: 8
        AbstractButton {
            objectName: disclosure.identifier
            width: parent.width
            implicitHeight: Math.max(30, headerRow.implicitHeight + 8)
            Accessible.role: Accessible.Button
            Accessible.name: disclosure.title
            Accessible.description: disclosure.summary
            hoverEnabled: true
            background: Item {}
            contentItem: Item {}
            onClicked: root.setExpanded(disclosure.identifier, !disclosure.expanded)
            RowLayout {
                id: headerRow
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 6
                KitSymbol {
                    name: disclosure.expanded ? "chevron.down" : "chevron.right"
                    size: 11
                    color: KitPalette.workspaceSecondaryText
                }
                Text {
                    Layout.fillWidth: true
                    text: disclosure.title
                    font.pointSize: KitMetrics.pointSize(disclosure.isNested ? 12 : 13)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceText
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: disclosure.identifier + "-Summary"
                    text: disclosure.summary
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceSecondaryText
                    textFormat: Text.PlainText
                }
            }
        }
        Column {
            id: body
            objectName: disclosure.identifier + "-Content"
            width: parent.width
            spacing: 8
            visible: disclosure.expanded
        }
    }
    // A menu of [{value, title}] bound to one of the model's values.
    component Picker: AnalysisComboBox {
        property string value: ""
        signal chosen(string value)
        textRole: "title"
        valueRole: "value"
        implicitWidth: 150
        currentIndex: count > 0 ? Math.max(0, indexOfValue(value)) : -1
        onActivated: chosen(currentValue)
        font.pointSize: KitMetrics.pointSize(12)
    }
    // A monospaced multi-line editor of a fixed height in the analysis field chrome.
    component CodeEditor: Rectangle {
        id: editorFrame
        property alias text: area.text
        property real editorHeight: 104
        signal edited(string text)
        width: parent ? parent.width : 0
        height: editorHeight
        radius: 7
        color: KitPalette.workspaceControlFill
        border.width: area.activeFocus ? 1.5 : 1
        border.color: area.activeFocus ? KitPalette.workspaceAccentFill : KitPalette.workspaceControlLine
        ScrollView {
            anchors.fill: parent
            anchors.margins: 4
            clip: true
            TextArea {
                id: area
                font.family: "DejaVu Sans Mono"
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.workspaceText
                wrapMode: TextEdit.NoWrap
                selectByMouse: true
                background: Item {}
                padding: 0
                onTextChanged: if (activeFocus) editorFrame.edited(text)
                onEditingFinished: editorFrame.edited(text)
            }
        }
    }
    // A button labelled by an icon and a text side by side.
    component IconButton: KitButton {
        id: iconButton
        property string systemImage
        property var tint: undefined
        Accessible.name: text
        contentItem: KitWideButtonLabel {
            title: iconButton.text
            systemImage: iconButton.systemImage
            tint: iconButton.tint
            color: iconButton.foregroundColor
        }
    }
    // Chips in adaptive columns of at least `minimumCellWidth`, 5 pt apart.
    component ChipGrid: Flow {
        id: chipGrid
        property real minimumCellWidth: 116
        property int mostInARow: 100
        readonly property int columns: Math.max(1, Math.min(mostInARow, Math.floor((width + 5) / (minimumCellWidth + 5))))
        readonly property real cellWidth: (width - (columns - 1) * 5) / columns
        width: parent ? parent.width : 0
        spacing: 5
    }
    // A confirmation line of the inference assumptions: text, then the switch at the end.
    component ConfirmationRow: Item {
        id: confirmation
        property string title
        property string identifier
        property bool checked
        signal toggled(bool on)
        width: parent ? parent.width : 0
        implicitHeight: Math.max(33, Math.max(confirmationText.implicitHeight, confirmationSwitch.implicitHeight) + 16)
        Text {
            id: confirmationText
            x: 12
            width: parent.width - 24 - 8 - 10 - confirmationSwitch.width
            anchors.verticalCenter: parent.verticalCenter
            text: confirmation.title
            wrapMode: Text.WordWrap
            font.pointSize: KitMetrics.pointSize(12)
            color: KitPalette.workspaceText
        }
        KitPanelSwitch {
            id: confirmationSwitch
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            title: confirmation.title
            identifier: confirmation.identifier
            showsLabel: false
            checked: confirmation.checked
            onToggled: confirmation.toggled(checked)
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitPalette.line }
    }

    // ---- setup ----
    setup: Component {
        Column {
            width: parent ? parent.width : 280
            spacing: 14

            // ---- bands, source and display ----
            Disclosure {
                title: "Bands, Source, and Display"
                summary: root.selectedBandCount === 1 ? "1 band" : root.selectedBandCount + " bands"
                identifier: "ChannelGroupSetup-Bands"

                AnalysisDataSourceCard {
                    page: root.model
                    showsHeading: false
                }

                GroupTitle {
                    title: "Bands"
                    trailing: root.selectedBandCount + " of " + root.bandTitles.length
                    trailingName: "StructuralBandCount"
                }
                ChipGrid {
                    id: bandGrid
                    minimumCellWidth: 116
                    Repeater {
                        model: root.model ? root.model.bands : null
                        delegate: KitChannelChip {
                            width: bandGrid.cellWidth
                            label: model.title
                            detail: model.range
                            identifier: "StructuralBand-" + model.title
                            isOn: model.isOn
                            onToggle: root.model.setBand(model.band, !model.isOn)
                        }
                    }
                }
                KitWarningLine {
                    objectName: "StructuralInfraslowBandWarning"
                    width: parent.width
                    text: "Infraslow power is valid only with true DC-coupled recordings."
                }

                GroupTitle { title: "Display" }
                KitPanelCard {
                    width: parent.width
                    padding: 0
                    Column {
                        width: parent.width
                        KitPanelRow {
                            label: "Overlap"
                            AnalysisChoices {
                                prefix: "StructuralOverlapPicker"
                                Accessible.name: "Overlap"
                                options: root.model ? root.model.overlapOptions.map((raw) => ({value: raw, title: raw})) : []
                                value: root.model ? root.model.overlap : ""
                                onChosen: (v) => root.model.overlap = v
                            }
                        }
                        KitPanelRow {
                            label: "Power"
                            AnalysisChoices {
                                prefix: "StructuralPowerPicker"
                                Accessible.name: "Power"
                                options: [{value: "Absolute", title: "Absolute"}, {value: "Relative", title: "Relative"}]
                                value: root.model ? root.model.displayMode : ""
                                onChosen: (v) => root.model.displayMode = v
                            }
                        }
                        KitPanelRow {
                            label: "Log y-axis"
                            isLast: true
                            KitPanelSwitch {
                                title: "Log y-axis"
                                identifier: "StructuralLogScaleToggle"
                                showsLabel: false
                                checked: root.model ? root.model.logScale : true
                                onToggled: root.model.logScale = checked
                            }
                        }
                    }
                }
            }

            // ---- windows ----
            Disclosure {
                title: "Windows"
                summary: String(root.windowRows.length)
                identifier: "ChannelGroupSetup-Windows"

                Repeater {
                    model: root.model ? root.model.windows : null
                    delegate: KitPanelCard {
                        id: windowCard
                        readonly property string windowId: model.id
                        readonly property string label: model.label
                        readonly property real startTime: model.startTime
                        readonly property real duration: model.duration
                        objectName: "StructuralWindow-" + label
                        width: parent ? parent.width : 0
                        padding: 0
                        Accessible.role: Accessible.Grouping
                        Accessible.name: label
                        Column {
                            width: parent.width
                            Item {
                                width: parent.width
                                implicitHeight: labelField.implicitHeight + 13
                                KitPanelField {
                                    id: labelField
                                    x: 12; y: 9
                                    width: parent.width - 24
                                    placeholder: "Window label"
                                    identifier: "StructuralWindowLabel-" + windowCard.windowId
                                    text: windowCard.label
                                    onEdited: (text) => root.model.setWindowLabel(windowCard.windowId, text)
                                }
                            }
                            KitPanelRow {
                                label: "Start"
                                KitPanelNumberField {
                                    title: "Start"
                                    unit: "s"
                                    minimumFractionDigits: 1
                                    maximumFractionDigits: 1
                                    value: windowCard.startTime
                                    onEdited: (value) => root.model.setWindowStart(windowCard.windowId, value)
                                }
                            }
                            KitPanelRow {
                                label: "Duration"
                                KitPanelNumberField {
                                    title: "Duration"
                                    unit: "s"
                                    minimumFractionDigits: 1
                                    maximumFractionDigits: 1
                                    value: windowCard.duration
                                    onEdited: (value) => root.model.setWindowDuration(windowCard.windowId, value)
                                }
                            }
                            Item {
                                width: parent.width
                                implicitHeight: Math.max(rangeText.implicitHeight, removeButton.visible ? removeButton.implicitHeight : 0) + 16
                                Text {
                                    id: rangeText
                                    x: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: windowCard.startTime.toFixed(1) + "-" + (windowCard.startTime + windowCard.duration).toFixed(1) + " s"
                                    font.pointSize: KitMetrics.pointSize(11.5)
                                    color: KitPalette.workspaceSecondaryText
                                }
                                IconButton {
                                    id: removeButton
                                    objectName: "RemoveStructuralWindow-" + windowCard.label
                                    visible: root.windowRows.length >= 2
                                    anchors.right: parent.right
                                    anchors.rightMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Remove " + windowCard.label
                                    systemImage: "minus.circle"
                                    tint: KitPalette.platformRed
                                    onClicked: root.model.removeWindow(windowCard.windowId)
                                }
                            }
                        }
                    }
                }
                IconButton {
                    objectName: "AddStructuralWindowButton"
                    text: "Add Window"
                    systemImage: "plus.circle"
                    onClicked: root.model.addWindow()
                }
            }

            // ---- channel groups ----
            Disclosure {
                id: groupsSection
                title: "Channel Groups"
                summary: String(root.groupRows.length)
                identifier: "ChannelGroupSetup-Groups"
                readonly property int availableCount: root.model ? root.model.members.count : 0
                readonly property int selectedCount: root.model ? root.model.selectedChannelCount : 0

                KitPanelCard {
                    width: parent.width
                    padding: 0
                    Column {
                        width: parent.width
                        Item {
                            width: parent.width
                            implicitHeight: presetField.implicitHeight + 13
                            KitPanelField {
                                id: presetField
                                x: 12; y: 9
                                width: parent.width - 24
                                placeholder: "Preset name"
                                identifier: "StructurePresetName"
                                text: root.model ? root.model.presetName : ""
                                onEdited: (text) => root.model.presetName = text
                            }
                        }
                        KitPanelRow {
                            label: "Load Preset"
                            KitButton {
                                id: loadPreset
                                objectName: "StructureLoadPresetMenu"
                                readonly property int offered: root.model ? root.model.savedPresets.count : 0
                                isQuiet: true
                                enabled: offered > 0
                                text: offered > 0 ? "Choose" : "None Saved"
                                Accessible.name: "Load Preset"
                                onClicked: presetMenu.popup(loadPreset, 0, loadPreset.height)
                                Menu {
                                    id: presetMenu
                                    Repeater {
                                        model: root.model ? root.model.savedPresets : null
                                        delegate: MenuItem {
                                            required property int index
                                            required property string name
                                            required property string compactSummary
                                            objectName: "StructureLoadPreset-" + name
                                            text: name + "  \u00B7  " + compactSummary
                                            onTriggered: root.model.loadPreset(index)
                                        }
                                    }
                                }
                            }
                        }
                        KitPanelRow {
                            label: "Allow channels in multiple groups"
                            isLast: true
                            KitPanelSwitch {
                                title: "Allow channels in multiple groups"
                                identifier: "StructuralAllowMultipleGroupsToggle"
                                showsLabel: false
                                checked: root.model ? root.model.allowsMultipleMembership : false
                                onToggled: root.model.allowsMultipleMembership = checked
                            }
                        }
                    }
                }
                Footnote {
                    objectName: "AnalysisNonVoltageChannelsNote"
                    visible: text !== ""
                    text: root.model && root.model.nonVoltageNote !== undefined ? root.model.nonVoltageNote : ""
                }
                AnalysisWorkspaceFlow {
                    width: parent.width
                    spacing: 8
                    KitButton {
                        objectName: "StructuralBandPowerSelectAllChannels"
                        text: "Select All"
                        enabled: groupsSection.availableCount > 0 && groupsSection.selectedCount !== groupsSection.availableCount
                        onClicked: root.model.selectAllChannels()
                    }
                    KitButton {
                        objectName: "StructuralBandPowerClearAllChannels"
                        text: "Clear All"
                        enabled: groupsSection.selectedCount > 0
                        onClicked: root.model.clearAllChannels()
                    }
                    Text {
                        objectName: "StructuralBandPowerSelectedChannelCount"
                        height: Math.max(28, implicitHeight)
                        verticalAlignment: Text.AlignVCenter
                        text: groupsSection.selectedCount + "/" + groupsSection.availableCount + " selected"
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.workspaceSecondaryText
                    }
                }
                Repeater {
                    model: root.model ? root.model.groups : null
                    delegate: Disclosure {
                        id: groupEditor
                        readonly property string groupId: model.id
                        readonly property var memberIds: model.memberIds
                        readonly property int memberCount: model.memberCount
                        // Only with derived outputs in use: a group defined by source indexes alone.
                        readonly property bool isLegacy: model.isLegacy
                        title: model.name !== "" ? model.name : "Unnamed Channel Group"
                        summary: memberCount === 1 ? "1 member" : memberCount + " members"
                        identifier: "ChannelGroup-" + groupId
                        isNested: true
                        startsExpanded: groupsSection.availableCount <= 32
                        KitPanelCard {
                            width: parent.width
                            padding: 10
                            Column {
                                width: parent.width
                                spacing: 8
                                KitPanelField {
                                    width: parent.width
                                    placeholder: "Channel group name"
                                    identifier: "ChannelGroupName-" + groupEditor.groupId
                                    text: model.name
                                    onEdited: (text) => root.model.renameGroup(groupEditor.groupId, text)
                                }
                                ChipGrid {
                                    id: memberGrid
                                    minimumCellWidth: root.model && root.model.isBipolarMode ? 118 : 64
                                    mostInARow: root.model && root.model.isBipolarMode ? 100 : 5
                                    Repeater {
                                        model: root.model ? root.model.members : null
                                        delegate: KitChannelChip {
                                            readonly property string memberId: model.id
                                            readonly property bool isMember: groupEditor.memberIds.indexOf(memberId) >= 0
                                            width: memberGrid.cellWidth
                                            label: model.label
                                            detail: model.isPair ? "Output ID " + memberId.substring(0, 8) : undefined
                                            isOn: isMember
                                            identifier: model.isPair ? "RegionalDerivedOutput-" + memberId
                                                                     : "ChannelGroupMember-" + groupEditor.groupId + "-" + model.channelIndex
                                            onToggle: root.model.setMember(groupEditor.groupId, memberId, !isMember)
                                        }
                                    }
                                }
                                KitVisibleText {
                                    width: parent.width
                                    visible: groupEditor.isLegacy
                                    identifier: "ChannelGroupLegacyNote-" + groupEditor.groupId
                                    text: "Legacy source-index group: review and select individual derived outputs before computing. Names are not identities."
                                }
                            }
                        }
                    }
                }
                AnalysisWorkspaceFlow {
                    width: parent.width
                    spacing: 8
                    IconButton {
                        objectName: "AddChannelGroupButton"
                        text: "Add Channel Group"
                        systemImage: "plus.circle"
                        onClicked: root.model.addGroup()
                    }
                    IconButton {
                        objectName: "SaveStructurePresetButton"
                        text: "Save Channel Group Preset"
                        systemImage: "tray.and.arrow.down"
                        onClicked: root.model.savePreset()
                    }
                }
                GroupTitle { title: "CSV Mapping" }
                CodeEditor {
                    objectName: "StructureMappingCSVEditor"
                    editorHeight: 104
                    text: root.model ? root.model.mappingText : ""
                    onEdited: (text) => { if (root.model.mappingText !== text) root.model.mappingText = text }
                }
                IconButton {
                    objectName: "ImportStructureCSVMappingButton"
                    text: "Import CSV Mapping"
                    systemImage: "tablecells"
                    onClicked: root.model.importMapping()
                }
            }

            // ---- paired-subject inference ----
            Disclosure {
                title: "Optional Paired-Subject Inference"
                summary: root.model && root.model.inferenceEnabled ? "On" : "Off"
                identifier: "ChannelGroupSetup-Inference"

                KitPanelCard {
                    width: parent.width
                    padding: 0
                    KitPanelRow {
                        label: "Use external paired-subject summaries"
                        isLast: true
                        KitPanelSwitch {
                            title: "Use external paired-subject summaries"
                            identifier: "PairedSubjectInferenceEnabled"
                            showsLabel: false
                            checked: root.model ? root.model.inferenceEnabled : false
                            onToggled: root.model.inferenceEnabled = checked
                        }
                    }
                }
                Column {
                    objectName: "PairedSubjectInferenceInputs"
                    width: parent.width
                    spacing: 8
                    visible: root.model && root.model.inferenceEnabled
                    Footnote {
                        text: "Paste one band-power summary pair per independent subject. Channel values from this recording remain descriptive. Integrated power must use \u00B5V\u00B2 for both conditions."
                    }
                    KitPanelCard {
                        width: parent.width
                        padding: 0
                        Column {
                            width: parent.width
                            KitPanelRow {
                                label: "Baseline A"
                                Picker {
                                    objectName: "PairedSubjectBaseline"
                                    Accessible.name: "Baseline A"
                                    model: root.windowOptions
                                    value: root.model ? root.model.inferenceBaselineId : ""
                                    onChosen: (v) => root.model.inferenceBaselineId = v
                                }
                            }
                            KitPanelRow {
                                label: "Comparison B"
                                Picker {
                                    objectName: "PairedSubjectComparison"
                                    Accessible.name: "Comparison B"
                                    model: root.windowOptions
                                    value: root.model ? root.model.inferenceComparisonId : ""
                                    onChosen: (v) => root.model.inferenceComparisonId = v
                                }
                            }
                            KitPanelRow {
                                label: "Channel group definition"
                                Picker {
                                    objectName: "PairedSubjectGroup"
                                    Accessible.name: "Channel group definition"
                                    model: root.groupOptions
                                    value: root.model ? root.model.inferenceGroupId : ""
                                    onChosen: (v) => root.model.inferenceGroupId = v
                                }
                            }
                            KitPanelRow {
                                label: "Band of imported powers"
                                isLast: true
                                Picker {
                                    objectName: "PairedSubjectBand"
                                    Accessible.name: "Band of imported powers"
                                    model: root.bandRows.filter((b) => b.isOn).map((b) => ({value: b.band, title: b.title}))
                                    value: root.model ? root.model.inferenceBand : ""
                                    onChosen: (v) => root.model.inferenceBand = v
                                }
                            }
                        }
                    }
                    KitPanelField {
                        width: parent.width
                        placeholder: "Source and paired-study design"
                        identifier: "PairedSubjectInferenceSource"
                        text: root.model ? root.model.inferenceSource : ""
                        onEdited: (text) => root.model.inferenceSource = text
                    }
                    CodeEditor {
                        objectName: "PairedSubjectInferenceCSV"
                        editorHeight: 132
                        text: root.model ? root.model.inferenceTable : ""
                        onEdited: (text) => { if (root.model.inferenceTable !== text) root.model.inferenceTable = text }
                    }
                    Footnote {
                        text: "CSV: pair_id,baseline,comparison. Unique pseudonymous pair IDs; one row per subject; no missing/nonfinite or negative powers. Rows are paired by ID, and zero differences are retained for the mean/bootstrap and discarded for signed ranks."
                    }
                    KitPanelCard {
                        width: parent.width
                        padding: 0
                        Column {
                            width: parent.width
                            ConfirmationRow {
                                title: "I confirm independent subjects with correctly paired conditions"
                                identifier: "PairedSubjectIndependent"
                                checked: root.model ? root.model.inferenceIndependentSubjects : false
                                onToggled: (on) => root.model.inferenceIndependentSubjects = on
                            }
                            ConfirmationRow {
                                title: "I confirm sign exchangeability under the null (symmetric paired differences)"
                                identifier: "PairedSubjectExchangeability"
                                checked: root.model ? root.model.inferenceExchangeability : false
                                onToggled: (on) => root.model.inferenceExchangeability = on
                            }
                            KitPanelRow {
                                label: "Resampling seed"
                                isLast: true
                                TextField {
                                    objectName: "PairedSubjectSeed"
                                    Accessible.name: "Resampling seed"
                                    width: 120
                                    implicitWidth: 120
                                    horizontalAlignment: TextInput.AlignRight
                                    inputMethodHints: Qt.ImhDigitsOnly
                                    validator: RegularExpressionValidator { regularExpression: /[0-9]{0,20}/ }
                                    leftPadding: 8
                                    rightPadding: 8
                                    font.pointSize: KitMetrics.pointSize(12)
                                    color: KitPalette.workspaceText
                                    text: root.model ? root.model.inferenceSeed : ""
                                    onTextEdited: if (text !== "") root.model.inferenceSeed = text
                                    background: Rectangle {
                                        radius: 7
                                        color: KitPalette.workspaceControlFill
                                        border.width: 1
                                        border.color: KitPalette.workspaceControlLine
                                    }
                                }
                            }
                        }
                    }
                    Footnote {
                        text: "Two-sided signed-rank and mean sign-flip tests: exact through 20 nonzero pairs; otherwise 9,999 seeded Monte Carlo sign assignments with +1 correction. Mean-difference 95% percentile bootstrap: 9,999 paired resamples; unavailable for n < 2. Ties use averaged ranks. P values are unadjusted; review multiplicity."
                    }
                    Footnote {
                        text: "Compute freezes the entered values, source, linked IDs, assumptions and seed with the completed result. Unconfirmed assumptions produce an explicit unavailable result."
                    }
                }
            }
        }
    }

    // ---- figures ----
    // A figure as wide as its content wants, scrolled sideways when wider than the card.
    component RowChart: Flickable {
        id: rowChart
        property alias figure: rowItem.figure
        property alias itemName: rowItem.objectName
        width: parent ? parent.width : 0
        height: rowItem.implicitHeight
        contentWidth: rowItem.width
        contentHeight: height
        clip: true
        interactive: contentWidth > width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar { policy: rowChart.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
        ChartItem {
            id: rowItem
            width: Math.max(rowChart.width, implicitWidth)
            height: implicitHeight
            dark: KitPalette.isDark
            Accessible.role: Accessible.Graphic
            Accessible.name: figure.accessibleName
            Accessible.description: figure.accessibleValue
        }
    }
    // A figure's axis summary, handed up behind its card's info mark.
    component AxisNote: KitInfoText {
        property var block: ({})
        identifier: block && block.identifier ? block.identifier + "-Axes" : ""
        text: block && block.captionLines ? block.captionLines.join("\n") : ""
    }

    figures: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            visible: root.model && root.model.hasResult
            KitFigureCard {
                objectName: "StructuralGroupedBarPlotCard"
                width: parent.width
                title: "Grouped Bar Plot"
                RowChart {
                    itemName: root.model ? root.model.groupedBarBlock.identifier : ""
                    figure: root.model ? root.model.groupedBarsChart : undefined
                }
                AxisNote { block: root.model ? root.model.groupedBarBlock : ({}) }
                KitInfoText {
                    identifier: "RegionalFacetNote"
                    text: root.model ? root.model.groupedBarsNote : ""
                }
            }
            KitFigureCard {
                objectName: "StructuralWindowComparisonCard"
                width: parent.width
                title: "Window Difference / Ratio"
                id: comparisonCard
                // The metric segments when they fit beside the title, else the same choices as a menu.
                readonly property bool segmentsFit: metricSegments.implicitWidth + 260 <= width
                accessory: Item {
                    implicitWidth: comparisonCard.segmentsFit ? metricSegments.implicitWidth : metricMenu.implicitWidth
                    implicitHeight: comparisonCard.segmentsFit ? metricSegments.implicitHeight : metricMenu.implicitHeight
                    AnalysisChoices {
                        id: metricSegments
                        visible: comparisonCard.segmentsFit
                        prefix: "StructuralComparisonMetricPicker"
                        Accessible.name: "Metric"
                        options: root.model ? root.model.comparisonMetricOptions : []
                        value: root.model ? root.model.comparisonMetric : ""
                        onChosen: (v) => root.model.comparisonMetric = v
                    }
                    Picker {
                        id: metricMenu
                        visible: !comparisonCard.segmentsFit
                        objectName: "StructuralComparisonMetricPicker"
                        Accessible.name: "Metric"
                        implicitWidth: 140
                        model: root.model ? root.model.comparisonMetricOptions : []
                        value: root.model ? root.model.comparisonMetric : ""
                        onChosen: (v) => root.model.comparisonMetric = v
                    }
                }
                Column {
                    width: parent ? parent.width : 0
                    spacing: 10
                    AnalysisChart {
                        objectName: "WindowDifferenceBarPlot"
                        figure: root.model ? root.model.comparisonBarsChart : undefined
                    }
                    AnalysisChart {
                        objectName: "WindowDifferenceHeatmap"
                        figure: root.model ? root.model.comparisonHeatmapChart : undefined
                    }
                    RowChart {
                        itemName: "WindowDifferenceSlopePlot"
                        figure: root.model ? root.model.slopePlotChart : undefined
                    }
                }
                Repeater {
                    model: root.model ? root.model.windowComparisonBlocks : null
                    delegate: AxisNote { required property var figureBlock; block: figureBlock }
                }
            }
            KitFigureCard {
                objectName: "StructuralBandMatrixCard"
                width: parent.width
                title: "Channel Group x Band Matrix"
                RowChart {
                    itemName: root.model ? root.model.bandMatrixBlock.identifier : ""
                    figure: root.model ? root.model.bandMatrixChart : undefined
                }
                AxisNote { block: root.model ? root.model.bandMatrixBlock : ({}) }
            }
            KitFigureCard {
                objectName: "StructuralTimeCourseCard"
                width: parent.width
                title: "Band Power Time Course by Channel Group"
                Column {
                    width: parent ? parent.width : 0
                    spacing: 10
                    RowChart {
                        itemName: "StructuralBandPowerTimeCourseTrend"
                        figure: root.model ? root.model.timeCourseChart : undefined
                    }
                    RowChart {
                        itemName: "StructuralBandPowerTimeCourseHeatmap"
                        figure: root.model ? root.model.timeCourseHeatmapChart : undefined
                    }
                }
                Repeater {
                    model: root.model ? root.model.timeCourseBlocks : null
                    delegate: AxisNote { required property var figureBlock; block: figureBlock }
                }
            }
        }
    }

    // ---- tables ----
    tables: Component {
        Column {
            width: parent ? parent.width : 300
            spacing: 12
            Footnote {
                objectName: "StructuralTablesExportSection"
                text: "Channel-group tables, settings, warnings, data and processing history, saved run, and local exports."
            }
            AnalysisTableCard {
                visible: root.model && root.model.hasResult
                width: parent.width
                title: "Channel Group Summary"
                caption: "by window, group and band"
                table: root.model ? root.model.summaryTable : null
            }
            KitFigureCard {
                objectName: "StructuralExploratoryStatisticsCard"
                visible: root.model && root.model.hasResult && root.model.statsRows.count > 0
                width: parent.width
                title: "Exploratory Statistics"
                Column {
                    width: parent ? parent.width : 0
                    spacing: 8
                    Repeater {
                        model: root.model ? root.model.statsRows : null
                        delegate: Column {
                            required property int index
                            required property string key
                            required property string title
                            required property string contrast
                            required property string pValues
                            required property string method
                            required property string designDetails
                            required property string interval
                            required property string infoNote
                            objectName: "StructuralExploratoryStatistic-" + key
                            width: parent ? parent.width : 0
                            spacing: 4
                            Rectangle { visible: index > 0; width: parent.width; height: 1; color: KitPalette.line }
                            Repeater {
                                model: [title, contrast, pValues, method, designDetails, interval, infoNote].filter((t) => t !== "")
                                delegate: Footnote { required property string modelData; text: modelData }
                            }
                        }
                    }
                }
            }
            Footnote {
                objectName: "StructuralHandoffWindowNote"
                visible: root.model && root.model.hasResult && root.windowRows.length > 0
                text: "This starts with the first analysis window. Use Change Data Range in Handoff to select another compared window."
            }
        }
    }

    parameters: Component {
        AnalysisParametersCard {
            objectName: "StructuralParametersCard"
            page: root.model
            shows: root.model && root.model.parameterRows.count > 0
        }
    }

    // ---- footer ----
    footerSecondary: Component {
        Row {
            spacing: 8
            AnalysisHandoffButton {
                objectName: "ChannelGroupCreateResearchHandoffButton"
                page: root.model
                visible: root.model && root.model.hasResult && root.windowRows.length > 0
            }
            AnalysisSaveRunButton {
                objectName: "ChannelGroupSaveAnalysisRunButton"
                page: root.model
                isProminent: false
            }
            AnalysisWorkspaceExportMenu {
                isDisabled: !(root.model && root.model.canExport)
                items: root.model ? root.model.exportItems : []
                onChosen: (kind) => root.model.exportResult(kind)
            }
        }
    }
    footerPrimary: Component {
        IconButton {
            objectName: "ComputeStructuralBandPowerButton"
            text: "Compute Channel Group Band Power"
            systemImage: "play.fill"
            isProminent: true
            onClicked: root.model.recompute()
        }
    }
}
