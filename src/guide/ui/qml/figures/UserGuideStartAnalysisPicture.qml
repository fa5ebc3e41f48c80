import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.ExportPanels
import Nevoscan.Guide

// The guide's picture of the Start Analysis panel over the sample recording: the range type with
// its strip (20 s to 30 s), the data source and the first twelve channels, all selected, the
// module rows with Power Spectral Analysis chosen, and the bar with Analyze Selected Range. Only
// the highlighted range type follows `kind`; every action does nothing.
Item {
    id: picture
    property string kind: "customSegment"

    implicitWidth: 628
    implicitHeight: stack.implicitHeight

    UserGuideStartAnalysisPictureModel {
        id: sample
        kind: picture.kind
    }

    ColumnLayout {
        id: stack
        width: picture.width
        spacing: 12

        RowLayout {
            spacing: 8
            KitSymbol {
                name: "chart.xyaxis.line"
                size: 13
                bold: true
                color: KitPalette.workspaceAccentFill
            }
            Text {
                text: "Start Analysis"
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
                Layout.preferredWidth: 340
                Layout.maximumWidth: 340
                Layout.alignment: Qt.AlignTop
                spacing: 14

                ColumnLayout {
                    objectName: "UserGuideStartAnalysisRange"
                    Layout.fillWidth: true
                    spacing: 7
                    UserGuideMark.mark: "analysisRange"

                    KitPanelHeading { Layout.fillWidth: true; text: "Analysis Range" }
                    ResearchScopeKindChoices {
                        Layout.fillWidth: true
                        tiles: sample.tiles
                        gridValue: sample.kindGridValue
                        onChosen: (raw) => { sample.chooseTile(raw); picture.kind = sample.kind }
                    }
                    KitRangeStrip {
                        objectName: "UserGuideStartAnalysisStrip"
                        Layout.fillWidth: true
                        durationSeconds: sample.durationSeconds
                        rangeStart: 20
                        rangeEnd: 30
                        start: 20
                        end: 30
                        showsTimes: true
                        interactive: false
                    }
                }

                ColumnLayout {
                    objectName: "UserGuideStartAnalysisSource"
                    Layout.fillWidth: true
                    spacing: 7
                    UserGuideMark.mark: "analysisSource"

                    KitPanelHeading { Layout.fillWidth: true; text: "Data Source" }
                    KitPanelCard {
                        id: sourceCard
                        Layout.fillWidth: true
                        KitPanelRow {
                            width: parent.width
                            label: "Data source"
                            isLast: true
                            KitPickLabel {
                                value: "Raw | Original Recording Data"
                                maximumWidth: Math.max(120, sourceCard.width - 130)
                            }
                        }
                    }
                    ResearchScopeChannelGrid {
                        Layout.fillWidth: true
                        editor: sample.channelEditor
                        gridIdentifier: ""
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 7

                KitPanelHeading { Layout.fillWidth: true; text: "Analysis Module" }
                KitPanelCard {
                    objectName: "UserGuideStartAnalysisModules"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "analysisModule"
                    Repeater {
                        model: sample.modules
                        delegate: ExportFlowChoiceRow {
                            required property var modelData
                            width: parent ? parent.width : 0
                            title: modelData.title
                            detail: modelData.detail
                            trailingDetail: modelData.trailingDetail
                            systemImage: modelData.systemImage
                            isOn: modelData.isOn
                            isLast: modelData.isLast
                            activeFocusOnTab: false
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + 10

            Rectangle {
                width: parent.width
                height: 1
                color: KitPalette.line
            }
            RowLayout {
                id: bar
                y: 10
                width: parent.width
                spacing: 10
                UserGuideSampleTag { Layout.alignment: Qt.AlignVCenter }
                Text {
                    Layout.alignment: Qt.AlignVCenter
                    text: "00:20 to 00:30 | 10 s | 12 channels | Raw"
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.platformSecondary
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                KitButton {
                    id: analyze
                    objectName: "UserGuideStartAnalysisAnalyze"
                    Layout.alignment: Qt.AlignVCenter
                    isProminent: true
                    focusPolicy: Qt.NoFocus
                    UserGuideMark.mark: "analyzeButton"
                    contentItem: Row {
                        spacing: 6
                        KitSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chart.xyaxis.line"
                            size: 12
                            color: analyze.foregroundColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Analyze Selected Range"
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(12)
                            font.weight: Font.DemiBold
                            color: analyze.foregroundColor
                        }
                    }
                }
            }
        }
    }
}
