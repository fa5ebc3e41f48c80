import QtQuick
import Nevoscan.Compact

// The channel picker of a module page: "Channels" with the All and None links and the count
// ("3 of 8"), over the chips of the offered channels. `channels` is [{index, label, isSelected,
// isBad}]; a chip tap calls `toggle(index)`.
Column {
    id: picker
    property var channels: []
    property string countText: ""
    signal toggle(int index)
    signal all()
    signal none()

    objectName: "ModuleChannels"
    width: parent ? parent.width : 390

    Item {
        width: picker.width
        height: 18 + 17 + 7
        Text {
            x: 22
            y: 18
            height: 17
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            font: PhoneMetrics.fontOf(13, "semibold")
            color: PhonePalette.isDark ? "#B4B9C1" : "#5B616D"
            text: "Channels"
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 22
            y: 18
            height: 17
            spacing: 12
            Row {
                spacing: 14
                anchors.verticalCenter: parent.verticalCenter
                PhoneSectionLink { title: "All"; identifier: "ModuleChannelsAll"; onClicked: picker.all() }
                PhoneSectionLink { title: "None"; identifier: "ModuleChannelsNone"; onClicked: picker.none() }
            }
            Text {
                objectName: "ModuleChannelsCount"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font: PhoneMetrics.fontOf(13, "medium")
                color: PhonePalette.isDark ? "#7C8392" : "#A0A5B0"
                text: picker.countText
            }
        }
    }
    PhonePreprocessChannelChips {
        width: picker.width
        channels: picker.channels
        onToggle: index => picker.toggle(index)
    }
}
