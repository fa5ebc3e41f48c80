pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The workflow panel's Info section: the recording's facts as cards of label and value rows.
Column {
    id: info
    required property PhoneRecordingPageModel model

    objectName: "RecordingInfoSection"
    width: parent ? parent.width : 390

    Repeater {
        model: info.model.infoGroups
        delegate: Column {
            id: group
            required property var modelData
            width: info.width
            Item { width: 1; height: 12 }
            PhoneCard {
                width: parent.width
                Repeater {
                    model: group.modelData
                    delegate: Column {
                        id: fact
                        required property int index
                        required property var modelData
                        width: parent ? parent.width : 0
                        PhoneSeparator {
                            visible: fact.index > 0
                            width: parent.width
                            leading: 18
                        }
                        PhoneFactRow {
                            width: parent.width
                            label: fact.modelData.label
                            value: fact.modelData.value
                        }
                    }
                }
            }
        }
    }
}
