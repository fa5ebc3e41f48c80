import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.ExportPanels

// The guide's picture of the first three steps of Batch Handoff: what to export (Generate
// Complete Handoffs), the recordings (All Recordings, three selected) and the windows (Split Full
// Recordings into Segments of 60 s without overlap), with the wizard's title bar and foot. The
// choice cards are the wizard's own; every row and button does nothing.
Item {
    id: picture

    implicitWidth: 628
    implicitHeight: stack.implicitHeight

    component TrailingText: Text {
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(12)
        color: KitPalette.workspaceSecondaryText
    }

    ColumnLayout {
        id: stack
        width: picture.width
        spacing: 12

        UserGuideBatchTitle { Layout.fillWidth: true; trailing: "Steps 1 to 3 of 6" }

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            ColumnLayout {
                Layout.preferredWidth: 300
                Layout.maximumWidth: 300
                Layout.alignment: Qt.AlignTop
                spacing: 7

                KitPanelHeading { Layout.fillWidth: true; text: "1. Choose What to Export" }
                BatchChoiceCard {
                    Layout.fillWidth: true
                    label: "Choose What to Export"
                    current: "ultimatePackage"
                    choices: [{ raw: "package", title: "Export Batch Setup" },
                              { raw: "ultimatePackage", title: "Generate Complete Handoffs" }]
                    UserGuideMark.mark: "batchExport"
                }
                KitPanelHeading { Layout.fillWidth: true; Layout.topMargin: 7; text: "2. Choose Recordings" }
                BatchChoiceCard {
                    Layout.fillWidth: true
                    label: "Choose Recordings"
                    current: "All recent"
                    choices: [{ raw: "All recent", title: "All Recordings" },
                              { raw: "Project", title: "Recordings in a Project" },
                              { raw: "Manual selection", title: "Choose Recordings Manually" }]
                    UserGuideMark.mark: "batchRecordings"
                }
                KitPanelCard {
                    Layout.fillWidth: true
                    KitPanelFactRow {
                        width: parent.width
                        label: "Selected recordings"
                        value: "3"
                        isLast: true
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 7

                KitPanelHeading { Layout.fillWidth: true; text: "3. Windows" }
                BatchChoiceCard {
                    objectName: "UserGuideBatchWindowModes"
                    Layout.fillWidth: true
                    label: "Choose Windows"
                    current: "Full recording segments"
                    choices: [{ raw: "Fixed window for all recordings", title: "Same Range for Every Recording" },
                              { raw: "Per-recording windows", title: "Set a Range for Each Recording" },
                              { raw: "Full recording segments", title: "Split Full Recordings into Segments" },
                              { raw: "Saved Windows", title: "Use Saved Windows" },
                              { raw: "Manual window list", title: "Build a Window List" }]
                    UserGuideMark.mark: "batchWindows"
                }
                KitPanelSection {
                    Layout.topMargin: 7
                    title: "Segments"
                    UserGuideMark.mark: "batchSegments"
                    KitPanelRow { width: parent.width; label: "Segment length"; TrailingText { text: "60 s" } }
                    KitPanelRow { width: parent.width; label: "Overlap"; isLast: true; TrailingText { text: "0%" } }
                }
                KitPanelNote {
                    Layout.fillWidth: true
                    systemImage: "exclamationmark.triangle"
                    text: "1 shorter final segment will show a comparison warning."
                    tone: "caution"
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
                KitButton { Layout.alignment: Qt.AlignVCenter; text: "Back"; focusPolicy: Qt.NoFocus }
                BatchGoldButton {
                    Layout.alignment: Qt.AlignVCenter
                    text: "Continue"
                    trailingSymbol: "arrow.right"
                    focusPolicy: Qt.NoFocus
                }
            }
        }
    }
}
