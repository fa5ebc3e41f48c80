pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.AnalysisPages
import Nevoscan.Compact

// The Filters step: detrend, high-pass and notch, the reference and its channels (a menu that
// stays open while channels are ticked), then the traces before and after.
PhonePrepareStepArea {
    id: step
    readonly property var values: step.prepare.filtersStep

    PhoneSectionHeader {
        width: parent.width
        title: "Detrend and filters"
        info: "Each runs on the whole recording when the run is saved; Preview draws this window."
        PhoneSectionLink { title: "Preview"; identifier: "DetrendHighPassPreviewButton"; onClicked: step.prepare.previewFilters() }
    }
    PhoneCard {
        PhoneRow {
            title: "Detrend"
            titleStyle: "plain"
            Item {
                width: detrendLabel.implicitWidth
                height: 28
                PhoneButtonArea {
                    objectName: "PreprocessDetrend"
                    accessibleName: "Detrend"
                    onActivated: detrendMenu.open()
                }
                PhonePickLabel { id: detrendLabel; anchors.verticalCenter: parent.verticalCenter; title: step.values.detrendTitle }
                PhoneMenu {
                    id: detrendMenu
                    y: parent.height
                    Repeater {
                        model: [["none", "None"], ["linear", "Linear"], ["polynomial", "Polynomial"], ["movingMedian", "Robust moving median"]]
                        delegate: PhoneMenuChoice {
                            required property var modelData
                            text: modelData[1]
                            isChosen: step.values.detrend === modelData[0]
                            onTriggered: step.prepare.setDetrend(modelData[0])
                        }
                    }
                }
            }
        }
        PhoneSeparator { leading: 18 }
        PhoneRow {
            title: "High-pass"
            titleStyle: "plain"
            Row {
                spacing: 8
                PhoneNumberBox {
                    anchors.verticalCenter: parent.verticalCenter
                    text: step.values.highPassText
                    unit: "Hz"
                    identifier: "PreprocessHighPassValue"
                    onClicked: step.prepare.askHighPass()
                }
                PhoneSwitch {
                    anchors.verticalCenter: parent.verticalCenter
                    label: "High-pass"
                    isOn: step.values.highPassEnabled
                    identifier: "PreprocessHighPassSwitch"
                    onToggled: (isOn) => step.prepare.setHighPassEnabled(isOn)
                }
            }
        }
        PhoneSeparator { leading: 18 }
        PhoneRow {
            title: "Line-noise notch"
            titleStyle: "plain"
            PhoneSegmented {
                options: [{ value: 0, title: "Off" }, { value: 50, title: "50 Hz" }, { value: 60, title: "60 Hz" }]
                selection: step.values.notch
                identifier: "PreprocessNotch"
                onSelected: (value) => step.prepare.setNotch(value)
            }
        }
    }
    PhoneSectionHeader {
        width: parent.width
        title: "Re-reference"
        info: "Average uses the good channels; a channel marked bad stays out."
        PhoneSectionLink { title: "Preview"; identifier: "ReferencePreviewButton"; onClicked: step.prepare.previewReference() }
    }
    PhoneCard {
        PhoneRow {
            title: "Reference"
            titleStyle: "plain"
            Item {
                width: referenceLabel.implicitWidth
                height: 28
                PhoneButtonArea {
                    objectName: "PreprocessReference"
                    accessibleName: "Reference"
                    onActivated: referenceMenu.open()
                }
                PhonePickLabel { id: referenceLabel; anchors.verticalCenter: parent.verticalCenter; title: step.values.referenceTitle }
                PhoneMenu {
                    id: referenceMenu
                    y: parent.height
                    Repeater {
                        model: [["keepCurrent", "As Recorded"], ["commonAverage", "Average"], ["selectedChannels", "Chosen Channels"], ["linkedMastoids", "Linked Mastoids"]]
                        delegate: PhoneMenuChoice {
                            required property var modelData
                            text: modelData[1]
                            isChosen: step.values.reference === modelData[0]
                            onTriggered: step.prepare.setReference(modelData[0])
                        }
                    }
                }
            }
        }
        PhoneSeparator { visible: step.values.usesReferenceChannels; leading: 18 }
        PhoneRow {
            visible: step.values.usesReferenceChannels
            title: "Reference channels"
            titleStyle: "plain"
            Item {
                width: channelsLabel.implicitWidth
                height: 28
                PhoneButtonArea {
                    objectName: "PreprocessReferenceChannels"
                    accessibleName: "Reference channels"
                    onActivated: channelMenu.open()
                }
                PhonePickLabel { id: channelsLabel; anchors.verticalCenter: parent.verticalCenter; title: step.values.referenceChannelsText }
                // Stays open while channels are ticked: its entries are buttons, not menu items
                // (a menu closes on every trigger).
                Popup {
                    id: channelMenu
                    objectName: "PreprocessReferenceChannelsMenu"
                    y: parent.height
                    x: parent.width - width
                    width: 220
                    height: Math.min(channelList.contentHeight + 12, 320)
                    padding: 6
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                    background: Rectangle {
                        radius: 14
                        color: PhonePalette.popoverGround
                        border.width: 0.5
                        border.color: PhonePalette.controlStroke
                    }
                    ListView {
                        id: channelList
                        anchors.fill: parent
                        clip: true
                        model: step.values.referenceChoices
                        delegate: Item {
                            id: choice
                            required property var modelData
                            width: ListView.view.width
                            height: 40
                            PhoneButtonArea {
                                objectName: "PreprocessReferenceChannel-" + choice.modelData.label
                                accessibleName: choice.modelData.label
                                Accessible.checked: choice.modelData.isChosen
                                onActivated: step.prepare.toggleReferenceChannel(choice.modelData.index)
                            }
                            PhoneLineText { x: 12; anchors.verticalCenter: parent.verticalCenter; text: choice.modelData.label; fontName: "preprocessHostRegular15" }
                            PhoneIcon {
                                visible: choice.modelData.isChosen
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                width: 14; height: 14
                                name: "checkmark"; size: 14; weight: "semibold"
                                color: CompactEnvironment.accentColor
                            }
                        }
                    }
                }
            }
        }
    }
    Item { width: 1; height: 12 }
    PhonePreprocessFigure {
        title: "Traces, before and after"
        info: "Grey: the raw window. Blue: the preview of the steps above."
        caption: step.values.traceCaption
        identifier: "PreprocessingBeforeAfterTraceChart"
        legend: PhonePreprocessLegend {
            items: [{ title: "Raw", color: PhonePalette.preprocessTracesTone2 }, { title: "Preview", color: PhonePalette.preprocessTracesStroke2 }]
        }
        ChartItem {
            width: parent.width
            figure: step.prepare.beforeAfterTraces
            dark: PhonePalette.isDark
        }
    }
    Item { width: 1; height: 10 }
    PhonePreprocessPSD { model: step.prepare }
}
