import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.ExportPanels

// The guide's picture of the last step of Batch Handoff: the check before export with a blocking
// and a warning issue, the row with Back and Generate, and the result of a finished run with its
// two follow-up buttons. The issue notes and the gold button are the wizard's own; every button
// does nothing.
Item {
    id: picture

    implicitWidth: 628
    implicitHeight: stack.implicitHeight

    ColumnLayout {
        id: stack
        width: picture.width
        spacing: 12

        UserGuideBatchTitle { Layout.fillWidth: true; trailing: "Step 6 of 6" }

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            ColumnLayout {
                Layout.preferredWidth: 330
                Layout.maximumWidth: 330
                Layout.alignment: Qt.AlignTop
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "6. Check Before Export" }
                KitPanelCard {
                    objectName: "UserGuideBatchCheckFacts"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "batchCheck"
                    KitPanelFactRow { width: parent.width; label: "Ready"; value: "10" }
                    KitPanelFactRow { width: parent.width; label: "Warnings"; value: "1" }
                    KitPanelFactRow { width: parent.width; label: "Blocked"; value: "1" }
                    KitPanelFactRow { width: parent.width; label: "Skipped by exclusion policy"; value: "1" }
                    KitPanelFactRow {
                        width: parent.width
                        label: "Saved result name"
                        value: "Ultimate Research Handoff Package"
                        isLast: true
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 22
                spacing: 6
                BatchIssueNote {
                    objectName: "UserGuideBatchBlockingIssue"
                    Layout.fillWidth: true
                    message: "QVR-3F2A, 05:00 to 06:00: the window ends after the recording (05:00)."
                    isBlocking: true
                }
                BatchIssueNote {
                    objectName: "UserGuideBatchWarningIssue"
                    Layout.fillWidth: true
                    message: "QVR-91C4, 04:00 to 04:41: the final segment is 41 s, shorter than the others."
                    isBlocking: false
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            KitButton { Layout.alignment: Qt.AlignVCenter; text: "Back"; focusPolicy: Qt.NoFocus }
            BatchGoldButton {
                objectName: "UserGuideBatchGenerate"
                Layout.alignment: Qt.AlignVCenter
                text: "Generate 10 Complete Handoffs | Skip 2"
                leadingSymbol: "shippingbox.and.arrow.backward"
                focusPolicy: Qt.NoFocus
                UserGuideMark.mark: "batchGenerate"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            ColumnLayout {
                Layout.preferredWidth: 330
                Layout.maximumWidth: 330
                Layout.alignment: Qt.AlignTop
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "Result" }
                KitPanelCard {
                    objectName: "UserGuideBatchResultFacts"
                    Layout.fillWidth: true
                    UserGuideMark.mark: "batchResult"
                    KitPanelFactRow { width: parent.width; label: "Generated"; value: "7" }
                    KitPanelFactRow { width: parent.width; label: "Skipped"; value: "2" }
                    KitPanelFactRow { width: parent.width; label: "Failed"; value: "0" }
                    KitPanelFactRow { width: parent.width; label: "Cancelled"; value: "3"; isLast: true }
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 22
                spacing: 6
                KitButton {
                    id: share
                    isProminent: true
                    focusPolicy: Qt.NoFocus
                    Accessible.name: "Verify & Share Saved Files"
                    contentItem: Row {
                        spacing: 6
                        KitSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "square.and.arrow.up"
                            size: 12
                            color: share.foregroundColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Verify & Share Saved Files"
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(12)
                            font.weight: Font.DemiBold
                            color: share.foregroundColor
                        }
                    }
                }
                KitButton { text: "Open in Workspace"; focusPolicy: Qt.NoFocus }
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
                Item { Layout.fillWidth: true }
            }
        }
    }
}
