import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Electrodes
import Nevoscan.Workspace

// The montage panel: mode, reference, bipolar pairs and the preset name over a working montage
// that only Apply writes, as the recording's montage preset.
KitPanel {
    id: panel
    // The window, outside a viewer screen: its context gives the application.
    property WorkspaceWindowModel workspace: null
    property var recordingId: ""  // the recording's id (a QUuid, or its text)
    // The viewer screen the panel belongs to (its application and recording), when it has one.
    property ViewerModel viewer: null
    readonly property alias model: montage
    property bool showsMap: false
    signal done()

    objectName: "MontagePanel"
    title: "Montage"
    subtitle: montage.subtitle
    systemImage: "slider.horizontal.3"
    closeIdentifier: "MontagePanelClose"
    onClose: panel.done()

    MontagePanelModel {
        id: montage
        workspace: panel.workspace
        recordingId: panel.recordingId
        viewer: panel.viewer
        onCloseRequested: panel.done()
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: !panel.showsMap
        onActivated: montage.apply()
    }

    // The map of the montage as set here, before Apply: a tap only focuses the item.
    Item {
        anchors.fill: parent
        visible: panel.showsMap
        Rectangle {
            id: mapBar
            width: parent.width
            height: 49
            color: KitPalette.workspaceBarBackground
            RowLayout {
                x: 16
                width: parent.width - 32
                height: parent.height
                spacing: 10
                KitButton {
                    objectName: "MontageElectrodeMapBack"
                    text: "\u2039 Montage"
                    Accessible.name: "Back"
                    onClicked: panel.showsMap = false
                }
                Text {
                    text: "Electrodes"
                    font.pointSize: KitMetrics.pointSize(15)
                    font.weight: Font.Bold
                    color: KitPalette.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Item { Layout.fillWidth: true }
            }
        }
        Rectangle {
            id: mapDivider
            anchors.top: mapBar.bottom
            width: parent.width
            height: 1
            color: KitPalette.workspaceDividerLine
        }
        Loader {
            // The map pushed over the montage panel.
            objectName: "ElectrodeMapScreen"
            anchors.top: mapDivider.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            active: panel.showsMap
            sourceComponent: WorkspaceElectrodeMapPage {
                viewer: panel.viewer
                workspace: panel.workspace
                recordingId: panel.recordingId
                linked: false
                canPlaceElectrodes: false
                montage: panel.model
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        visible: !panel.showsMap
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        Column {
            x: 16
            y: 16
            width: scroll.availableWidth - 32
            spacing: 16
            bottomPadding: 16

            KitGroupStack {
                width: parent.width
                spacing: 8
                KitPanelHeading { text: "Mode" }
                KitChoice {
                    objectName: "MontageModeChoice"
                    options: montage.modeOptions
                    selection: montage.mode
                    onChosen: (v) => montage.mode = v
                }
                KitInfoText { text: "Referencing and filters are visualization-only. Original data are preserved." }
                KitInfoText {
                    identifier: "MontageNonVoltageChannelsNote"
                    text: montage.nonVoltageNote
                }
            }

            KitPanelSection {
                visible: montage.mode === "Referential"
                width: parent.width
                title: "Reference"
                Column {
                    width: parent.width
                    KitPanelRow {
                        label: "Reference channel"
                        ChannelMenuButton {
                            objectName: "MontageReferenceMenu"
                            title: "Reference channel"
                            value: montage.referenceLabel
                            channels: montage.montageChannels
                            selection: montage.referenceIndex
                            onChosen: (i) => montage.referenceIndex = i
                        }
                    }
                    KitPanelRow {
                        label: "Hide reference channel"
                        isLast: true
                        KitPanelSwitch {
                            title: "Hide reference channel"
                            checked: montage.hideReference
                            onToggled: { montage.hideReference = checked; checked = Qt.binding(() => montage.hideReference) }
                        }
                    }
                }
            }

            KitPanelSection {
                visible: montage.mode === "Bipolar"
                width: parent.width
                title: "Pairs"
                trailing: montage.pairs.count > 0 ? String(montage.pairs.count) : undefined
                footnote: "Scalp 10-20 / 10-10 labels use the standard longitudinal bipolar montage (double banana). Depth or strip contacts pair with the next contact on the same electrode."
                Column {
                    width: parent.width
                    KitPanelRow {
                        label: "Auto-generate bipolar pairs"
                        systemImage: "wand.and.stars"
                        isLast: montage.pairs.count === 0
                        KitButton { objectName: "MontageGeneratePairs"; text: "Generate"; onClicked: montage.generatePairs() }
                    }
                    Repeater {
                        model: montage.pairs
                        KitPanelRow {
                            id: pairRow
                            required property string pairId
                            required property string pairLabel
                            required property bool isFirstPair
                            required property bool isLastPair
                            objectName: "MontagePair-" + pairRow.pairLabel
                            label: pairRow.pairLabel
                            isLast: pairRow.isLastPair
                            KitSegmentedButtons {
                                KitSegment {
                                    contentItem: KitSymbol { name: "chevron.up"; size: 11; color: KitPalette.workspaceText }
                                    showsDivider: true
                                    enabled: !pairRow.isFirstPair
                                    Accessible.name: "Move " + pairRow.pairLabel + " up"
                                    ToolTip.text: "Move Up"
                                    onClicked: montage.movePair(pairRow.pairId, -1)
                                }
                                KitSegment {
                                    contentItem: KitSymbol { name: "chevron.down"; size: 11; color: KitPalette.workspaceText }
                                    showsDivider: true
                                    enabled: !pairRow.isLastPair
                                    Accessible.name: "Move " + pairRow.pairLabel + " down"
                                    ToolTip.text: "Move Down"
                                    onClicked: montage.movePair(pairRow.pairId, 1)
                                }
                                KitSegment {
                                    objectName: "MontageDeletePair-" + pairRow.pairLabel
                                    contentItem: KitSymbol { name: "trash"; size: 11; color: KitPalette.platformRed }
                                    Accessible.name: "Delete " + pairRow.pairLabel
                                    ToolTip.text: "Delete Pair"
                                    onClicked: montage.deletePair(pairRow.pairId)
                                }
                            }
                        }
                    }
                }
            }

            KitPanelSection {
                visible: montage.mode === "Bipolar"
                width: parent.width
                title: "Add Manual Pair"
                footnote: "Manual bipolar pairs are display-only and do not alter the stored EDF header state."
                KitPanelRow {
                    label: "A minus B"
                    isLast: true
                    Row {
                        spacing: 6
                        ChannelMenuButton {
                            title: "A channel"
                            value: montage.manualFirstLabel
                            channels: montage.montageChannels
                            selection: montage.manualFirstIndex
                            onChosen: (i) => montage.manualFirstIndex = i
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "\u2212"
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: KitPalette.platformSecondary
                        }
                        ChannelMenuButton {
                            title: "B channel"
                            value: montage.manualSecondLabel
                            channels: montage.montageChannels
                            selection: montage.manualSecondIndex
                            onChosen: (i) => montage.manualSecondIndex = i
                        }
                        KitButton {
                            objectName: "MontageAddPair"
                            text: "Add pair"
                            enabled: montage.canAddManualPair
                            onClicked: montage.addManualPair()
                        }
                    }
                }
            }

            KitPanelSection {
                width: parent.width
                title: "Electrode Map"
                footnote: "The montage as set here, before Apply, on a head seen from above."
                KitPanelLinkRow {
                    objectName: "MontageElectrodeMapEntry"
                    title: "Show on the Electrode Map"
                    systemImage: "circle.grid.cross"
                    isLast: true
                    onClicked: panel.showsMap = true
                }
            }

            Column {
                width: parent.width
                spacing: 7
                KitPanelHeading { width: parent.width; text: "Preset" }
                KitPanelField {
                    objectName: "MontagePresetName"
                    width: parent.width
                    placeholder: "Preset name"
                    text: montage.presetName
                    onEdited: (value) => montage.presetName = value
                }
            }
        }
    }

    footer: [
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        KitButton { objectName: "MontagePanelCancel"; text: "Cancel"; onClicked: panel.done() },
        KitButton {
            objectName: "MontagePanelApply"
            text: "Apply"
            isProminent: true
            onClicked: montage.apply()
        }
    ]
}
