import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Workspace

// The channel selection panel: search, label prefix, quick selections and the chip grid over a
// working selection that only Save writes; empty placeholders are listed apart and never
// selectable.
KitPanel {
    id: panel
    // The window, outside a viewer screen: its context gives the application.
    property WorkspaceWindowModel workspace: null
    property var recordingId: ""  // the recording's id (a QUuid, or its text)
    // The viewer screen the panel belongs to (its application and recording), when it has one.
    property ViewerModel viewer: null
    readonly property alias model: channels
    signal done()

    objectName: "ChannelsPanel"
    title: "Channels"
    subtitle: channels.subtitle
    systemImage: "checklist"
    closeIdentifier: "ChannelsPanelClose"
    onClose: panel.done()

    ChannelsPanelModel {
        id: channels
        workspace: panel.workspace
        recordingId: panel.recordingId
        viewer: panel.viewer
        onCloseRequested: panel.done()
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: channels.save()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 11
            Layout.bottomMargin: 11
            spacing: 9

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    Layout.preferredHeight: 30
                    Layout.preferredWidth: 260
                    Layout.fillWidth: true
                    Layout.maximumWidth: 260
                    radius: 7
                    color: KitPalette.workspaceSurfaceFill
                    border.width: 1
                    border.color: KitPalette.workspaceControlLine
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 9
                        anchors.rightMargin: 9
                        spacing: 6
                        KitSymbol { name: "magnifyingglass"; size: 13; color: KitPalette.platformSecondary }
                        TextField {
                            objectName: "ChannelSearchField"
                            Layout.fillWidth: true
                            placeholderText: "Search channels"
                            text: channels.searchText
                            background: null
                            padding: 0
                            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                            font.pointSize: KitMetrics.pointSize(13)
                            onTextEdited: channels.searchText = text
                        }
                    }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                KitButton { objectName: "ChannelsSelectAll"; text: "All"; onClicked: channels.selectAll() }
                KitButton { objectName: "ChannelsSelectNone"; text: "None"; onClicked: channels.selectNone() }
                KitButton { text: "First 20"; onClicked: channels.selectFirstTwenty() }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                KitPanelField {
                    Layout.preferredWidth: 150
                    placeholder: "Prefix, e.g. aH"
                    identifier: "ChannelPrefixField"
                    text: channels.prefixText
                    onEdited: (value) => channels.prefixText = value
                }
                KitButton {
                    objectName: "ChannelPrefixOnlyButton"
                    text: "Only"
                    Accessible.name: "Select only the channels starting with the prefix"
                    enabled: channels.hasPrefixMatches
                    onClicked: channels.selectOnlyPrefix()
                }
                KitButton {
                    objectName: "ChannelPrefixAddButton"
                    text: "Add"
                    Accessible.name: "Add the channels starting with the prefix"
                    enabled: channels.hasPrefixMatches
                    onClicked: channels.addPrefix()
                }
                KitInfoMark {
                    title: "Prefix"
                    notes: [{ id: channels.prefixFooterText, text: channels.prefixFooterText }]
                    tint: KitPalette.mutedText
                    size: 12
                    textSize: 11
                }
                Item { Layout.fillWidth: true }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: KitPalette.line }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            Column {
                x: 16
                y: 16
                width: scroll.availableWidth - 32
                spacing: 14
                bottomPadding: 16

                Text {
                    objectName: "ChannelsNoMatch"
                    visible: grid.count === 0
                    width: parent.width
                    text: channels.noMatchText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: KitMetrics.pointSize(13)
                    color: KitPalette.platformSecondary
                }
                KitChannelGrid {
                    id: grid
                    width: parent.width
                    height: implicitHeight
                    mostInARow: 5
                    rowHeight: 34
                    minimumCellWidth: KitMetrics.channelGridColumnWidth(channels.chipTexts, [])
                    model: channels.chips
                    delegate: Item {
                        id: cell
                        required property int channelIndex
                        required property string label
                        required property var detail
                        required property bool isOn
                        width: grid.cellContentWidth
                        height: grid.rowHeight
                        KitChannelChip {
                            anchors.fill: parent
                            label: cell.label
                            detail: cell.detail
                            isOn: cell.isOn
                            identifier: "ChannelCell-" + cell.label
                            onToggle: channels.toggleChannel(cell.channelIndex)
                        }
                    }
                    KitInfoText {
                        identifier: "ChannelsSharedRate"
                        text: channels.sharedRateNote
                    }
                }

                Column {
                    objectName: "EmptyPlaceholderChannels"
                    visible: channels.placeholders.count > 0
                    width: parent.width
                    spacing: 7
                    KitPanelHeading {
                        width: parent.width
                        text: "Empty Placeholders"
                        info: "These channels have no valid calibration: their physical and digital ranges are zero, so there is nothing to draw. Some systems write them between electrode groups (for example \u201CEEG G2-G2\u201D). They are never selected and are left out of montages, average reference, analyses and exports. The stored file keeps them unchanged."
                    }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: channels.placeholders
                            Rectangle {
                                id: placeholder
                                required property string label
                                required property string detail
                                width: Math.max(128, (parent.width - 6 * 3) / 4)
                                height: 38
                                radius: 8
                                color: KitPalette.withOpacity(KitPalette.text, 0.03)
                                Accessible.role: Accessible.StaticText
                                Accessible.name: placeholder.label + ", " + placeholder.detail
                                Accessible.description: "Empty placeholder channel. It cannot be selected."
                                Row {
                                    x: 9
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 8
                                    KitSymbol {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "square.dashed"
                                        size: 14
                                        color: KitPalette.workspaceTertiaryText
                                    }
                                    Column {
                                        spacing: 1
                                        Text {
                                            text: placeholder.label
                                            textFormat: Text.PlainText
                                            font.pointSize: KitMetrics.pointSize(13)
                                            font.weight: Font.Medium
                                            color: KitPalette.platformSecondary
                                        }
                                        Text {
                                            text: placeholder.detail
                                            textFormat: Text.PlainText
                                            font.pointSize: KitMetrics.pointSize(10.5)
                                            color: KitPalette.workspaceTertiaryText
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    footer: [
        KitButton {
            text: "Reset"
            Accessible.description: "Back to the channels a new recording starts with"
            onClicked: channels.resetSelection()
        },
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        KitButton { text: "Cancel"; onClicked: panel.done() },
        KitButton {
            objectName: "ChannelsPanelSave"
            text: "Save"
            isProminent: true
            onClicked: channels.save()
        }
    ]
}
