import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.WorkspacePages 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis
import "qrc:/workspacepages/ui/qml/research" as Research
import "qrc:/exportpanels/ui/qml" as ExportPanels

// The page of one Workspace destination: the analysis history and the preprocessing runs (the
// research pages), or a list page of presets, windows, decisions, projects or handoffs with the
// chosen row's detail beside the table. Its back control returns to the overview.
Item {
    id: destinationPage
    property var workspace
    property string destination
    property string recordingId: ""
    property string highlightedRecordId: ""
    // The handoff recording picker, pushed by Create Research Handoff.
    property bool showsHandoffPicker: false
    signal back()
    Analysis.AnalysisSectionStyle { id: looks }

    WorkspaceAssetPageModel {
        id: assets
        workspace: destinationPage.workspace
        destination: destinationPage.destination
        recordingId: destinationPage.recordingId
        highlightedRecordId: destinationPage.highlightedRecordId
    }

    function facts(list) {
        return (list || []).map(f => ({label: f.label, value: f.value, isStacked: f.stacked === true}));
    }

    Loader {
        anchors.fill: parent
        sourceComponent: destinationPage.destination === "analysisHistory" ? historyPage
                       : destinationPage.destination === "preprocessingRuns" ? runsPage
                       : listPage
    }

    Component {
        id: historyPage
        Item {
            id: historyHost
            property bool opened: false
            AnalysisSectionModel {
                id: section
                workspace: destinationPage.workspace
                Component.onCompleted: { showHistory(); historyHost.opened = true }
                onPlaceChanged: if (historyHost.opened && page === "") destinationPage.back()
            }
            Analysis.AnalysisHistoryPage { anchors.fill: parent; model: section; backTitle: "Workspace" }
        }
    }
    Component {
        id: runsPage
        Research.PreprocessingRunsPage {
            workspace: destinationPage.workspace
            onBack: destinationPage.back()
        }
    }

    Component {
        id: listPage
        KitListPage {
            title: assets.title
            intro: assets.intro !== "" ? assets.intro : undefined
            backTitle: "Workspace"
            showsActions: destinationPage.destination === "researchHandoffs" && assets.canCreateHandoff && assets.rows.count > 0
            onBack: destinationPage.back()
            actions: [
                KitButton {
                    objectName: "HandoffsCreateButton"
                    text: "Create Research Handoff"
                    isProminent: true
                    onClicked: destinationPage.showsHandoffPicker = true
                }
            ]
            Loader {
                anchors.fill: parent
                sourceComponent: destinationPage.destination === "analysisParameterPresets" ? parameterPresets
                               : destinationPage.destination === "preprocessingPresets" ? preprocessingPresets
                               : splitBody
            }
        }
    }

    // ---- presets without a detail ----

    Component {
        id: parameterPresets
        Flickable {
            id: flick
            contentWidth: width
            contentHeight: stack.implicitHeight + 14
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: stack
                x: 16
                width: Math.min(flick.width - 32, 900)
                spacing: 14
                KitListTable {
                    Layout.fillWidth: true
                    rows: assets.rows
                    trailingWidth: 132
                    rowIdentifier: function(row) { return row.identifier; }
                    columns: [
                        {id: "name", title: "Preset", minimumWidth: 150, dropOrder: 0},
                        {id: "overlap", title: "Overlap", width: 84, minimumWidth: 120, dropOrder: 2},
                        {id: "algorithm", title: "Algorithm", width: 112, minimumWidth: 120, dropOrder: 3},
                        {id: "window", title: "Window", minimumWidth: 110, dropOrder: 1}
                    ]
                    cell: Component {
                        KitListCellText {
                            property var row
                            property string columnId
                            property bool columnsHidden
                            text: !row ? "" : columnId === "name" && columnsHidden ? row.name + "\n" + row.summary : String(row[columnId])
                            isSecondary: false
                        }
                    }
                    trailing: Component {
                        Row {
                            property var row
                            spacing: 5
                            KitRowButton { title: "Rename"; identifier: row ? row.renameIdentifier : ""; onClicked: assets.renamePreset(row.id) }
                            KitRowDeleteButton { title: "Delete"; identifier: row ? row.deleteIdentifier : "" }
                        }
                    }
                    deletion: ({actionTitle: "Delete Preset",
                                confirmationTitle: function(row) { return assets.deletionTitle(row.id); },
                                message: "The preset is removed from this device. Runs saved with it keep their own settings.",
                                delete: function(row) { assets.deleteRow(row.id); }})
                }
                KitCreateCard {
                    Layout.fillWidth: true
                    title: "Create Preset"
                    fieldLabel: "Preset name"
                    text: assets.newName
                    onTextChanged: assets.newName = text
                    buttonTitle: "Save Preset"
                    buttonImage: "plus"
                    buttonIdentifier: "SaveParameterPresetButton"
                    onCreate: assets.savePreset()
                }
                KitButton {
                    objectName: "ResetParameterPresetsButton"
                    text: "\u21BA  Reset to Default"
                    onClicked: assets.resetPresets()
                }
            }
        }
    }

    Component {
        id: preprocessingPresets
        Flickable {
            id: flick
            contentWidth: width
            contentHeight: stack.implicitHeight + 14
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: stack
                x: 16
                width: Math.min(flick.width - 32, 900)
                spacing: 14
                KitListTable {
                    Layout.fillWidth: true
                    rows: assets.rows
                    trailingWidth: 104
                    rowIdentifier: function(row) { return row.identifier; }
                    columns: [
                        {id: "name", title: "Preset", minimumWidth: 200, dropOrder: 0},
                        {id: "steps", title: "Steps", minimumWidth: 190, dropOrder: 2},
                        {id: "infraslowSafe", title: "Infraslow-safe", width: 116, minimumWidth: 120, dropOrder: 1}
                    ]
                    cell: Component {
                        KitListCellText {
                            property var row
                            property string columnId
                            property bool columnsHidden
                            text: !row ? "" : columnId === "name"
                                  ? row.name + "\n" + row.summary + (columnsHidden ? "\nSteps: " + row.steps + "\nInfraslow-safe: " + row.infraslowSafe : "")
                                  : String(row[columnId])
                            isSecondary: columnId === "steps"
                        }
                    }
                    trailing: Component {
                        KitRowDeleteButton { property var row; title: "Delete Preset"; identifier: row ? row.deleteIdentifier : "" }
                    }
                    deletion: ({actionTitle: "Delete Preset",
                                confirmationTitle: function(row) { return assets.deletionTitle(row.id); },
                                message: "The preset is removed from this device. Runs saved with it keep their own steps.",
                                delete: function(row) { assets.deleteRow(row.id); }})
                }
            }
        }
    }

    // ---- a table beside the chosen row's detail ----

    Component {
        id: splitBody
        Item {
            id: body
            readonly property string d: destinationPage.destination
            readonly property bool windowsPage: d === "savedWindows" || d === "excludedWindows"
            readonly property var empty: d === "channelGroupPresets" ? {title: "No channel group presets", symbol: "rectangle.3.group", detail: undefined}
                                       : d === "badChannelDecisions" ? {title: "No bad channel decisions", symbol: "waveform.path.badge.minus", detail: "Bad channels you mark in Preprocess Signal appear here once the run is saved."}
                                       : d === "researchHandoffs" ? {title: "No Research Handoffs", symbol: "shippingbox", detail: undefined}
                                       : windowsPage ? {title: "No imported recordings", symbol: "doc.badge.plus", detail: undefined}
                                       : {title: "No projects", symbol: "folder", detail: undefined}
            readonly property var columns: d === "channelGroupPresets" ? [
                    {id: "name", title: "Preset", minimumWidth: 150, dropOrder: 0},
                    {id: "groups", title: "Groups", width: 86, minimumWidth: 120, dropOrder: 1, alignment: Qt.AlignRight},
                    {id: "updated", title: "Updated", width: 118, minimumWidth: 120, dropOrder: 2, alignment: Qt.AlignRight}]
                : d === "badChannelDecisions" ? [
                    {id: "name", title: "Run", minimumWidth: 150, dropOrder: 0},
                    {id: "recording", title: "Recording", width: 104, minimumWidth: 120, dropOrder: 3},
                    {id: "channels", title: "Manual bad channels", minimumWidth: 160, dropOrder: 2},
                    {id: "warnings", title: "Warnings", width: 86, minimumWidth: 120, dropOrder: 1, alignment: Qt.AlignRight}]
                : d === "researchHandoffs" ? [
                    {id: "title", title: "Handoff", minimumWidth: 180, dropOrder: 0},
                    {id: "recording", title: "Recording", width: 104, minimumWidth: 120, dropOrder: 3},
                    {id: "created", title: "Created", width: 118, minimumWidth: 120, dropOrder: 2},
                    {id: "kind", title: "Type", width: 160, minimumWidth: 120, dropOrder: 4},
                    {id: "chip", title: "Asset", width: 104, minimumWidth: 120, dropOrder: 1}]
                : d === "projectWorkspace" ? [
                    {id: "name", title: "Project", minimumWidth: 150, dropOrder: 0},
                    {id: "recordings", title: "Recordings", width: 86, minimumWidth: 120, dropOrder: 3, alignment: Qt.AlignRight},
                    {id: "runs", title: "Runs", width: 86, minimumWidth: 120, dropOrder: 2, alignment: Qt.AlignRight},
                    {id: "exports", title: "Exports", width: 86, minimumWidth: 120, dropOrder: 1, alignment: Qt.AlignRight}]
                : [
                    {id: "label", title: "Recording", minimumWidth: 150, dropOrder: 0},
                    {id: "count", title: d === "savedWindows" ? "Saved windows" : "Excluded windows",
                     width: d === "savedWindows" ? 112 : 128, minimumWidth: 120, dropOrder: 0, alignment: Qt.AlignRight}]
            readonly property var deletion: d === "channelGroupPresets" ? {actionTitle: "Delete Preset",
                    confirmationTitle: function(row) { return assets.deletionTitle(row.id); },
                    message: "The channel groups preset is removed from this device. Figures already made with it do not change.",
                    delete: function(row) { assets.deleteRow(row.id); }}
                : d === "badChannelDecisions" ? {actionTitle: "Delete Run",
                    confirmationTitle: function(row) { return assets.deletionTitle(row.id); },
                    message: "The saved preprocessing run is removed from this device. The recording itself does not change.",
                    delete: function(row) { assets.deleteRow(row.id); }}
                : d === "researchHandoffs" ? {actionTitle: "Delete Handoff",
                    confirmationTitle: function(row) { return assets.deletionTitle(row.id); },
                    message: "The handoff and its files are removed from this device. Copies you shared or saved elsewhere are not touched.",
                    delete: function(row) { assets.deleteRow(row.id); }}
                : d === "projectWorkspace" ? {actionTitle: "Delete Project",
                    confirmationTitle: function(row) { return assets.deletionTitle(row.id); },
                    message: "Only the project is removed. Its recordings, runs and exports stay on this device.",
                    delete: function(row) { assets.deleteRow(row.id); }}
                : null

            KitListEmptyState {
                anchors.fill: parent
                visible: assets.rows.count === 0 && body.d !== "projectWorkspace"
                title: body.empty.title
                systemImage: body.empty.symbol
                detail: body.empty.detail
                KitButton {
                    objectName: "EmptyHandoffsCreateButton"
                    visible: body.d === "researchHandoffs" && assets.canCreateHandoff
                    text: "Create Research Handoff"
                    isProminent: true
                    onClicked: destinationPage.showsHandoffPicker = true
                }
            }
            Flickable {
                id: emptyProjects
                anchors.fill: parent
                visible: assets.rows.count === 0 && body.d === "projectWorkspace"
                contentHeight: emptyStack.implicitHeight + 14
                clip: true
                ColumnLayout {
                    id: emptyStack
                    x: 16
                    width: Math.min(emptyProjects.width - 32, 640)
                    spacing: 14
                    KitListNote { Layout.fillWidth: true; text: "No projects"; systemImage: "folder" }
                    ProjectCreateForm { Layout.fillWidth: true; model: assets }
                }
            }
            KitListSplit {
                id: split
                anchors.fill: parent
                visible: assets.rows.count > 0
                detailWidth: assets.detailWidth(body.width)
                minimumSideBySideWidth: body.windowsPage ? 700 : 640
                table: Component {
                    ColumnLayout {
                        spacing: 14
                        KitListTable {
                            Layout.fillWidth: true
                            rows: assets.rows
                            selectable: true
                            selectedID: assets.selectedId
                            columns: body.columns
                            deletion: body.deletion
                            rowIdentifier: function(row) { return row.identifier; }
                            onChosen: (id) => { assets.selectRow(id); split.choose(); }
                            cell: Component {
                                Item {
                                    id: cellItem
                                    property var row
                                    property string columnId
                                    property bool columnsHidden
                                    readonly property string text: cellText.text
                                    implicitHeight: chipCell.visible ? chipCell.implicitHeight : cellText.implicitHeight
                                    KitListCellText {
                                        id: cellText
                                        visible: !chipCell.visible
                                        width: parent.width
                                        text: {
                                            if (!cellItem.row) return "";
                                            const r = cellItem.row;
                                            if (cellItem.columnId === "name" || cellItem.columnId === "title") {
                                                const detail = body.d === "badChannelDecisions" ? r.countText
                                                             : body.d === "projectWorkspace" ? r.summary
                                                             : body.d === "channelGroupPresets" ? r.groupCount
                                                             : body.d === "researchHandoffs" ? r.createdLine : "";
                                                return cellItem.columnsHidden && detail !== "" ? r[cellItem.columnId] + "\n" + detail : r[cellItem.columnId];
                                            }
                                            return String(r[cellItem.columnId]);
                                        }
                                        horizontalAlignment: ["groups", "updated", "warnings", "recordings", "runs", "exports", "count"].indexOf(cellItem.columnId) >= 0
                                                             ? Text.AlignRight : Text.AlignLeft
                                        isSecondary: cellItem.columnId === "updated" || cellItem.columnId === "created" || cellItem.columnId === "kind"
                                                     || (cellItem.columnId === "warnings" && cellItem.row && cellItem.row.warnings === "0")
                                    }
                                    KitChip {
                                        id: chipCell
                                        visible: cellItem.columnId === "chip"
                                        text: cellItem.row && cellItem.row.chip !== undefined ? cellItem.row.chip : ""
                                        tone: cellItem.row && cellItem.row.chipTone !== undefined ? cellItem.row.chipTone : "neutral"
                                    }
                                }
                            }
                        }
                        ProjectCreateForm {
                            Layout.fillWidth: true
                            visible: body.d === "projectWorkspace"
                            model: assets
                        }
                    }
                }
                detail: Component {
                    ColumnLayout {
                        spacing: 10
                        KitDetailHeading {
                            Layout.fillWidth: true
                            title: assets.detail.title || ""
                            caption: assets.detail.caption !== undefined ? assets.detail.caption : undefined
                        }
                        KitFactsCard {
                            Layout.fillWidth: true
                            visible: (assets.detail.facts || []).length > 0
                            facts: destinationPage.facts(assets.detail.facts)
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: (assets.detail.availabilityReason || "") !== ""
                            leftPadding: 2; rightPadding: 2
                            text: assets.detail.availabilityReason || ""
                            wrapMode: Text.Wrap
                            font.pointSize: looks.pt(11.5)
                            color: looks.dark ? "#FFBD6B" : "#A8600D"
                            textFormat: Text.PlainText
                        }
                        KitPanelSection {
                            Layout.fillWidth: true
                            visible: body.d === "channelGroupPresets" && (assets.detail.groups || []).length > 0
                            title: "Groups"
                            Repeater {
                                model: assets.detail.groups || []
                                KitPanelFactRow { required property var modelData; width: parent ? parent.width : 0; label: modelData.name; value: modelData.value; isLast: modelData.isLast }
                            }
                        }
                        VerifiedExportShareButton {
                            visible: body.d === "researchHandoffs"
                            workspace: destinationPage.workspace
                            recordId: body.d === "researchHandoffs" ? (assets.detail.id || "") : ""
                        }
                        ProjectDetail {
                            Layout.fillWidth: true
                            visible: body.d === "projectWorkspace"
                            model: assets
                        }
                        WindowEditorPane {
                            Layout.fillWidth: true
                            visible: body.windowsPage
                            active: body.windowsPage
                            workspace: destinationPage.workspace
                            kind: body.d === "savedWindows" ? "saved" : "excluded"
                            recordingId: assets.detail.id || ""
                        }
                        KitButton {
                            objectName: body.d === "projectWorkspace" ? "ProjectDeleteButton" : "RegionPresetDeleteButton"
                            visible: body.d === "channelGroupPresets" || body.d === "projectWorkspace"
                            Layout.fillWidth: true
                            text: body.d === "projectWorkspace" ? "Delete Project" : "Delete Preset"
                            onClicked: assets.deleteRow(assets.detail.id)
                        }
                    }
                }
            }
        }
    }

    // The handoff recording picker over the list; its column back returns to the handoffs, and a
    // recording chosen there opens its Research Handoff page tab.
    Item {
        id: handoffPickerHost
        anchors.fill: parent
        visible: destinationPage.showsHandoffPicker
        readonly property var workspaceColumnBack: ({title: "Research Handoffs", action: function() { destinationPage.showsHandoffPicker = false }})
        Rectangle { anchors.fill: parent; color: looks.listGround }
        // Nothing reaches the list under the picker.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
        Loader {
            anchors.fill: parent
            active: destinationPage.showsHandoffPicker
            sourceComponent: ExportPanels.AnalysisRecordingPickerPage {
                workspace: destinationPage.workspace
                picker: "handoff"
            }
        }
    }
}
