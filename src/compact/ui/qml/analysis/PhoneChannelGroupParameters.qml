pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The Parameters page of the compact channel-group comparison: the windows with their Start and
// Length, the "Channel Groups" row that opens the groups editor sheet, then the bar-plot band, the
// power mode and the overlap. The sheet shows while the page edits its groups.
Column {
    id: parameters
    property PhoneChannelGroupModuleModel module: null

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

    Item { width: 1; height: 10 }
    PhoneCard {
        width: parent.width
        PhoneRow {
            width: parent ? parent.width : 0
            title: "Bar plot band"
            titleStyle: "plain"
            PhonePressedButton {
                id: bandButton
                identifier: "GroupBand"
                accessibleName: "Bar plot band, " + bandLabel.title
                onClicked: bandMenu.popup(bandButton, 0, bandButton.height)
                PhonePickLabel {
                    id: bandLabel
                    title: {
                        const bands = parameters.module ? parameters.module.bands : []
                        for (let i = 0; i < bands.length; ++i)
                            if (bands[i].value === parameters.module.band) return bands[i].title
                        return ""
                    }
                }
                PhoneMenu {
                    id: bandMenu
                    Repeater {
                        model: parameters.module ? parameters.module.bands : []
                        delegate: PhoneMenuChoice {
                            required property var modelData
                            text: modelData.title
                            isChosen: parameters.module !== null && modelData.value === parameters.module.band
                            onTriggered: parameters.module.band = modelData.value
                        }
                    }
                }
            }
        }
        Item {
            width: parent ? parent.width : 0
            height: powerRow.implicitHeight
            PhoneSeparator { width: parent.width; leading: 18 }
            PhoneRow {
                id: powerRow
                width: parent.width
                title: "Power"
                titleStyle: "plain"
                PhoneSegmented {
                    identifier: "GroupPower"
                    options: [{ value: "Absolute", title: "Absolute" }, { value: "Relative", title: "Relative" }]
                    selection: parameters.module ? parameters.module.power : "Absolute"
                    onSelected: (value) => parameters.module.power = value
                }
            }
        }
        Item {
            width: parent ? parent.width : 0
            height: overlapRow.implicitHeight
            PhoneSeparator { width: parent.width; leading: 18 }
            PhoneRow {
                id: overlapRow
                width: parent.width
                title: "Overlap"
                titleStyle: "plain"
                PhoneSegmented {
                    identifier: "GroupOverlap"
                    options: [{ value: "0%", title: "0%" }, { value: "25%", title: "25%" },
                              { value: "50%", title: "50%" }, { value: "75%", title: "75%" }]
                    selection: parameters.module ? parameters.module.overlap : "50%"
                    onSelected: (value) => parameters.module.overlap = value
                }
            }
        }
    }

    PhoneChannelGroupsEditor {
        editor: parameters.module ? parameters.module.groupsEditor : null
        onCancelled: if (parameters.module) parameters.module.cancelGroupsEditing()
    }
}
