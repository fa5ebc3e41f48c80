pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.Viewer

// The compact annotation editor: a 330-point floating card over the traces that edits the
// viewer's annotation request in place (text, recent texts, kind, start on the 0.1-second grid,
// duration and length) and hands Save, Cancel, Delete and Revert back to the editor model. It
// never closes itself.
Item {
    id: card
    property AnnotationEditorModel editor
    property bool backToList: false
    property string sourceNote: "Added annotations are kept with this recording in the app; the EDF file itself is never changed."
    readonly property PhoneViewerColours tones: PhoneViewerColours {}
    readonly property var kinds: [["note", "Note"], ["event", "Event"], ["artifact", "Artifact"], ["stimulus", "Stimulus"], ["other", "Other"]]
    // A new annotation has no footer (nothing to revert or delete yet).
    readonly property bool isNew: !editor || !editor.showsCompactFooter
    signal closed()

    objectName: "AnnotationEditorPanel"
    width: 330
    PhoneViewerFloatGround { anchors.fill: parent; radius: 20; ground: card.tones.panelGround }

    component StepButton: PhoneViewerRoundButton {
        diameter: 30
        iconSize: 13
        ground: card.tones.fieldGround
        ink: card.tones.labelGrey
    }

    Item {
        width: parent.width
        height: 50
        PhoneFirmButton {
            objectName: "AnnotationCancel"
            accessibleName: card.backToList ? "Annotations" : "Cancel"
            width: 60
            height: 50
            onActivated: {
                if (card.editor) card.editor.close()
                card.closed()
            }
            Text {
                visible: !card.backToList
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                font: PhoneMetrics.fontOf(15)
                color: card.CompactEnvironment.accentColor
            }
            PhoneIcon {
                visible: card.backToList
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.left"
                size: 17
                weight: "semibold"
                color: card.CompactEnvironment.accentColor
            }
        }
        Column {
            anchors.centerIn: parent
            spacing: 1
            Text {
                objectName: "AnnotationEditorTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.isNew ? "Add Annotation" : "Edit Annotation"
                font: PhoneMetrics.fontOf(15.5, "bold")
                color: card.tones.ink
                Accessible.role: Accessible.Heading
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "At " + (card.editor ? card.editor.onsetText : "")
                font: PhoneMetrics.fontOf(11.5)
                color: card.tones.mutedGrey
            }
        }
        PhoneFirmButton {
            objectName: "AnnotationSave"
            accessibleName: "Save"
            isEnabled: !!card.editor && card.editor.canSave
            anchors.right: parent.right
            width: 60
            height: 50
            onActivated: card.editor.save()
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "Save"
                font: PhoneMetrics.fontOf(15, "semibold")
                color: card.editor && card.editor.canSave ? card.CompactEnvironment.accentColor : card.tones.disabledText
            }
        }
        PhoneSeparator { anchors.bottom: parent.bottom; width: parent.width; leading: 18; color: card.tones.separator }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 50
        clip: true
        contentHeight: form.implicitHeight + 10
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        Column {
            id: form
            width: card.width
            PhoneViewerGroupLabel {
                title: "Text"
                PhoneInfoMark {
                    identifier: "AnnotationSourceInfo"
                    title: "Where annotations are kept"
                    note: card.sourceNote
                }
            }
            Rectangle {
                x: 16
                width: card.width - 32
                height: Math.max(46, textField.height + 18)
                radius: 12
                color: textField.editor.activeFocus ? card.tones.fieldTyping : card.tones.fieldGround
                border.width: textField.editor.activeFocus ? 2 : 0
                border.color: card.CompactEnvironment.accentColor
                PhoneBareField {
                    id: textField
                    x: 11
                    y: 9
                    width: parent.width - 22
                    height: 40
                    label: "Annotation text"
                    prompt: "Annotation text"
                    identifier: "AnnotationTextField"
                    font: PhoneMetrics.fontOf(15)
                    lines: [2, 4]
                    text: card.editor ? card.editor.text : ""
                    onEdited: (text) => { if (card.editor) card.editor.text = text }
                }
            }
            Row {
                visible: card.isNew && card.editor && card.editor.recentChips.length > 0
                x: 16
                topPadding: 8
                spacing: 6
                height: visible ? 34 : 0
                Repeater {
                    model: card.editor ? Math.min(3, card.editor.recentChips.length) : 0
                    delegate: PhoneViewerCapsuleButton {
                        id: recent
                        required property int index
                        readonly property string modelData: card.editor ? card.editor.recentChips[index] : ""
                        objectName: "AnnotationRecent-" + modelData
                        identifier: objectName
                        text: modelData
                        fontSize: 12.5
                        capsuleHeight: 26
                        ground: card.CompactEnvironment.accentSoftFill
                        ink: card.CompactEnvironment.accentColor
                        onClicked: card.editor.chooseRecentText(recent.modelData)
                    }
                }
            }
            PhoneViewerGroupLabel { title: "Type" }
            Row {
                x: 16
                spacing: 5
                Repeater {
                    model: card.kinds
                    delegate: PhonePressedButton {
                        id: kindChip
                        required property var modelData
                        readonly property bool chosen: !!card.editor && card.editor.kind === modelData[1]
                        objectName: "AnnotationType-" + modelData[1]
                        identifier: objectName
                        accessibleName: modelData[1]
                        isSelected: chosen
                        widens: false
                        width: (card.width - 32 - 20) / 5
                        height: 30
                        onClicked: card.editor.kind = kindChip.modelData[1]
                        Rectangle {
                            anchors.fill: parent
                            radius: 9
                            color: card.tones.fieldGround
                            visible: !kindChip.chosen
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 9
                            visible: kindChip.chosen
                            color: card.tones.kindColour(kindChip.modelData[0])
                            opacity: 0.18
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 9
                            visible: kindChip.chosen
                            color: "transparent"
                            border.width: 1.5
                            border.color: card.tones.kindColour(kindChip.modelData[0])
                        }
                        Text {
                            anchors.centerIn: parent
                            width: parent.width - 4
                            horizontalAlignment: Text.AlignHCenter
                            text: kindChip.modelData[1]
                            font: PhoneMetrics.fontOf(12, "semibold")
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: font.pointSize * 10 / 12
                            color: kindChip.chosen ? card.tones.kindColour(kindChip.modelData[0]) : card.tones.labelGrey
                        }
                    }
                }
            }
            PhoneViewerGroupLabel { title: "Time" }
            Item {
                width: card.width
                height: 50
                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Start"
                    font: PhoneMetrics.fontOf(14.5, "semibold")
                    color: card.tones.ink
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    PhoneViewerCapsuleButton {
                        objectName: "AnnotationUseRedLine"
                        identifier: objectName
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Red Line"
                        fontSize: 12
                        capsuleHeight: 24
                        ground: card.CompactEnvironment.accentSoftFill
                        ink: card.CompactEnvironment.accentColor
                        onClicked: card.editor.useRedLine()
                    }
                    Text {
                        objectName: "AnnotationStartValue"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(62, implicitWidth)
                        horizontalAlignment: Text.AlignRight
                        text: card.editor ? card.editor.onsetText : ""
                        font: PhoneMetrics.fontOf(15, "semibold")
                        color: card.tones.ink
                    }
                    StepButton { objectName: "AnnotationStartDown"; identifier: objectName; accessibleName: "Earlier"; icon: "minus"; onClicked: card.editor.stepStart(-0.1) }
                    StepButton { objectName: "AnnotationStartUp"; identifier: objectName; accessibleName: "Later"; icon: "plus"; onClicked: card.editor.stepStart(0.1) }
                }
            }
            PhoneSeparator { width: card.width; leading: 16; color: card.tones.separator }
            Item {
                width: card.width
                height: 36
                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Duration"
                    font: PhoneMetrics.fontOf(14.5, "semibold")
                    color: card.tones.ink
                }
                PhoneSwitch {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    compact: true
                    label: "Duration"
                    identifier: "AnnotationDurationToggle"
                    objectName: "AnnotationDurationToggle"
                    isOn: !!card.editor && card.editor.hasDuration
                    onToggled: (on) => { if (card.editor) card.editor.hasDuration = on }
                }
            }
            PhoneSeparator { visible: !!card.editor && card.editor.hasDuration; width: card.width; leading: 16; color: card.tones.separator }
            Item {
                visible: !!card.editor && card.editor.hasDuration
                width: card.width
                height: visible ? 50 : 0
                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Length"
                    font: PhoneMetrics.fontOf(14.5, "semibold")
                    color: card.tones.ink
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Text {
                        objectName: "AnnotationLengthValue"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(62, implicitWidth)
                        horizontalAlignment: Text.AlignRight
                        text: card.editor ? card.editor.duration.toFixed(1) + " s" : ""
                        font: PhoneMetrics.fontOf(15, "semibold")
                        color: card.tones.ink
                    }
                    StepButton { objectName: "AnnotationLengthDown"; identifier: objectName; accessibleName: "Shorter"; icon: "minus"; onClicked: card.editor.shortenDuration() }
                    StepButton { objectName: "AnnotationLengthUp"; identifier: objectName; accessibleName: "Longer"; icon: "plus"; onClicked: card.editor.lengthenDuration() }
                }
            }
            Item {
                visible: !card.isNew
                width: card.width
                height: visible ? 48 : 0
                PhoneViewerCapsuleButton {
                    objectName: "AnnotationRevert"
                    identifier: objectName
                    visible: !!card.editor && card.editor.showsRevert
                    x: 4
                    y: 8
                    capsuleHeight: 40
                    fontSize: 14.5
                    text: "Revert to File Version"
                    ink: card.CompactEnvironment.accentColor
                    onClicked: card.editor.revert()
                }
                PhoneViewerCapsuleButton {
                    objectName: "AnnotationDelete"
                    identifier: objectName
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    y: 8
                    capsuleHeight: 40
                    fontSize: 14.5
                    text: "Delete"
                    ink: card.tones.red
                    onClicked: card.editor.requestDelete()
                }
            }
        }
    }
    PhoneConfirmDelete {
        objectName: "AnnotationDeleteForever"
        item: card.editor && card.editor.confirmDelete ? card.editor.annotationId : null
        titleOf: function(item) { return "Delete this annotation?" }
        messageOf: function(item) { return "It is removed from the recording." }
        actionTitleOf: function(item) { return "Delete" }
        onPerform: card.editor.deletePermanently()
        onFinished: if (card.editor && card.editor.confirmDelete) card.editor.cancelDelete()
    }
}
