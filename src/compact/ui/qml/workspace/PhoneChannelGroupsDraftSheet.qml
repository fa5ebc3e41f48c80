pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The editor of new channel groups drawn from one recording: each group's name and its channel
// chips (a tap adds or takes a channel). "Done" hands the groups on for naming; "Cancel" keeps
// nothing.
PhoneSheet {
    id: editor
    property PhonePresetsPageModel model: null
    readonly property var draft: model ? model.draft : ({})
    signal done()

    objectName: "WorkspaceChannelGroupsEditor"
    fitsContent: false

    Column {
        width: parent.width
        PhoneSheetHeader {
            width: parent.width
            title: "Channel Groups"
            subtitle: editor.draft.recordingName || ""
            cancelTitle: "Cancel"
            confirmTitle: "Done"
            hasConfirm: true
            handlesCancel: true
            onCancelled: {
                editor.close()
                editor.model.discardDraft()
            }
            onConfirmed: {
                editor.close()
                editor.done()
            }
        }
        Flickable {
            width: parent.width
            height: editor.height - y - 12
            clip: true
            contentHeight: groups.height + 24
            Column {
                id: groups
                width: parent.width
                Repeater {
                    model: editor.draft.groups || []
                    delegate: Column {
                        id: group
                        required property var modelData
                        required property int index
                        width: groups.width
                        PhoneFieldLabel { x: 22; title: "Group " + (group.index + 1) }
                        PhoneTextField {
                            x: 16
                            width: parent.width - 32
                            label: "Group name"
                            text: group.modelData.name
                            prompt: "Group name"
                            identifier: "ChannelGroupName-" + group.index
                            onEdited: (text) => editor.model.renameDraftGroup(group.index, text)
                        }
                        Flow {
                            x: 16
                            width: parent.width - 32
                            topPadding: 8
                            spacing: 6
                            Repeater {
                                model: group.modelData.channels
                                delegate: PhoneChip {
                                    required property var modelData
                                    title: modelData.label
                                    isOn: modelData.on
                                    identifier: "ChannelGroupChip-" + group.index + "-" + modelData.index
                                    onClicked: editor.model.toggleDraftChannel(group.index, modelData.index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
