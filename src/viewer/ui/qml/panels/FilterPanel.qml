import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Workspace

// The display filter panel: high-pass, low-pass and notch with their values, and the preview
// rate. Every change is written to the owner at once (the viewer given as `viewer`, else the
// recording's own viewer filter), so closing commits nothing and loses nothing.
KitPanel {
    id: panel
    // The window, outside a viewer screen: its context gives the application.
    property WorkspaceWindowModel workspace: null
    property var recordingId: ""  // the recording's id (a QUuid, or its text)
    // The viewer screen the panel belongs to (its application and recording), when it has one.
    property ViewerModel viewer: null
    readonly property alias model: filter
    signal done()

    objectName: "FilterPanel"
    title: "Filter"
    subtitle: filter.subtitle
    systemImage: "camera.filters"
    closeIdentifier: "FilterPanelClose"
    onClose: panel.done()

    FilterPanelModel {
        id: filter
        workspace: panel.workspace
        recordingId: panel.recordingId
        viewer: panel.viewer
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: panel.done()
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        KitGroupStack {
            x: 16
            y: 16
            width: scroll.availableWidth - 32
            spacing: 16

            KitPanelSection {
                title: "Display Filters"
                footnote: "Turn on any combination. High-pass and low-pass are first-order filters and the notch is a second-order filter; all run forward in time, so they shift the phase a little. A higher Q makes the notch narrower."
                Column {
                    width: parent.width
                    KitPanelRow {
                        label: "High-pass"
                        Row {
                            spacing: 8
                            KitStepper {
                                objectName: "FilterHighPassCutoff"
                                visible: filter.highPassOn
                                value: filter.highPassHz
                                lower: 0.01; upper: 40; step: 0.5
                                text: filter.highPassText
                                onValueEdited: (v) => filter.setHighPassHz(v)
                            }
                            KitPanelSwitch {
                                title: "High-pass"
                                identifier: "FilterHighPassToggle"
                                anchors.verticalCenter: parent.verticalCenter
                                checked: filter.highPassOn
                                onToggled: { filter.setHighPassEnabled(checked); checked = Qt.binding(() => filter.highPassOn) }
                            }
                        }
                    }
                    KitPanelRow {
                        label: "Low-pass"
                        Row {
                            spacing: 8
                            KitStepper {
                                objectName: "FilterLowPassCutoff"
                                visible: filter.lowPassOn
                                value: filter.lowPassHz
                                lower: 1; upper: 120; step: 1
                                text: filter.lowPassText
                                onValueEdited: (v) => filter.setLowPassHz(v)
                            }
                            KitPanelSwitch {
                                title: "Low-pass"
                                identifier: "FilterLowPassToggle"
                                anchors.verticalCenter: parent.verticalCenter
                                checked: filter.lowPassOn
                                onToggled: { filter.setLowPassEnabled(checked); checked = Qt.binding(() => filter.lowPassOn) }
                            }
                        }
                    }
                    KitPanelRow {
                        label: "Notch"
                        isLast: !filter.notchOn
                        KitChoice {
                            objectName: "FilterNotchPicker"
                            options: filter.notchChoices
                            selection: filter.notchChoice
                            onChosen: (v) => filter.setNotchChoice(v)
                        }
                    }
                    KitPanelRow {
                        visible: filter.notchOn
                        label: "Notch Q"
                        isLast: true
                        KitStepper {
                            objectName: "FilterNotchQ"
                            value: filter.notchQ
                            lower: 5; upper: 100; step: 5
                            text: filter.notchQText
                            onValueEdited: (v) => filter.setNotchQ(v)
                        }
                    }
                }
            }

            KitPanelSection {
                title: "Downsample Preview"
                footnote: "10 Hz preview is available for low-frequency inspection."
                KitPanelRow {
                    label: "Preview rate"
                    isLast: true
                    KitPickLabel {
                        id: rateLabel
                        objectName: "FilterPreviewRate"
                        value: filter.previewRate
                        Accessible.name: "Preview rate"
                        TapHandler { onTapped: rateMenu.popup(rateLabel, 0, rateLabel.height) }
                        Menu {
                            id: rateMenu
                            title: "Preview rate"
                            Repeater {
                                model: filter.previewRates
                                MenuItem {
                                    required property string modelData
                                    text: modelData
                                    checkable: true
                                    checked: modelData === filter.previewRate
                                    onTriggered: filter.setPreviewRate(modelData)
                                }
                            }
                        }
                    }
                }
            }

            KitPanelNote {
                systemImage: "eye"
                text: "Filters are applied for visualization only. Original data are preserved."
                tone: "neutral"
            }
        }
    }

    footer: [
        KitButton {
            objectName: "FilterTurnAllOff"
            text: "Turn All Filters Off"
            enabled: filter.turnAllOffEnabled
            onClicked: filter.turnAllFiltersOff()
        },
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        KitButton {
            objectName: "FilterPanelDone"
            text: "Done"
            isProminent: true
            onClicked: panel.done()
        }
    ]
}
