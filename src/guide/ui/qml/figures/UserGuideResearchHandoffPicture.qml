import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.ExportPanels
import Nevoscan.Guide

// The guide's picture of the Research Handoff panel for 20 s to 30 s of the sample recording: the
// header, the range type with the range rows, the data source, the standard contents, the
// add-ons with their two switches, the summary note and the foot with Generate. It registers the
// targets of both handoff figures; the figure numbers those of its own kind. Only the highlighted
// range type follows `kind`; the rows and the summary keep their custom-segment texts.
Item {
    id: picture
    property string kind: "customSegment"

    implicitWidth: 628
    implicitHeight: stack.implicitHeight

    UserGuideResearchHandoffPictureModel {
        id: sample
        kind: picture.kind
    }

    component TrailingText: Text {
        property bool faint: false
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(12)
        color: faint ? KitPalette.workspaceTertiaryText : KitPalette.workspaceSecondaryText
    }

    ColumnLayout {
        id: stack
        width: picture.width
        spacing: 12

        RowLayout {
            objectName: "UserGuideResearchHandoffHeader"
            spacing: 8
            UserGuideMark.mark: "handoffOpen"
            UserGuideMark.placement: "beside"
            KitSymbol {
                name: "shippingbox.fill"
                size: 13
                bold: true
                color: KitPalette.workspaceAccentFill
            }
            Text {
                text: "Research Handoff"
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(12.5)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceText
            }
            Text {
                text: "Sample"
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.workspaceTertiaryText
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            ColumnLayout {
                Layout.preferredWidth: 300
                Layout.maximumWidth: 300
                Layout.alignment: Qt.AlignTop
                spacing: 7

                KitPanelHeading { Layout.fillWidth: true; text: "Data Range" }
                ResearchScopeKindChoices {
                    objectName: "UserGuideResearchHandoffKinds"
                    Layout.fillWidth: true
                    tiles: sample.tiles
                    gridValue: sample.kindGridValue
                    UserGuideMark.mark: "handoffRange"
                    onChosen: (raw) => { sample.chooseTile(raw); picture.kind = sample.kind }
                }
                KitPanelCard {
                    objectName: "UserGuideResearchHandoffRangeRows"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "handoffChecks"
                    KitPanelRow { width: parent.width; label: "Start"; TrailingText { text: "20.00 s" } }
                    KitPanelRow { width: parent.width; label: "End"; TrailingText { text: "30.00 s" } }
                    KitPanelRow { width: parent.width; label: "Duration"; TrailingText { text: "10 s"; faint: true } }
                    KitPanelRow {
                        width: parent.width
                        label: "Recording"
                        isLast: true
                        TrailingText { text: "Sample"; faint: true }
                    }
                }
                KitPanelHeading { Layout.fillWidth: true; Layout.topMargin: 7; text: "Data Source" }
                KitPanelCard {
                    id: handoffSourceCard
                    objectName: "UserGuideResearchHandoffSource"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "handoffSource"
                    KitPanelRow {
                        width: parent.width
                        label: "Data source"
                        isLast: true
                        KitPickLabel {
                            value: "Raw | Original Recording Data"
                            maximumWidth: Math.max(120, handoffSourceCard.width - 130)
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 7

                KitPanelHeading { Layout.fillWidth: true; text: "Standard Contents"; trailing: "always included" }
                KitPanelCard {
                    Layout.fillWidth: true
                    Repeater {
                        model: sample.standardContents
                        delegate: ExportFlowCheckRow {
                            required property string modelData
                            required property int index
                            text: modelData
                            isLast: index === sample.standardContents.length - 1
                        }
                    }
                }
                KitPanelSection {
                    objectName: "UserGuideResearchHandoffAddOns"
                    Layout.topMargin: 7
                    title: "Optional Add-ons"
                    UserGuideMark.mark: "handoffAddOns"
                    KitPanelRow {
                        width: parent.width
                        label: "Include PSD outputs"
                        KitPanelSwitch { title: "Include PSD outputs"; checked: true; checkable: false; focusPolicy: Qt.NoFocus }
                    }
                    ExportFlowLongRow {
                        label: "Include De-identified EDF Copy"
                        detail: "Covers the complete recording, not only the selected data range"
                        isLast: true
                        KitPanelSwitch {
                            title: "Include De-identified EDF Copy"
                            checked: false
                            checkable: false
                            focusPolicy: Qt.NoFocus
                        }
                    }
                }
                KitPanelNote {
                    objectName: "UserGuideResearchHandoffSummary"
                    Layout.fillWidth: true
                    Layout.topMargin: 7
                    systemImage: "shippingbox"
                    title: "Selected Data Range: Custom Segment | 20.00-30.00 s"
                    text: "Create a Research Handoff for 20.00-30.00 s using Raw | Original Recording Data from 20 channels."
                    tone: "neutral"
                    keeps: "summary"
                    UserGuideMark.mark: "handoffSummary"
                }
            }
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: foot.implicitHeight + 10

            Rectangle {
                width: parent.width
                height: 1
                color: KitPalette.line
            }
            RowLayout {
                id: foot
                y: 10
                width: parent.width
                UserGuideSampleTag { Layout.alignment: Qt.AlignVCenter }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                KitPickLabel { Layout.alignment: Qt.AlignVCenter; value: "More Individual Exports" }
                KitButton {
                    id: generate
                    Layout.alignment: Qt.AlignVCenter
                    isProminent: true
                    focusPolicy: Qt.NoFocus
                    Accessible.name: "Generate Research Handoff"
                    contentItem: Row {
                        spacing: 6
                        KitSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "shippingbox.fill"
                            size: 12
                            color: generate.foregroundColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Generate Research Handoff"
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(12)
                            font.weight: Font.DemiBold
                            color: generate.foregroundColor
                        }
                    }
                }
            }
        }
    }
}
