import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// The channel list of a module page's Setup over its view-model (`page`): the count with All and
// None, the channel chips three to a row, then the notes: the sample rates' (when
// `showsSampleRateNote`), the page's own `leadingNotes`, the non-voltage channels', the page's
// `trailingNotes` and, when `showsNoEligibleNote`, the warning that no channel can be analysed.
// The count and the buttons take the page's names.
KitPanelCard {
    id: card
    property var page
    property string countName
    property string selectAllName
    property string clearName
    property bool showsSampleRateNote: false
    property bool showsNoEligibleNote: false
    property alias leadingNotes: leadingColumn.data
    property alias trailingNotes: trailingColumn.data
    width: parent ? parent.width : 0
    padding: 10
    Column {
        width: parent.width
        spacing: 7
        RowLayout {
            width: parent.width
            spacing: 6
            AnalysisHeading { text: "Channels" }
            Text {
                objectName: card.countName
                text: card.page ? card.page.channelCountText : ""
                Accessible.name: card.page ? card.page.channelCountLabel : ""
                color: KitPalette.workspaceSecondaryText
                font.pointSize: KitMetrics.pointSize(11.5)
            }
            Item { Layout.fillWidth: true }
            KitSmallButton {
                objectName: card.selectAllName
                text: "All"
                enabled: card.page && card.page.canSelectAllChannels
                onClicked: card.page.selectAllChannels()
            }
            KitSmallButton {
                objectName: card.clearName
                text: "None"
                enabled: card.page && !card.page.noChannelOn
                onClicked: card.page.clearChannels()
            }
        }
        Flow {
            id: chips
            width: parent.width
            spacing: 6
            Repeater {
                model: card.page ? card.page.channels : null
                delegate: KitChannelChip {
                    objectName: model.identifier
                    width: (chips.width - 2 * chips.spacing) / 3
                    label: model.label
                    detail: model.detail !== "" ? model.detail : undefined
                    isOn: model.isOn
                    identifier: model.identifier
                    onToggle: card.page.toggleChannel(model.channelIndex)
                }
            }
        }
        AnalysisFootnote {
            width: parent.width
            visible: card.showsSampleRateNote && text !== ""
            text: card.page ? card.page.sampleRateFootnote : ""
        }
        Column {
            id: leadingColumn
            width: parent.width
            spacing: 7
        }
        AnalysisFootnote {
            objectName: "AnalysisNonVoltageChannelsNote"
            width: parent.width
            visible: text !== ""
            text: card.page ? card.page.nonVoltageNote : ""
        }
        Column {
            id: trailingColumn
            width: parent.width
            spacing: 7
        }
        KitWarningLine {
            objectName: "AnalysisNoEligibleChannelsNote"
            width: parent.width
            visible: card.showsNoEligibleNote && text !== ""
            text: card.page ? card.page.noEligibleChannelsNote : ""
        }
    }
}
