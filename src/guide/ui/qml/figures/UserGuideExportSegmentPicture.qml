import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The guide's picture of Export Segment: the two ways in (the "Export Segment as EDF+…" rows of
// Export Current View and of Recording Files), then the sheet's time range, 20 s to 30 s of the
// sample recording, with its two shortcuts, the channel chooser with eight of twenty channels
// ticked, and the foot with Export EDF+. Every row and button does nothing.
Item {
    id: picture
    readonly property var channelLabels: ["Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T7"]

    implicitWidth: 628
    implicitHeight: stack.implicitHeight

    component TrailingText: Text {
        property bool faint: false
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(12)
        color: faint ? KitPalette.workspaceTertiaryText : KitPalette.workspaceSecondaryText
    }

    ColumnLayout {
        id: stack
        width: picture.width
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "Export Current View" }
                KitPanelCard {
                    objectName: "UserGuideExportSegmentFromViewer"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "segmentFromViewer"
                    KitPanelLinkRow {
                        width: parent.width
                        title: "Export Segment as EDF+…"
                        systemImage: "scissors"
                        isLast: true
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "Recording Files" }
                KitPanelCard {
                    objectName: "UserGuideExportSegmentFromFiles"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "segmentFromFiles"
                    KitPanelRow {
                        width: parent.width
                        label: "Export Segment as EDF+…"
                        systemImage: "scissors"
                        isLast: true
                        TrailingText { text: "›"; faint: true }
                    }
                }
            }
        }

        RowLayout {
            objectName: "UserGuideExportSegmentRange"
            Layout.fillWidth: true
            spacing: 14
            UserGuideMark.mark: "segmentRange"

            KitPanelSection {
                Layout.preferredWidth: 320
                Layout.maximumWidth: 320
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignTop
                title: "Time Range"
                KitPanelRow { width: parent.width; label: "Start"; TrailingText { text: "20 s" } }
                KitPanelRow { width: parent.width; label: "End"; TrailingText { text: "30 s" } }
                KitPanelRow { width: parent.width; label: "Length"; TrailingText { text: "10 s"; faint: true } }
                Item {
                    width: parent.width
                    implicitHeight: shortcuts.implicitHeight + 18
                    height: implicitHeight
                    Column {
                        id: shortcuts
                        x: 12
                        y: 9
                        spacing: 6
                        KitButton { text: "Use Viewer Window (00:20 to 00:30)"; focusPolicy: Qt.NoFocus }
                        KitButton { text: "Whole Recording (05:00)"; focusPolicy: Qt.NoFocus }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "Channels"; trailing: "8 of 20" }
                RowLayout {
                    spacing: 6
                    KitButton { text: "All"; focusPolicy: Qt.NoFocus }
                    KitButton { text: "Viewer Rows"; focusPolicy: Qt.NoFocus }
                    KitButton { text: "None"; focusPolicy: Qt.NoFocus }
                }
                KitPanelCard {
                    objectName: "UserGuideExportSegmentChannels"
                    Layout.fillWidth: true
                    Repeater {
                        model: picture.channelLabels
                        delegate: KitPanelRow {
                            required property string modelData
                            required property int index
                            width: parent ? parent.width : 0
                            label: modelData
                            isLast: index === picture.channelLabels.length - 1
                            KitSymbol {
                                name: "checkmark"
                                size: 12
                                bold: true
                                color: KitPalette.workspaceAccentTint
                            }
                        }
                    }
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
                KitButton {
                    id: exportButton
                    Layout.alignment: Qt.AlignVCenter
                    isProminent: true
                    focusPolicy: Qt.NoFocus
                    Accessible.name: "Export EDF+"
                    contentItem: Row {
                        spacing: 6
                        KitSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "scissors"
                            size: 12
                            color: exportButton.foregroundColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Export EDF+"
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(12)
                            font.weight: Font.DemiBold
                            color: exportButton.foregroundColor
                        }
                    }
                }
            }
        }
    }
}
