pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Details: the recording's de-identified facts in three groups, and the note on left-out records.
PhoneViewerPanel {
    id: details
    // [[{label, value}]]
    property var groups: []
    property string skippedNote: ""
    readonly property PhoneViewerColours tones: PhoneViewerColours {}

    title: "Details"
    identifier: "ViewerDetailsPanel"
    Column {
        objectName: "ViewerDetails"
        width: details.width
        Repeater {
            model: details.groups
            delegate: Column {
                id: group
                required property var modelData
                required property int index
                width: details.width
                PhoneViewerGroupLabel { visible: group.index > 0; title: ""; topSpace: 9; bottomSpace: 0; height: visible ? 9 : 0 }
                Repeater {
                    model: group.modelData
                    delegate: Column {
                        id: fact
                        required property var modelData
                        required property int index
                        width: details.width
                        PhoneSeparator { visible: fact.index > 0; width: parent.width; leading: 16; color: details.tones.separator }
                        PhoneFactRow {
                            width: parent.width
                            label: fact.modelData.label
                            value: fact.modelData.value
                        }
                    }
                }
            }
        }
        Text {
            objectName: "ViewerDetailsSkipped"
            visible: details.skippedNote.length > 0
            x: 16
            topPadding: 9
            width: details.width - 32
            text: details.skippedNote
            wrapMode: Text.Wrap
            font: PhoneMetrics.fontOf(13.5)
            color: details.tones.mutedGrey
        }
    }
}
