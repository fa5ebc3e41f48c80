pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nevoscan.Compact

// The compact naming sheet of a new import: the file, the recording's name (filled from the file
// name once), the identifying-name warning, an optional research note and subject (or a new one),
// the de-identified copy's facts; Save Only / Save & Open, or Save & Next while files wait, and
// Skip or Cancel. It cannot be swiped away: it closes when the import state clears its draft.
PhoneSheet {
    id: sheet
    property PhoneNameRecordingModel naming: null

    objectName: "PhoneNameRecordingSheet"
    fitsContent: false
    dismissable: false
    visible: naming !== null && naming.hasDraft
    onOpened: naming.appeared()

    Item {
        objectName: "NameRecordingPanel"
        width: sheet.availableWidth
        height: sheet.availableHeight
        Accessible.role: Accessible.Pane

        PhoneSheetHeader {
            id: header
            width: parent.width
            title: "Name This Recording"
            subtitle: sheet.naming ? sheet.naming.subtitle : ""
            compact: false
            cancelTitle: "Cancel"
            handlesCancel: true
            onCancelled: sheet.naming.cancelAll()
            leadingMenu: sheet.naming && sheet.naming.hasQueue ? { title: "Skip", identifier: "ImportBatchSkipMenu" } : undefined
            PhoneMenuChoice { text: "Skip This File"; onTriggered: sheet.naming.skipFile() }
            PhoneMenuChoice { text: "Cancel All Imports"; onTriggered: sheet.naming.cancelAll() }
        }

        Flickable {
            id: body
            y: header.height
            width: parent.width
            height: parent.height - header.height - bar.height
            contentWidth: width
            contentHeight: column.height + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            onMovementStarted: forceActiveFocus()

            Column {
                id: column
                width: body.width
                PhoneFileLine {
                    visible: sheet.naming !== null && sheet.naming.fileName.length > 0
                    width: parent.width
                    name: sheet.naming ? sheet.naming.fileName : ""
                }
                PhoneFieldLabel { title: "Name" }
                PhoneTextField {
                    id: nameField
                    width: parent.width
                    label: "Name"
                    text: sheet.naming ? sheet.naming.name : ""
                    prompt: "Recording name"
                    identifier: "NameRecordingName"
                    focusOnAppear: true
                    onEdited: (text) => sheet.naming.name = text
                }
                Item {
                    visible: sheet.naming !== null && sheet.naming.showsNameWarning
                    width: parent.width
                    height: visible ? warning.implicitHeight + 8 : 0
                    PhoneWarningLine {
                        id: warning
                        objectName: "NameRecordingWarning"
                        x: 22
                        y: 8
                        width: parent.width - 44
                        text: sheet.naming ? sheet.naming.nameWarning : ""
                    }
                }
                PhoneFieldLabel { title: "Research note"; note: "Optional" }
                PhoneTextField {
                    width: parent.width
                    label: "Research note"
                    text: sheet.naming ? sheet.naming.note : ""
                    prompt: "Research note"
                    identifier: "NameRecordingNote"
                    multiline: true
                    onEdited: (text) => sheet.naming.note = text
                }
                PhoneFieldLabel { title: "Subject"; note: "Optional" }
                PhoneMenuField {
                    width: parent.width
                    label: "Subject"
                    value: sheet.naming ? sheet.naming.subjectName : ""
                    placeholder: "None"
                    identifier: "NameRecordingPatientMenu"
                    PhoneMenuGroup {
                        PhoneMenuChoice {
                            text: "None"
                            isChosen: sheet.naming !== null && !sheet.naming.hasSubject
                            onTriggered: sheet.naming.chooseSubject("")
                        }
                        Repeater {
                            model: sheet.naming ? sheet.naming.subjects : null
                            delegate: PhoneMenuChoice {
                                required property string id
                                required property string name
                                required property bool isChosen
                                text: name
                                isChosen: isChosen
                                onTriggered: sheet.naming.chooseSubject(id)
                            }
                        }
                    }
                    PhoneMenuGroup {
                        PhoneMenuChoice {
                            objectName: "NameRecordingNewSubject"
                            text: "New Subject"
                            symbol: "plus"
                            onTriggered: sheet.naming.newSubject()
                        }
                    }
                }
                PhoneFieldLabel { title: "File" }
                PhoneCard {
                    width: parent.width
                    Repeater {
                        model: sheet.naming ? sheet.naming.facts : null
                        delegate: Column {
                            id: fact
                            required property int index
                            required property string label
                            required property string value
                            width: parent ? parent.width : 0
                            PhoneSeparator { visible: fact.index > 0; width: parent.width; leading: 18 }
                            PhoneFactRow { width: parent.width; label: fact.label; value: fact.value }
                        }
                    }
                }
                Item {
                    visible: sheet.naming !== null && sheet.naming.skippedRecordsNote.length > 0
                    width: parent.width
                    height: visible ? skipped.implicitHeight + 10 : 0
                    PhoneWarningLine {
                        id: skipped
                        x: 22
                        y: 10
                        width: parent.width - 44
                        text: sheet.naming ? sheet.naming.skippedRecordsNote : ""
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
            PhoneButton {
                Layout.fillWidth: true
                visible: sheet.naming !== null && sheet.naming.hasQueue
                text: "Save & Next"
                kind: "primary"
                inSheet: true
                identifier: "ImportBatchSaveNext"
                enabled: sheet.naming !== null && sheet.naming.canSave
                onClicked: sheet.naming.save(false)
            }
            PhoneButton {
                Layout.fillWidth: true
                visible: sheet.naming !== null && !sheet.naming.hasQueue
                text: "Save Only"
                kind: "secondary"
                inSheet: true
                identifier: "NameRecordingSaveOnly"
                enabled: sheet.naming !== null && sheet.naming.canSave
                onClicked: sheet.naming.save(false)
            }
            PhoneButton {
                Layout.fillWidth: true
                visible: sheet.naming !== null && !sheet.naming.hasQueue
                text: "Save & Open"
                kind: "primary"
                inSheet: true
                identifier: "NameRecordingSaveOpen"
                enabled: sheet.naming !== null && sheet.naming.canSave
                onClicked: sheet.naming.save(true)
            }
        }
    }
}
