pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The saved window editor in a sheet ("EditWindowSheet"): the name (warned about when the store
// would keep "Saved Window" instead), start and end typed as clock texts (clamped to the
// recording), the length, and the channel chips with All and None. "Save" is enabled while the
// working copy passes its checks; a failed save keeps the sheet open with the reason.
PhoneSheet {
    id: sheet
    property PhoneWindowEditorModel editor: null
    property var asking: null
    signal finished()

    objectName: "EditWindowSheet"
    fitsContent: false
    Component.onCompleted: open()
    onDismissed: sheet.finished()

    function finish() {
        sheet.close()
        sheet.finished()
    }

    Column {
        width: parent.width
        PhoneSheetHeader {
            width: parent.width
            title: "Edit Window"
            subtitle: sheet.editor ? sheet.editor.recordingName : ""
            cancelTitle: "Cancel"
            confirmTitle: "Save"
            hasConfirm: true
            handlesCancel: true
            confirmEnabled: sheet.editor !== null && sheet.editor.canSave
            onCancelled: sheet.finish()
            onConfirmed: if (sheet.editor.save()) sheet.finish()
        }
        Flickable {
            width: parent.width
            height: sheet.height - y - 12
            clip: true
            contentHeight: form.height + 24
            Column {
                id: form
                width: parent.width
                Item { width: 1; height: 18 }
                PhoneFieldLabel { x: 22; title: "Name" }
                PhoneTextField {
                    x: 16
                    width: parent.width - 32
                    label: "Name"
                    prompt: "Window name"
                    identifier: "EditWindowName"
                    text: sheet.editor ? sheet.editor.name : ""
                    onEdited: (text) => sheet.editor.name = text
                }
                PhoneWarningLine {
                    objectName: "EditWindowNameWarning"
                    visible: sheet.editor !== null && sheet.editor.nameWarning.length > 0
                    x: 22
                    width: parent.width - 44
                    text: sheet.editor ? sheet.editor.nameWarning : ""
                }
                Item { width: 1; height: 18 }
                PhoneFieldLabel { x: 22; title: "Time" }
                PhoneCard {
                    cornerGround: PhonePalette.sheetGround
                    PhoneRow {
                        width: parent.width
                        title: "Start"
                        titleStyle: "plain"
                        PhoneNumberBox {
                            identifier: "EditWindowStart"
                            text: sheet.editor ? sheet.editor.startText : ""
                            onClicked: sheet.asking = { id: "start" + Date.now(), which: "start", title: "Start",
                                                        message: sheet.editor.timeMessage, actionTitle: "Set",
                                                        initial: sheet.editor.startText }
                        }
                    }
                    PhoneSeparator { width: parent.width; leading: 18 }
                    PhoneRow {
                        width: parent.width
                        title: "End"
                        titleStyle: "plain"
                        PhoneNumberBox {
                            identifier: "EditWindowEnd"
                            text: sheet.editor ? sheet.editor.endText : ""
                            onClicked: sheet.asking = { id: "end" + Date.now(), which: "end", title: "End",
                                                        message: sheet.editor.timeMessage, actionTitle: "Set",
                                                        initial: sheet.editor.endText }
                        }
                    }
                    PhoneSeparator { width: parent.width; leading: 18 }
                    PhoneRow {
                        objectName: "EditWindowLength"
                        width: parent.width
                        title: "Length"
                        titleStyle: "plain"
                        value: sheet.editor ? sheet.editor.lengthText : ""
                    }
                }
                PhoneSectionHeader {
                    width: parent.width
                    title: "Channels"
                    count: sheet.editor ? sheet.editor.channelCountText : ""
                    Row {
                        spacing: 14
                        PhoneSectionLink { title: "All"; identifier: "EditWindowChannelsAll"; onClicked: sheet.editor.chooseAll() }
                        PhoneSectionLink { title: "None"; identifier: "EditWindowChannelsNone"; onClicked: sheet.editor.chooseNone() }
                    }
                }
                Flow {
                    objectName: "PrepareSignalChannelList"
                    x: 16
                    width: parent.width - 32
                    spacing: 6
                    Repeater {
                        model: sheet.editor ? sheet.editor.channels : []
                        delegate: PhoneChip {
                            required property var modelData
                            title: modelData.label
                            isOn: modelData.on
                            identifier: "EditWindowChannel-" + modelData.index
                            onClicked: sheet.editor.toggle(modelData.index)
                        }
                    }
                }
                Item { width: 1; height: 12 }
                PhoneWarningLine {
                    objectName: "EditWindowProblem"
                    visible: sheet.editor !== null && sheet.editor.problem.length > 0
                    x: 22
                    width: parent.width - 44
                    text: sheet.editor ? sheet.editor.problem : ""
                }
            }
        }
    }
    PhoneNameAlert {
        objectName: "EditWindowTime"
        request: sheet.asking
        onSaved: (request, text) => sheet.editor.setTime(request.which, text)
        onFinished: sheet.asking = null
    }
}
