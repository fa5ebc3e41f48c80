pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The workflow panel's Tools section: one card of eight entries (channels, montage, electrode
// map, filter, annotations, saved and excluded windows, recording files), each with its short
// state and a chevron; a tap opens its sheet, page or the viewer.
Column {
    id: tools
    required property PhoneRecordingPageModel model

    objectName: "RecordingToolsSection"
    width: parent ? parent.width : 390

    Item { width: 1; height: 12 }
    PhoneCard {
        width: parent.width
        Repeater {
            model: tools.model.toolsEntries
            delegate: Column {
                id: entry
                required property int index
                required property var modelData
                width: parent ? parent.width : 0
                PhoneSeparator {
                    visible: entry.index > 0
                    width: parent.width
                    leading: 48
                }
                PhoneRowButton {
                    width: parent.width
                    height: row.implicitHeight
                    identifier: entry.modelData.identifier
                    accessibleName: entry.modelData.title
                    Accessible.description: entry.modelData.value
                    onClicked: tools.model.openTools(entry.index)
                    PhoneRow {
                        id: row
                        title: entry.modelData.title
                        icon: entry.modelData.icon
                        titleStyle: "label"
                        value: entry.modelData.value
                        showsChevron: true
                    }
                }
            }
        }
    }
}
