import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Library

// The panel in which the staged, de-identified copy of an import is named: name, research note
// and subject on the left, the file's facts and notes on the right; save, skip or cancel below.
KitPanel {
    id: panel
    // The window's workspace model, which makes the panel's model.
    property var workspace: null
    readonly property NameRecordingPanelModel panelModel: workspace ? workspace.makeNamingPanel(panel) : null
    readonly property NameRecordingPanelModel model: panelModel

    objectName: "NameRecordingPanel"
    title: panelModel.title
    subtitle: "Only the de-identified copy is kept"
    systemImage: "square.and.arrow.down"
    closeIdentifier: "NameRecordingCancel"
    onClose: panelModel.cancelAll()

    // Every change of the model, while a draft waits: the batch's default name when none is typed.
    Connections {
        target: panel.panelModel
        function onChanged() { if (panel.panelModel.hasDraft) panel.panelModel.appeared() }
    }
    Component.onCompleted: panelModel.appeared()

    function saveDefault() {
        if (!panelModel.canSave) return
        panelModel.save(!panelModel.hasQueue)
    }
    // Return saves through the prominent button while it is enabled.
    IntakeReturnKey {
        target: panel
        enabled: panelModel.canSave
        onTriggered: panel.saveDefault()
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        RowLayout {
            width: scroll.availableWidth - 32
            x: 16
            y: 16
            spacing: 18

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 14

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 7
                    KitPanelHeading { Layout.fillWidth: true; text: "Name" }
                    KitPanelField {
                        id: nameField
                        Layout.fillWidth: true
                        placeholder: "Recording name"
                        text: panelModel.name
                        focusOnAppear: true
                        onEdited: (value) => panelModel.name = value
                    }
                    KitWarningLine {
                        objectName: "NameRecordingNameWarning"
                        Layout.fillWidth: true
                        visible: panelModel.showsNameWarning
                        systemImage: "exclamationmark.triangle"
                        text: "This name looks like it may contain identifying information."
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 7
                    KitPanelHeading { Layout.fillWidth: true; text: "Research note"; trailing: "Optional" }
                    KitPanelField {
                        Layout.fillWidth: true
                        placeholder: "Research note"
                        minimumLines: 3
                        maximumLines: 5
                        text: panelModel.note
                        onEdited: (value) => panelModel.note = value
                    }
                    KitWarningLine {
                        objectName: "NameRecordingNoteWarning"
                        Layout.fillWidth: true
                        visible: panelModel.showsNoteWarning
                        systemImage: "exclamationmark.triangle"
                        text: "This note looks like it may contain identifying information, so it will not be saved."
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 7
                    KitPanelHeading { Layout.fillWidth: true; text: "Subject"; trailing: "Optional" }
                    AbstractButton {
                        id: subjectButton
                        objectName: "NameRecordingPatientMenu"
                        Accessible.name: "Subject"
                        implicitWidth: pick.implicitWidth
                        implicitHeight: pick.implicitHeight
                        contentItem: KitPickLabel {
                            id: pick
                            caption: ""
                            value: panelModel.subjectText
                        }
                        onClicked: subjectMenu.popup(subjectButton, 0, subjectButton.height)
                        Menu {
                            id: subjectMenu
                            objectName: "NameRecordingSubjectMenu"
                            MenuItem {
                                text: "None"
                                checkable: true
                                checked: !panelModel.hasPatient
                                onTriggered: panelModel.patientId = ""
                            }
                            Instantiator {
                                model: panelModel.subjects
                                delegate: MenuItem {
                                    required property var subjectId
                                    required property string name
                                    text: name
                                    checkable: true
                                    checked: panelModel.patientId === subjectId
                                    onTriggered: panelModel.patientId = subjectId
                                }
                                onObjectAdded: (index, object) => subjectMenu.insertItem(index + 1, object)
                                onObjectRemoved: (index, object) => subjectMenu.removeItem(object)
                            }
                            MenuSeparator {}
                            MenuItem {
                                objectName: "NameRecordingNewSubject"
                                text: "New Subject"
                                onTriggered: panelModel.newSubject()
                            }
                        }
                    }
                }
                KitVisibleText {
                    Layout.fillWidth: true
                    text: "Add your own research label. Avoid names, dates of birth and hospital numbers."
                    keeps: "statement"
                    inset: 2
                }
            }

            KitGroupStack {
                Layout.preferredWidth: 270
                Layout.alignment: Qt.AlignTop
                spacing: 12

                KitPanelSection {
                    title: "File"
                    Repeater {
                        model: panelModel.facts
                        delegate: KitPanelRow {
                            id: factRow
                            required label
                            required isLast
                            required property string value
                            width: parent ? parent.width : 270
                            KitPanelValue { text: factRow.value }
                        }
                    }
                }
                KitPanelNote {
                    visible: panelModel.skippedRecordsNote !== ""
                    systemImage: "exclamationmark.triangle"
                    text: panelModel.skippedRecordsNote
                    tone: "caution"
                }
                // Neutral and without a keep reason, this note draws nothing here: its text goes up
                // to the panel's title as an information note.
                KitPanelNote {
                    systemImage: "lock.shield"
                    title: "De-identified"
                    text: "Patient and recording header fields were replaced with EDF+ anonymous values, the start date and time were cleared, and channel labels or annotation text that look identifying were replaced."
                    tone: "neutral"
                }
            }
        }
    }

    footer: [
        KitButton {
            id: skipButton
            visible: panelModel.hasQueue
            objectName: "ImportBatchSkipMenu"
            text: "Skip"
            onClicked: skipMenu.popup(skipButton, 0, -skipMenu.implicitHeight)
            Menu {
                id: skipMenu
                MenuItem { objectName: "ImportBatchSkipFile"; text: "Skip This File"; onTriggered: panelModel.skipFile() }
                MenuItem { objectName: "ImportBatchCancelAll"; text: "Cancel All Imports"; onTriggered: panelModel.cancelAll() }
            }
        },
        KitButton {
            visible: !panelModel.hasQueue
            objectName: "NameRecordingFooterCancel"
            text: "Cancel"
            onClicked: panelModel.cancelAll()
        },
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        KitButton {
            visible: panelModel.hasQueue
            objectName: "ImportBatchSaveNext"
            text: "Save & Next"
            isProminent: true
            enabled: panelModel.canSave
            onClicked: panelModel.save(false)
        },
        KitButton {
            visible: !panelModel.hasQueue
            objectName: "NameRecordingSaveOnly"
            text: "Save Only"
            enabled: panelModel.canSave
            onClicked: panelModel.save(false)
        },
        KitButton {
            visible: !panelModel.hasQueue
            objectName: "NameRecordingSaveOpen"
            text: "Save & Open"
            isProminent: true
            enabled: panelModel.canSave
            onClicked: panelModel.save(true)
        }
    ]
}
