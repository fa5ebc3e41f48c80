pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The compact channel-group comparison's own part of its Parameters page (the shell shows the
// band, power and overlap rows above it): the windows with their Start and Length, and the
// "Channel Groups" row that opens the groups editor sheet, shown while the page edits its groups.
Column {
    id: parameters
    property PhoneModulePageModel shell: null
    readonly property PhoneChannelGroupModuleModel module: shell ? shell.moduleModel as PhoneChannelGroupModuleModel : null

    width: parent ? parent.width : 390
    spacing: 0

    PhoneSectionHeader { width: parent.width; title: "Windows"; topSpacing: 12; bottomSpacing: 9 }
    PhoneCard {
        width: parent.width
        Repeater {
            model: parameters.module ? parameters.module.windows : []
            delegate: Item {
                id: windowRow
                required property var modelData
                width: parent ? parent.width : 0
                height: 40 + 12
                PhoneSeparator { visible: windowRow.modelData.index > 0; width: parent.width; leading: 18 }
                Row {
                    x: 18
                    y: 6
                    width: parent.width - 18 - 16
                    spacing: 8
                    Text {
                        width: 18
                        height: 40
                        verticalAlignment: Text.AlignVCenter
                        text: windowRow.modelData.letter
                        color: PhonePalette.primaryText
                        font: PhoneMetrics.fontOf(15)
                    }
                    PhoneTimeBox {
                        width: (parent.width - 18 - 16) / 2
                        title: "Start"
                        valueText: windowRow.modelData.startText
                        identifier: windowRow.modelData.startIdentifier
                        onCommit: (text) => parameters.module.commitWindowStart(windowRow.modelData.index, text)
                    }
                    PhoneTimeBox {
                        width: (parent.width - 18 - 16) / 2
                        title: "Length"
                        valueText: windowRow.modelData.lengthText
                        identifier: windowRow.modelData.lengthIdentifier
                        onCommit: (text) => parameters.module.commitWindowLength(windowRow.modelData.index, text)
                    }
                }
            }
        }
    }

    PhoneSectionHeader { width: parent.width; title: "Channel groups"; topSpacing: 22; bottomSpacing: 9 }
    PhoneCard {
        width: parent.width
        PhoneRowButton {
            width: parent ? parent.width : 0
            height: groupsRow.implicitHeight
            identifier: "ChannelGroupsEdit"
            accessibleName: "Channel Groups"
            onClicked: parameters.module.openGroupsEditor()
            PhoneRow {
                id: groupsRow
                width: parent.width
                title: "Channel Groups"
                subtitle: parameters.module ? parameters.module.groupsSubtitle : ""
                titleStyle: "plain"
                value: parameters.module ? parameters.module.groupsValue : ""
                showsChevron: true
            }
        }
    }

    PhoneChannelGroupsEditor {
        editor: parameters.module ? parameters.module.groupsEditor : null
        onCancelled: if (parameters.module) parameters.module.cancelGroupsEditing()
    }
}
