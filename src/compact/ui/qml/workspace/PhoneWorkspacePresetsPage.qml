pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The Workspace tab's presets, one kind at a time (analysis parameters, preprocessing, channel
// groups), each deleted after a confirmation; new channel groups are drawn from a chosen
// recording, edited, named and saved.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    readonly property PhonePresetsPageModel model: compact ? compact.makePresetsPage(page) : null
    property string openRow: ""
    property string deleting: ""
    property var naming: null
    property bool choosesRecording: false

    objectName: "PhoneWorkspacePresetsPage"
    hidesTabBar: true

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Presets"
        PhoneRoundButton {
            visible: page.model !== null && page.model.kind === 2
            icon: "plus"
            label: "New Channel Groups"
            style: "accent"
            identifier: "WorkspaceNewGroups"
            onClicked: page.choosesRecording = true
        }
    }
    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.height + 24
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: content
            width: parent.width
            Item {
                width: parent.width
                height: kinds.height + 4
                PhoneWordSwitch {
                    id: kinds
                    objectName: "WorkspacePresetKinds"
                    x: 22
                    y: 4
                    width: parent.width - 44
                    style: "page"
                    words: ["Analysis", "Preprocessing", "Groups"]
                    selection: page.model ? page.model.kind : 0
                    onSelected: (index) => page.model.kind = index
                }
            }
            Item { width: 1; height: 12 }
            PhoneRecordCard {
                rows: page.model ? page.model.rows : null
                identifierPrefix: "WorkspacePreset-"
                openID: page.openRow
                onOpenChanging: (id) => page.openRow = id
                onDeleteRequested: (id) => page.deleting = id
            }
            Item {
                visible: page.model !== null && page.model.kind === 2
                width: parent.width
                height: info.height + 12
                PhoneInfoLine {
                    id: info
                    x: 22
                    y: 12
                    width: parent.width - 44
                    icon: "info.circle"
                    tint: PhonePalette.mutedText
                    text: "Used by Channel Group Band Power Comparison."
                }
            }
        }
    }
    // The Analysis tab's recording picker: the chosen recording's groups open in the editor.
    PhoneBoundLoader {
        active: page.choosesRecording && page.compact !== null
        sourceComponent: PhoneAnalysisRecordingPicker {
            id: picking
            picker: page.compact.makeRecordingPicker(this)
            onDismissed: page.choosesRecording = false
            Connections {
                target: picking.picker
                function onChosen(recordingId) {
                    page.choosesRecording = false
                    page.model.startNewGroups(recordingId)
                }
            }
        }
    }
    // The module pages' groups editor over the new groups: Done asks for the name, its own
    // "Save as Preset…" saves at once, Cancel and a drag down keep nothing.
    PhoneChannelGroupsEditor {
        editor: page.model ? page.model.groupsEditor : null
        onCancelled: if (page.model) page.model.cancelGroupsEditing()
    }
    Connections {
        target: page.model
        function onNamingRequested(initial) {
            page.naming = { id: String(Date.now()), title: "Save as Preset", message: "",
                            actionTitle: "Save", initial: initial }
        }
    }
    PhoneNameAlert {
        objectName: "WorkspaceGroupsName"
        request: page.naming
        onSaved: (request, text) => page.model.saveDraft(text)
        onFinished: {
            page.naming = null
            // A prompt dismissed without saving discards the groups.
            page.model.discardDraft()
        }
    }
    PhoneConfirmDelete {
        objectName: "WorkspaceDeletePreset"
        item: page.deleting.length > 0 ? page.deleting : null
        titleOf: function(item) { return page.model.deletionTitle(item) }
        messageOf: function(item) { return page.model.deletionMessage() }
        actionTitleOf: function(item) { return "Delete Preset" }
        onPerform: (item) => page.model.deletePreset(item)
        onFinished: page.deleting = ""
    }
}
