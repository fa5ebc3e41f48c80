pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The recording chooser of the record pages (New Research Handoff, New Channel Groups): the
// library's recordings ({id, name}) as rows "AnalysisRecording-<id>", 130 points below the top of
// the window; a tap closes the sheet and hands the recording's id on.
PhoneSheet {
    id: chooser
    property var recordings: []
    signal chosen(string id)

    objectName: "WorkspaceRecordingChooser"
    fitsContent: false
    top: 130

    Column {
        width: parent.width
        PhoneSheetHeader {
            width: parent.width
            title: "Choose a Recording"
            cancelTitle: "Cancel"
            handlesCancel: true
            onCancelled: chooser.dismiss()
        }
        Flickable {
            width: parent.width
            height: chooser.height - y - 24
            clip: true
            contentHeight: list.height + 12
            PhoneCard {
                id: list
                cornerGround: PhonePalette.sheetGround
                Repeater {
                    model: chooser.recordings
                    delegate: Column {
                        id: entry
                        required property var modelData
                        required property int index
                        width: list.width - 2 * list.sideMargin
                        PhoneSeparator { visible: entry.index > 0; width: parent.width; leading: 18 }
                        PhoneRowButton {
                            width: parent.width
                            identifier: "AnalysisRecording-" + entry.modelData.id
                            accessibleName: entry.modelData.name
                            onClicked: {
                                chooser.close()
                                chooser.chosen(entry.modelData.id)
                            }
                            PhoneRecordLine { title: entry.modelData.name; line: "" }
                        }
                    }
                }
            }
        }
    }
}
