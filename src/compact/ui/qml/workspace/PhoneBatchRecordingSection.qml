pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// One section of the batch wizard's recordings step: its header with "All" (ticks every
// recording of the section, unticks none) and a card of check lines, one per recording with its
// length. Nothing is drawn for a section without recordings.
Column {
    id: section
    property CompactBatchHandoffModel batch: null
    property string title
    property string kind  // "project" or "other"
    property var rows: null

    width: parent ? parent.width : 390
    visible: rows !== null && lines.count > 0

    PhoneSectionHeader {
        width: parent.width
        title: section.title
        topSpacing: 22
        bottomSpacing: 9
        PhoneSectionLink {
            title: "All"
            identifier: "BatchAll-" + section.title
            onClicked: section.batch.selectPhoneSection(section.kind)
        }
    }
    PhoneCard {
        width: parent.width
        Repeater {
            id: lines
            model: section.rows
            delegate: Column {
                id: entry
                required property int index
                required property var recording
                required property string title
                required property string value
                required property string identifier
                required property bool isOn
                width: parent ? parent.width : 0
                PhoneSeparator { visible: entry.index > 0; width: parent.width; leading: 50 }
                PhoneCheckLine {
                    width: parent.width
                    title: entry.title
                    value: entry.value
                    isOn: entry.isOn
                    identifier: entry.identifier
                    onToggle: section.batch.togglePhoneRecording(entry.recording)
                }
            }
        }
    }
}
