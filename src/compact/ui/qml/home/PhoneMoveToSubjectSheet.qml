pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact Move to Subject sheet: Cancel and Move in its header, the recordings it moves, one
// choice row per subject and "No Subject" (with whole-library counts and the tick of the current
// pick), and "New Subject…", whose prompt creates and chooses a subject without moving anything.
// `done` closes it, after moving and on Cancel.
PhoneSheet {
    id: sheetView
    property PhoneMoveToSubjectModel sheet: null
    signal done()

    objectName: "PhoneMoveToSubjectSheet"
    fitsContent: true
    visible: sheet !== null
    onDismissed: sheetView.done()
    onClosed: sheetView.done()

    Column {
        width: parent ? parent.width : 390
        PhoneSheetHeader {
            width: parent.width
            title: "Move to Subject"
            compact: true
            cancelTitle: "Cancel"
            confirmTitle: "Move"
            hasConfirm: true
            handlesCancel: true
            confirmEnabled: sheetView.sheet ? sheetView.sheet.canMove : false
            onCancelled: sheetView.done()
            onConfirmed: {
                sheetView.sheet.move()
                sheetView.done()
            }
        }
        Text {
            x: 16
            width: parent.width - 32
            height: 17
            y: -6
            text: sheetView.sheet ? sheetView.sheet.summary : ""
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
            color: PhonePalette.tertiaryText
            font: PhoneMetrics.fontOf(13)
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 12 }
        PhoneCard {
            width: parent.width
            Repeater {
                model: sheetView.sheet ? sheetView.sheet.rows : null
                delegate: Item {
                    id: choice
                    required property int index
                    required property string pick
                    required property string name
                    required property int count
                    required property bool isSelected
                    required property string identifier
                    width: parent ? parent.width : 0
                    height: 46
                    PhoneSeparator { visible: choice.index > 0; width: parent.width; leading: 18 }
                    PhoneRowButton {
                        anchors.fill: parent
                        identifier: choice.identifier
                        accessibleName: choice.name
                        Accessible.selected: choice.isSelected
                        onClicked: sheetView.sheet.choose(choice.pick)
                        Item {
                            anchors.fill: parent
                            Text {
                                x: 18
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 18 - 16 - countText.width - 12 - 18 - 12
                                text: choice.name
                                elide: Text.ElideRight
                                color: PhonePalette.primaryText
                                font: PhoneMetrics.fontOf(16)
                                textFormat: Text.PlainText
                            }
                            Text {
                                id: countText
                                anchors.right: mark.left
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                text: String(choice.count)
                                color: PhonePalette.secondaryText
                                font: PhoneMetrics.fontOf(15)
                            }
                            PhoneIcon {
                                id: mark
                                anchors.right: parent.right
                                anchors.rightMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                name: "checkmark"
                                size: 18
                                weight: "semibold"
                                color: CompactEnvironment.accentColor
                                opacity: choice.isSelected ? 1 : 0
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 12 }
        PhoneCard {
            width: parent.width
            PhoneRowButton {
                width: parent ? parent.width : 0
                height: 46
                identifier: "MoveNewSubject"
                accessibleName: "New Subject\u2026"
                onClicked: sheetView.sheet.requestNewSubject()
                Row {
                    x: 18
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    PhoneIcon { name: "person.badge.plus"; size: 18; weight: "medium"; color: CompactEnvironment.accentColor }
                    Text {
                        text: "New Subject\u2026"
                        color: CompactEnvironment.accentColor
                        font: PhoneMetrics.fontOf(16)
                    }
                }
            }
        }
        Item { width: 1; height: 24 }
    }

    PhoneNameAlert {
        request: sheetView.sheet && sheetView.sheet.hasPrompt
                 ? { id: sheetView.sheet.promptId, title: "New Subject", message: "", actionTitle: "Create", initial: "" }
                 : null
        onSaved: (request, text) => sheetView.sheet.createSubject(text)
        onFinished: if (sheetView.sheet && sheetView.sheet.hasPrompt) sheetView.sheet.closePrompt()
    }
}
