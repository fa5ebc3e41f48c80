import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.WorkspacePages 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// The form of a window editor: the label or title and note, start and end or duration, the
// channels of a saved window, why it cannot be saved, and (outside a side panel, whose footer
// holds them) "New Window" while editing and the save button.
ColumnLayout {
    id: form
    property WindowEditorModel editor: null
    property bool isPanel: false
    readonly property bool excluded: editor !== null && editor.kind === "excluded"
    readonly property WindowEditorModel ed: editor
    Analysis.AnalysisSectionStyle { id: looks }
    spacing: 14

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 7
        KitPanelHeading { Layout.fillWidth: true; text: form.ed ? form.ed.heading : "" }
        KitPanelField {
            Layout.fillWidth: true
            placeholder: form.excluded ? "Title" : "Label"
            identifier: form.excluded ? "ExcludedWindowTitleField" : "SavedWindowLabelField"
            text: form.ed ? form.ed.label : ""
            onEdited: (t) => form.ed.label = t
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: form.excluded
        spacing: 7
        KitPanelHeading { Layout.fillWidth: true; text: "Note"; trailing: "Optional" }
        KitPanelField {
            Layout.fillWidth: true
            placeholder: "Note"
            minimumLines: 2
            maximumLines: 4
            identifier: "ExcludedWindowNoteField"
            text: form.ed ? form.ed.note : ""
            onEdited: (t) => form.ed.note = t
        }
    }
    KitPanelSection {
        Layout.fillWidth: true
        title: "Time"
        KitPanelRow {
            width: parent ? parent.width : 0
            label: "Start"
            KitPanelNumberField {
                title: "Start"; unit: "s"; minimumFractionDigits: 2; maximumFractionDigits: 2
                identifier: form.excluded ? "ExcludedWindowStartField" : "SavedWindowStartField"
                value: form.ed ? form.ed.start : 0
                onEdited: (v) => form.ed.start = v
            }
        }
        KitPanelRow {
            width: parent ? parent.width : 0
            label: form.excluded ? "Duration" : "End"
            KitPanelNumberField {
                title: form.excluded ? "Duration" : "End"; unit: "s"; minimumFractionDigits: 2; maximumFractionDigits: 2
                identifier: form.excluded ? "ExcludedWindowDurationField" : "SavedWindowEndField"
                value: !form.ed ? 0 : form.excluded ? form.ed.duration : form.ed.end
                onEdited: (v) => { if (form.excluded) form.ed.duration = v; else form.ed.end = v }
            }
        }
        KitPanelRow {
            width: parent ? parent.width : 0
            label: form.excluded ? "End" : "Duration"
            isLast: true
            KitPanelValue { text: !form.ed ? "" : form.excluded ? form.ed.endText : form.ed.durationText }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: !form.excluded
        spacing: 7
        RowLayout {
            spacing: 8
            KitPanelHeading { text: "Channels" }
            KitButton { text: "All"; isQuiet: true; Accessible.name: "Select all channels"; onClicked: form.ed.selectAllChannels() }
            KitButton { text: "None"; isQuiet: true; Accessible.name: "Select no channels"; onClicked: form.ed.selectNoChannels() }
            Text { text: form.ed ? form.ed.channelCountText : ""; font.pointSize: looks.pt(11); font.weight: Font.DemiBold; color: looks.tertiaryText }
        }
        KitChannelGrid {
            id: chips
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            mostInARow: 5
            rowHeight: 30
            minimumCellWidth: KitMetrics.channelGridColumnWidth(form.ed ? form.ed.channelLabels : [], [])
            model: form.ed ? form.ed.channels : []
            delegate: Item {
                id: cell
                required property var model
                width: chips.cellContentWidth
                height: chips.rowHeight
                KitChannelChip {
                    anchors.fill: parent
                    label: cell.model.label
                    isOn: cell.model.on
                    onToggle: form.ed.toggleChannel(cell.model.index)
                }
            }
        }
    }
    Row {
        visible: form.ed !== null && form.ed.validationMessage !== ""
        spacing: 5
        KitSymbol { name: "exclamationmark.triangle"; size: 11.5; color: "#E67E00" }
        Text { width: form.width - 20; text: form.ed ? form.ed.validationMessage : ""; wrapMode: Text.Wrap; font.pointSize: looks.pt(11.5); color: "#E67E00"; textFormat: Text.PlainText }
    }
    RowLayout {
        // In a side panel the panel's footer holds these.
        visible: !form.isPanel
        Layout.fillWidth: true
        spacing: 8
        KitButton { visible: form.ed !== null && form.ed.editing; text: "New Window"; onClicked: form.ed.startNewWindow() }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        KitButton {
            objectName: form.excluded ? "AddExcludedWindowButton" : "SaveResearchWindowButton"
            text: form.ed ? form.ed.saveTitle : ""
            isProminent: true
            enabled: form.ed !== null && form.ed.canSave
            onClicked: form.ed.save()
        }
    }
    KitPanelNote {
        Layout.fillWidth: true
        visible: form.excluded
        text: "Excluded windows are research inspection markers you set: by hand, or from the bad stretches the ICA step of Preprocess Signal found, when you add them. Nothing is excluded unless you choose it, and they do not provide clinical interpretation."
    }
}
