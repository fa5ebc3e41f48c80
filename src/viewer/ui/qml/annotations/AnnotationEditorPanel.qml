import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer

// The wide annotation editor as a workspace panel: the text, the type, the onset with the red
// line, the optional length, the origin note and, for text that would be stored as
// "Annotation", a warning before Save. It edits `editor`'s working copy; Save, Delete and Revert
// are the editor model's, which hands them to the screen's actions and closes.
KitPanel {
    id: panel

    property AnnotationEditorModel editor

    objectName: "AnnotationEditorPanel"
    Accessible.name: "AnnotationEditorPanel"
    title: editor ? editor.title : ""
    subtitle: editor ? editor.subtitle : ""
    systemImage: "tag"
    closeIdentifier: "AnnotationEditorClose"
    onClose: editor.close()

    Flickable {
        anchors.fill: parent
        contentHeight: groups.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: groups
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            Column {
                width: parent.width
                spacing: 7
                KitPanelHeading { text: "Text" }
                KitPanelField {
                    width: parent.width
                    identifier: "AnnotationTextField"
                    placeholder: "Annotation text"
                    minimumLines: 2
                    maximumLines: 4
                    focusOnAppear: true
                    text: panel.editor ? panel.editor.text : ""
                    onEdited: function(value) { panel.editor.text = value }
                }
                Text {
                    objectName: "AnnotationIdentifyingWarning"
                    visible: panel.editor && panel.editor.identifyingWarning.length > 0
                    width: parent.width
                    text: panel.editor ? panel.editor.identifyingWarning : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.platformOrange
                }
            }

            KitPanelSection {
                width: parent.width
                title: "Type and Time"
                footnote: panel.editor ? panel.editor.timeFootnote : ""
                KitPanelRow {
                    label: "Type"
                    ComboBox {
                        objectName: "AnnotationTypePicker"
                        Accessible.name: "Type"
                        model: panel.editor ? panel.editor.kinds : []
                        // Qt 6.4's qmllint does not know the JavaScript methods of a list.
                        // qmllint disable type
                        currentIndex: panel.editor ? panel.editor.kinds.indexOf(panel.editor.kind) : 0
                        // qmllint enable type
                        onActivated: function(i) { panel.editor.kind = panel.editor.kinds[i] }
                        implicitWidth: 120
                        implicitHeight: 24
                    }
                }
                KitPanelRow {
                    label: "Starts at"
                    Row {
                        spacing: 6
                        KitButton {
                            objectName: "AnnotationUseRedLine"
                            text: panel.editor ? panel.editor.redLineLabel : ""
                            ToolTip.visible: hovered
                            ToolTip.text: "Move to the Red Line"
                            onClicked: panel.editor.useRedLine()
                        }
                        KitStepper {
                            objectName: "AnnotationTimeStepper"
                            value: panel.editor ? panel.editor.onset : 0
                            lower: 0
                            upper: panel.editor ? panel.editor.onsetUpperBound : 0
                            step: 0.1
                            text: panel.editor ? panel.editor.onsetText : ""
                            onValueEdited: function(v) {
                                if (v < panel.editor.onset) panel.editor.decreaseOnset()
                                else panel.editor.increaseOnset()
                            }
                        }
                    }
                }
                KitPanelRow {
                    label: "Duration"
                    isLast: !(panel.editor && panel.editor.hasDuration)
                    KitSwitch {
                        objectName: "AnnotationDurationToggle"
                        text: "Duration"
                        showsLabel: false
                        checked: panel.editor ? panel.editor.hasDuration : false
                        onToggled: panel.editor.hasDuration = checked
                    }
                }
                KitPanelRow {
                    label: "Length"
                    isLast: true
                    visible: panel.editor && panel.editor.hasDuration
                    KitStepper {
                        objectName: "AnnotationDurationStepper"
                        value: panel.editor ? panel.editor.duration : 1
                        lower: 0.1
                        upper: 3600
                        step: 0.5
                        text: panel.editor ? panel.editor.lengthText : ""
                        onValueEdited: function(v) {
                            if (v < panel.editor.duration) panel.editor.decreaseLength()
                            else panel.editor.increaseLength()
                        }
                    }
                }
            }

            KitPanelNote {
                width: parent.width
                systemImage: "info.circle"
                text: panel.editor ? panel.editor.originNote : ""
            }
        }
    }

    footer: [
        KitButton {
            objectName: "AnnotationDelete"
            visible: panel.editor && panel.editor.showsDelete
            id: deleteButton
            text: "Delete"
            contentItem: Text {
                text: deleteButton.text
                textFormat: Text.PlainText
                font: deleteButton.font
                color: KitPalette.platformRed
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: panel.editor.requestDelete()
        },
        KitButton {
            objectName: "AnnotationRevert"
            visible: panel.editor && panel.editor.showsRevert
            text: "Revert to File Version"
            onClicked: panel.editor.revert()
        },
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8; implicitWidth: 8 },
        KitButton {
            objectName: "AnnotationCancel"
            text: "Cancel"
            onClicked: panel.editor.close()
        },
        KitButton {
            objectName: "AnnotationSave"
            text: "Save"
            isProminent: true
            enabled: panel.editor && panel.editor.canSave
            onClicked: panel.editor.save()
        }
    ]

    KitDeleteConfirmation {
        objectName: "AnnotationEditorDeleteConfirmation"
        title: "Delete this annotation?"
        message: "Annotations you added cannot be restored."
        actionTitle: "Delete Permanently"
        presented: panel.editor ? panel.editor.confirmDelete : false
        onConfirmed: panel.editor.deletePermanently()
        onCancelled: panel.editor.cancelDelete()
        onDismissed: panel.editor.cancelDelete()
    }
}
