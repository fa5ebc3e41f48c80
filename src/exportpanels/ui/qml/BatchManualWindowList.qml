import QtQuick
import QtQuick.Layouts
import "qrc:/kit/ui/qml"
import Nevoscan.Kit 1.0

// The window list editor: the new window's recording, label and range with "Add Manual Window",
// then the list with move up, move down and delete on each row.
KitGroupStack {
    id: editor
    property var batch
    spacing: 9

    KitPanelSection {
        title: "New Window"
        KitPanelRow {
            width: parent.width
            label: "Recording"
            BatchPickMenu {
                identifier: "BatchManualWindowRecording"
                label: "Recording"
                value: editor.batch.manual.manualRecordingLabel
                noneTitle: "Choose a recording"
                choices: editor.batch.manual.manualRecordingChoices
                onChosen: (id) => editor.batch.manual.chooseManualRecording(id)
            }
        }
        KitPanelRow {
            width: parent.width
            label: "Window label"
            KitPanelField {
                identifier: "BatchManualWindowLabel"
                placeholder: "Window label"
                isInRow: true
                width: 220
                text: editor.batch.manual.manualLabel
                onEdited: (t) => editor.batch.manual.setManualLabel(t)
            }
        }
        KitPanelRow {
            width: parent.width
            label: "Start"
            KitPanelNumberField {
                title: "Start"; unit: "s"; identifier: "BatchManualWindowStart"
                minimumFractionDigits: 2; maximumFractionDigits: 2
                value: editor.batch.manual.manualStart
                onEdited: (v) => editor.batch.manual.setManualStart(v)
            }
        }
        KitPanelRow {
            width: parent.width
            label: "End"
            isLast: true
            KitPanelNumberField {
                title: "End"; unit: "s"; identifier: "BatchManualWindowEnd"
                minimumFractionDigits: 2; maximumFractionDigits: 2
                value: editor.batch.manual.manualEnd
                onEdited: (v) => editor.batch.manual.setManualEnd(v)
            }
        }
    }
    Item {
        implicitHeight: addButton.implicitHeight
        KitButton {
            id: addButton
            objectName: "BatchAddManualWindowButton"
            enabled: editor.batch.manual.canAddManualWindow
            Accessible.name: "Add Manual Window"
            contentItem: Row {
                spacing: 6
                KitSymbol { name: "plus"; size: 11; color: KitPalette.workspaceText; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: "Add Manual Window"
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(13)
                    color: KitPalette.workspaceText
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            onClicked: editor.batch.manual.addManualWindow()
        }
    }
    KitPanelSection {
        visible: editor.batch.manual.manualWindows.count > 0
        title: "Window List"
        trailing: String(editor.batch.manual.manualWindows.count)
        Repeater {
            model: editor.batch.manual.manualWindows
            delegate: ExportFlowLongRow {
                id: windowRow
                readonly property int position: index
                objectName: "BatchManualWindow-" + model.windowId
                label: model.label
                detail: model.detail
                isLast: model.isLast
                KitSegmentedButtons {
                    KitSegment {
                        objectName: "BatchManualWindowUp-" + windowRow.position
                        Accessible.name: "Move " + windowRow.label + " up"
                        showsDivider: true
                        enabled: !model.isFirst
                        contentItem: KitSymbol { name: "chevron.up"; size: 10; color: KitPalette.workspaceText }
                        onClicked: editor.batch.manual.moveManualWindowUp(windowRow.position)
                    }
                    KitSegment {
                        objectName: "BatchManualWindowDown-" + windowRow.position
                        Accessible.name: "Move " + windowRow.label + " down"
                        showsDivider: true
                        enabled: !model.isLast
                        contentItem: KitSymbol { name: "chevron.down"; size: 10; color: KitPalette.workspaceText }
                        onClicked: editor.batch.manual.moveManualWindowDown(windowRow.position)
                    }
                    KitSegment {
                        objectName: "BatchManualWindowDelete-" + windowRow.position
                        Accessible.name: "Delete " + windowRow.label
                        contentItem: KitSymbol { name: "trash"; size: 10; color: KitPalette.platformRed }
                        onClicked: editor.batch.manual.deleteManualWindow(windowRow.position)
                    }
                }
            }
        }
    }
}
