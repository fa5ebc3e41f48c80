import QtQuick
import QtQuick.Layouts
import "qrc:/kit/ui/qml"
import Nevoscan.Workspace 1.0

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
        font.pointSize: WorkspaceKitMetrics.pointSize(12)
        color: faint ? WorkspacePalette.workspaceTertiaryText : WorkspacePalette.workspaceSecondaryText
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
                WorkspacePanelHeading { Layout.fillWidth: true; text: "Export Current View" }
                WorkspacePanelCard {
                    objectName: "UserGuideExportSegmentFromViewer"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "segmentFromViewer"
                    WorkspacePanelLinkRow {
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
                WorkspacePanelHeading { Layout.fillWidth: true; text: "Recording Files" }
                WorkspacePanelCard {
                    objectName: "UserGuideExportSegmentFromFiles"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "segmentFromFiles"
                    WorkspacePanelRow {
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

            WorkspacePanelSection {
                Layout.preferredWidth: 320
                Layout.maximumWidth: 320
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignTop
                title: "Time Range"
                WorkspacePanelRow { width: parent.width; label: "Start"; TrailingText { text: "20 s" } }
                WorkspacePanelRow { width: parent.width; label: "End"; TrailingText { text: "30 s" } }
                WorkspacePanelRow { width: parent.width; label: "Length"; TrailingText { text: "10 s"; faint: true } }
                Item {
                    width: parent.width
                    implicitHeight: shortcuts.implicitHeight + 18
                    height: implicitHeight
                    Column {
                        id: shortcuts
                        x: 12
                        y: 9
                        spacing: 6
                        WorkspaceButton { text: "Use Viewer Window (00:20 to 00:30)"; focusPolicy: Qt.NoFocus }
                        WorkspaceButton { text: "Whole Recording (05:00)"; focusPolicy: Qt.NoFocus }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 7
                WorkspacePanelHeading { Layout.fillWidth: true; text: "Channels"; trailing: "8 of 20" }
                RowLayout {
                    spacing: 6
                    WorkspaceButton { text: "All"; focusPolicy: Qt.NoFocus }
                    WorkspaceButton { text: "Viewer Rows"; focusPolicy: Qt.NoFocus }
                    WorkspaceButton { text: "None"; focusPolicy: Qt.NoFocus }
                }
                WorkspacePanelCard {
                    objectName: "UserGuideExportSegmentChannels"
                    Layout.fillWidth: true
                    Repeater {
                        model: picture.channelLabels
                        delegate: WorkspacePanelRow {
                            required property string modelData
                            required property int index
                            width: parent ? parent.width : 0
                            label: modelData
                            isLast: index === picture.channelLabels.length - 1
                            WorkspaceSymbol {
                                name: "checkmark"
                                size: 12
                                bold: true
                                color: WorkspacePalette.workspaceAccentTint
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
                color: WorkspacePalette.line
            }
            RowLayout {
                id: foot
                y: 10
                width: parent.width
                UserGuideSampleTag { Layout.alignment: Qt.AlignVCenter }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                WorkspaceButton {
                    id: exportButton
                    Layout.alignment: Qt.AlignVCenter
                    isProminent: true
                    focusPolicy: Qt.NoFocus
                    Accessible.name: "Export EDF+"
                    contentItem: Row {
                        spacing: 6
                        WorkspaceSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "scissors"
                            size: 12
                            color: exportButton.foregroundColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Export EDF+"
                            textFormat: Text.PlainText
                            font.pointSize: WorkspaceKitMetrics.pointSize(12)
                            font.weight: Font.DemiBold
                            color: exportButton.foregroundColor
                        }
                    }
                }
            }
        }
    }
}
