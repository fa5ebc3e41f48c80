import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The channel part of the research range editor: the "Channels" heading with "All", "None" and
// the selected count ("2 of 3", or "2 selected" when the selection holds unlisted channels), the
// chips (from 41 on in a scroll box 224 points high) and the footnote naming the channels that
// are not analysed. `editor` is a ResearchScopeEditorModel; `gridIdentifier` names the chip area
// and is the stem of the two buttons'.
ColumnLayout {
    id: root
    property var editor: null
    property string gridIdentifier: "ResearchScopeChannelsDisclosure"
    property var headingIdentifier: undefined
    readonly property bool scrolls: editor !== null && editor.chipAreaScrolls

    visible: editor !== null && editor.showsChannelPart
    spacing: 7

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 7

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            KitPanelHeading {
                objectName: root.headingIdentifier !== undefined ? root.headingIdentifier : "ResearchScopeChannelsHeading"
                Layout.fillWidth: false
                text: "Channels"
            }
            ExportFlowLinkButton {
                objectName: root.gridIdentifier + "All"
                text: "All"
                Accessible.name: "Select all channels"
                onClicked: root.editor.selectAllChannels()
            }
            ExportFlowLinkButton {
                objectName: root.gridIdentifier + "None"
                text: "None"
                Accessible.name: "Select no channels"
                onClicked: root.editor.selectNoChannels()
            }
            Text {
                objectName: root.gridIdentifier + "Summary"
                text: root.editor ? root.editor.channelSummary : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                font.weight: Font.DemiBold
                color: KitPalette.mutedText
            }
            Item { Layout.fillWidth: true }
        }

        // The chip area: plain up to 40 chips, else a scroll box on the well.
        Rectangle {
            objectName: root.gridIdentifier
            Layout.fillWidth: true
            Layout.preferredHeight: root.scrolls ? root.editor.chipAreaHeight : chips.implicitHeight
            radius: root.scrolls ? 9 : 0
            color: root.scrolls ? KitPalette.withOpacity(KitPalette.insetGround, 0.35) : "transparent"
            border.width: root.scrolls ? 1 : 0
            border.color: KitPalette.line
            clip: root.scrolls
            Accessible.role: Accessible.Grouping
            Accessible.name: "Selected Channels"
            Accessible.description: root.editor ? root.editor.channelAccessibilityValue : ""

            KitChannelGrid {
                id: chips
                objectName: root.gridIdentifier + "Chips"
                x: root.scrolls ? 8 : 0
                y: root.scrolls ? 8 : 0
                width: parent.width - (root.scrolls ? 16 : 0)
                height: root.scrolls ? parent.height - 16 : implicitHeight
                mostInARow: 5
                rowHeight: 30
                minimumCellWidth: KitMetrics.channelGridColumnWidth(root.editor ? root.editor.channelLabels : [], [])
                model: root.editor ? root.editor.channels : null
                view.ScrollBar.vertical: ScrollBar { policy: root.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
                delegate: Item {
                    id: cell
                    required property var channelIndex
                    required property string label
                    required property bool isOn
                    required property string identifier
                    width: chips.cellContentWidth
                    height: chips.rowHeight
                    KitChannelChip {
                        anchors.fill: parent
                        label: cell.label
                        isOn: cell.isOn
                        identifier: cell.identifier
                        onToggle: root.editor.toggleChannel(cell.channelIndex)
                    }
                }
            }
        }
    }

    ExportFlowFootnote {
        objectName: "AnalysisNonVoltageChannelsNote"
        visible: root.editor !== null && root.editor.nonVoltageNote !== undefined && root.editor.nonVoltageNote !== null
        Layout.fillWidth: true
        text: visible ? root.editor.nonVoltageNote : ""
    }
}
