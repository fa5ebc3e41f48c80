import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The handoff's Channels page, pushed inside the sheet: All and None, and the chips of the
// channels the chosen data source offers. Every tap writes the sheet's choice at once.
Rectangle {
    id: channelsPage
    property PhoneHandoffSheetModel model: null

    objectName: "HandoffChannelsPage"
    color: PhonePalette.pageGround

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Channels"
        subtitle: channelsPage.model ? channelsPage.model.channelCountText : ""
        handlesBack: true
        onBack: channelsPage.model.showsChannels = false
    }
    Flickable {
        y: header.height
        width: parent.width
        height: parent.height - header.height
        contentHeight: column.height + 16
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            width: parent.width
            Item {
                width: parent.width
                height: 18 + 24 + 7
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 22
                    y: 18
                    spacing: 14
                    PhoneSectionLink {
                        title: "All"
                        identifier: "HandoffChannelsAll"
                        onClicked: channelsPage.model.chooseAllChannels()
                    }
                    PhoneSectionLink {
                        title: "None"
                        identifier: "HandoffChannelsNone"
                        onClicked: channelsPage.model.chooseNoChannels()
                    }
                }
            }
            PhonePreprocessChannelChips {
                width: parent.width
                channels: {
                    const out = []
                    const given = channelsPage.model ? channelsPage.model.availableChannels : []
                    for (let i = 0; i < given.length; ++i)
                        out.push({ index: given[i].index, label: given[i].label, isSelected: given[i].chosen, isBad: false })
                    return out
                }
                onToggle: (index) => channelsPage.model.toggleChannel(index)
            }
        }
    }
}
