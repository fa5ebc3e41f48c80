pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The recording page's export chooser, a stand-in until the compact export panel lands: the
// three choices (the recording's files, a segment, a Research Handoff); a choice is reported
// (`chosen`) and the sheet closes, and the page acts on it once the sheet has gone.
PhoneSheet {
    id: chooser
    signal chosen(string choice)

    objectName: "RecordingExportChooser"
    fitsContent: true
    visible: true
    onClosed: chooser.dismissed()

    Column {
        width: parent ? parent.width : 390
        PhoneSheetHeader {
            width: parent.width
            title: "Export"
            compact: true
            confirmTitle: "Done"
            hasConfirm: true
            onConfirmed: chooser.close()
        }
        PhoneCard {
            width: parent.width
            Repeater {
                model: [
                    { choice: "files", title: "Recording Files", subtitle: "The whole recording as files", icon: "folder",
                      identifier: "ExportPanelRecordingFiles" },
                    { choice: "segment", title: "Export Segment", subtitle: "A stretch, as EDF+", icon: "scissors",
                      identifier: "ExportPanelSegment" },
                    { choice: "handoff", title: "Research Handoff", subtitle: "Everything for MNE or EEGLAB",
                      icon: "shippingbox", identifier: "ExportPanelHandoff" }
                ]
                delegate: Column {
                    id: entry
                    required property int index
                    required property var modelData
                    width: parent ? parent.width : 0
                    PhoneSeparator { visible: entry.index > 0; width: parent.width; leading: 48 }
                    PhoneRowButton {
                        width: parent.width
                        height: exportRow.implicitHeight
                        identifier: entry.modelData.identifier
                        accessibleName: entry.modelData.title
                        Accessible.description: entry.modelData.subtitle
                        onClicked: {
                            chooser.chosen(entry.modelData.choice)
                            chooser.close()
                        }
                        PhoneRow {
                            id: exportRow
                            title: entry.modelData.title
                            subtitle: entry.modelData.subtitle
                            icon: entry.modelData.icon
                            showsChevron: true
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 24 }
    }
}
