pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.Kit

// Channels: the search field, the quick choices with the count, and a switch per signal channel.
// Every change is saved at once; Done only closes.
PhoneViewerPanel {
    id: channels
    property string search: ""
    // Rows {channel, label, bad, isOn, identifier} and chips {action, title, identifier, lit}:
    // list models changed in place, so a choice flips the switches of rows that stay.
    property RecordListModel rows: null
    property RecordListModel chips: null
    property string countText
    readonly property PhoneViewerColours tones: PhoneViewerColours {}
    signal searchEdited(string text)
    signal chipChosen(int action)
    signal channelSwitched(var index, bool on)

    title: "Channels"
    identifier: "ViewerChannelsPanel"
    PhoneViewerSearchField {
        prompt: "Search channels"
        identifier: "ViewerChannelsSearch"
        text: channels.search
        onEdited: (text) => channels.searchEdited(text)
    }
    Item {
        width: channels.width
        height: 40
        Row {
            x: 14
            y: 8
            spacing: 6
            Repeater {
                model: channels.chips
                delegate: PhoneViewerCapsuleButton {
                    id: chip
                    required property int action
                    required property string title
                    required property bool lit
                    required identifier
                    objectName: identifier
                    text: title
                    ground: lit ? channels.tones.onTint : channels.tones.controlGround
                    ink: lit ? channels.CompactEnvironment.accentColor : channels.tones.chipText
                    onClicked: {
                        if (chip.action >= 3) channels.forceActiveFocus()
                        channels.chipChosen(chip.action)
                    }
                }
            }
        }
        Text {
            objectName: "ViewerChannelsCount"
            anchors.right: parent.right
            anchors.rightMargin: 14
            y: 12
            text: channels.countText
            font: PhoneMetrics.fontOf(13.5)
            color: channels.tones.mutedGrey
        }
    }
    Repeater {
        model: channels.rows
        delegate: Column {
            id: channelRow
            required property var channel
            required property string label
            required property bool bad
            required property bool isOn
            required property string identifier
            required property int index
            width: channels.width
            PhoneSeparator { visible: channelRow.index > 0; width: parent.width; leading: 16; color: channels.tones.separator }
            Item {
                width: parent.width
                height: 36
                Row {
                    x: 16
                    height: parent.height
                    spacing: 4
                    Rectangle {
                        visible: channelRow.bad
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: channels.tones.red
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, channels.width - 120)
                        text: channelRow.label
                        font: PhoneMetrics.fontOf(14.5)
                        color: channelRow.bad ? channels.tones.mutedGrey : channels.tones.ink
                        elide: Text.ElideRight
                    }
                    Text {
                        visible: channelRow.bad
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 4
                        text: "Bad"
                        font: PhoneMetrics.fontOf(11, "bold")
                        color: channels.tones.red
                    }
                }
                PhoneSwitch {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    compact: true
                    label: channelRow.label
                    identifier: channelRow.identifier
                    objectName: channelRow.identifier
                    isOn: channelRow.isOn
                    onToggled: (on) => channels.channelSwitched(channelRow.channel, on)
                }
            }
        }
    }
}
