import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Viewer

// The annotation editor in its sheet layout (outside the workspace's panels): "Cancel" and "Save"
// in the title bar over a form of three sections: the text and type; the time with the red line,
// the duration switch and the length; the origin note with Revert and Delete. It edits
// `editor`'s working copy like the panel layout and applies the same rules.
Rectangle {
    id: sheet

    property AnnotationEditorModel editor

    readonly property bool dark: KitPalette.isDark
    readonly property color sectionBackground: dark ? "#2C2C2E" : "#FFFFFF"
    readonly property color rowSeparator: dark ? Qt.rgba(1, 1, 1, 0.08) : "#ECEEF2"

    objectName: "AnnotationEditorSheetLayout"
    color: dark ? "#1C1C1E" : "#F2F2F7"
    implicitWidth: 560
    implicitHeight: 500

    component Section: Rectangle {
        default property alias rows: rowColumn.data
        x: 16
        width: parent ? parent.width - 32 : 0
        height: rowColumn.implicitHeight
        radius: 10
        color: sheet.sectionBackground
        Column { id: rowColumn; width: parent.width }
    }
    component FormRow: Item {
        id: formRow
        default property alias content: holder.data
        property string label: ""
        width: parent ? parent.width : 0
        height: 44
        Text {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: formRow.label
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.text
        }
        Row {
            id: holder
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
    }
    component SectionNote: Text {
        x: 30
        width: parent ? parent.width - 60 : 0
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(11)
        color: KitPalette.platformSecondary
    }

    Item {
        id: bar
        width: parent.width
        height: 44
        KitButton {
            objectName: "AnnotationCancel"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Cancel"
            onClicked: sheet.editor.close()
        }
        Text {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 200)
            elide: Text.ElideRight
            text: sheet.editor ? sheet.editor.title : ""
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(13)
            font.weight: Font.DemiBold
            color: KitPalette.text
        }
        KitButton {
            objectName: "AnnotationSave"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Save"
            isProminent: true
            enabled: sheet.editor && sheet.editor.canSave
            onClicked: sheet.editor.save()
        }
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: form.implicitHeight + 24
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: form
            width: parent.width
            y: 8
            spacing: 8

            Section {
                TextArea {
                    objectName: "AnnotationTextField"
                    x: 14
                    width: parent.width - 28
                    topPadding: 11; bottomPadding: 11; leftPadding: 0; rightPadding: 0
                    placeholderText: "Annotation text"
                    text: sheet.editor ? sheet.editor.text : ""
                    onTextChanged: if (sheet.editor && text !== sheet.editor.text) sheet.editor.text = text
                    wrapMode: TextEdit.Wrap
                    background: null
                    font.pointSize: KitMetrics.pointSize(13)
                    color: KitPalette.text
                    Component.onCompleted: forceActiveFocus()
                }
                Rectangle { x: 14; width: parent.width - 14; height: 1; color: sheet.rowSeparator }
                FormRow {
                    label: "Type"
                    ComboBox {
                        objectName: "AnnotationTypePicker"
                        Accessible.name: "Type"
                        model: sheet.editor ? sheet.editor.kinds : []
                        // Qt 6.4's qmllint does not know the JavaScript methods of a list.
                        // qmllint disable type
                        currentIndex: sheet.editor ? sheet.editor.kinds.indexOf(sheet.editor.kind) : 0
                        // qmllint enable type
                        onActivated: function(i) { sheet.editor.kind = sheet.editor.kinds[i] }
                        implicitWidth: 130
                        implicitHeight: 26
                    }
                }
            }
            Text {
                objectName: "AnnotationIdentifyingWarning"
                visible: sheet.editor && sheet.editor.identifyingWarning.length > 0
                x: 30
                width: parent.width - 60
                text: sheet.editor ? sheet.editor.identifyingWarning : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.platformOrange
            }

            Item { width: 1; height: 6 }
            SectionNote { text: "TIME" }
            Section {
                FormRow {
                    label: "Starts at"
                    KitStepper {
                        objectName: "AnnotationTimeStepper"
                        value: sheet.editor ? sheet.editor.onset : 0
                        lower: 0
                        upper: sheet.editor ? sheet.editor.onsetUpperBound : 0
                        step: 0.1
                        text: sheet.editor ? sheet.editor.onsetText : ""
                        onValueEdited: function(v) {
                            if (v < sheet.editor.onset) sheet.editor.decreaseOnset()
                            else sheet.editor.increaseOnset()
                        }
                    }
                }
                Rectangle { x: 14; width: parent.width - 14; height: 1; color: sheet.rowSeparator }
                Item {
                    width: parent.width
                    height: 44
                    Button {
                        objectName: "AnnotationUseRedLine"
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        flat: true
                        text: sheet.editor ? sheet.editor.sheetRedLineLabel : ""
                        onClicked: sheet.editor.useRedLine()
                    }
                }
                Rectangle { x: 14; width: parent.width - 14; height: 1; color: sheet.rowSeparator }
                FormRow {
                    label: "Duration"
                    KitSwitch {
                        objectName: "AnnotationDurationToggle"
                        text: "Duration"
                        showsLabel: false
                        checked: sheet.editor ? sheet.editor.hasDuration : false
                        onToggled: sheet.editor.hasDuration = checked
                    }
                }
                Rectangle {
                    visible: sheet.editor && sheet.editor.hasDuration
                    x: 14; width: parent.width - 14; height: 1; color: sheet.rowSeparator
                }
                FormRow {
                    visible: sheet.editor && sheet.editor.hasDuration
                    label: "Length"
                    KitStepper {
                        objectName: "AnnotationDurationStepper"
                        value: sheet.editor ? sheet.editor.duration : 1
                        lower: 0.1
                        upper: 3600
                        step: 0.5
                        text: sheet.editor ? sheet.editor.lengthText : ""
                        onValueEdited: function(v) {
                            if (v < sheet.editor.duration) sheet.editor.decreaseLength()
                            else sheet.editor.increaseLength()
                        }
                    }
                }
            }
            SectionNote { text: sheet.editor ? sheet.editor.timeFootnote : "" }

            Item { width: 1; height: 6 }
            SectionNote {
                objectName: "AnnotationOriginNote"
                text: sheet.editor ? sheet.editor.originNote : ""
            }
            Section {
                visible: sheet.editor && (sheet.editor.showsRevert || sheet.editor.showsDelete)
                Button {
                    objectName: "AnnotationRevert"
                    visible: sheet.editor && sheet.editor.showsRevert
                    x: 6
                    height: 44
                    flat: true
                    text: "Revert to File Version"
                    onClicked: sheet.editor.revert()
                }
                Button {
                    id: deleteButton
                    objectName: "AnnotationDelete"
                    visible: sheet.editor && sheet.editor.showsDelete
                    x: 6
                    height: 44
                    flat: true
                    text: "Delete Annotation"
                    contentItem: Text {
                        text: deleteButton.text
                        textFormat: Text.PlainText
                        font: deleteButton.font
                        color: KitPalette.platformRed
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: sheet.editor.requestDelete()
                }
            }
        }
    }

    KitDeleteConfirmation {
        objectName: "AnnotationEditorDeleteConfirmation"
        title: "Delete this annotation?"
        message: "Annotations you added cannot be restored."
        actionTitle: "Delete Permanently"
        presented: sheet.editor ? sheet.editor.confirmDelete : false
        onConfirmed: sheet.editor.deletePermanently()
        onCancelled: sheet.editor.cancelDelete()
        onDismissed: sheet.editor.cancelDelete()
    }
}
