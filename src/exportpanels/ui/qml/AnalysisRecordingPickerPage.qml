import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "qrc:/kit/ui/qml"
import Nevoscan.Kit 1.0
import Nevoscan.Export 1.0

// A recording picker of the Analysis section: the imported recordings as a table (four columns
// from 520 points, three below), or "No imported recordings". `picker` "module" starts an
// analysis (of `module` when given: its page tab opens at once), "handoff" a Research Handoff
// (one page tab per recording). A row that opens no tab pushes the Start Analysis panel for its
// recording on the page's own stack, whose back returns to the table.
Item {
    id: root
    property alias workspace: picker.workspace
    property alias picker: picker.picker
    property alias module: picker.module
    readonly property alias model: picker
    readonly property alias stack: stack

    AnalysisRecordingPickerModel { id: picker }

    // A row's click: a page tab, or the panel pushed here.
    function openRow(recordingId) {
        if (picker.open(recordingId) === "push" && picker.picker === "module")
            stack.push(launcherPage, {recordingId: recordingId})
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: tablePage
    }

    Component {
        id: tablePage
        KitColumnPage {
            objectName: picker.identifier
            title: picker.title
            info: picker.info
            backTitle: picker.backTitle
            Accessible.role: Accessible.Grouping
            Accessible.name: picker.title

            Flickable {
                id: scroll
                anchors.fill: parent
                contentWidth: width
                contentHeight: content.implicitHeight + 14
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                ColumnLayout {
                    id: content
                    x: 16
                    width: Math.min(scroll.width - 32, 980)
                    spacing: 0
                    // Measured on the whole width offered, margins included.
                    readonly property bool wide: picker.isWide(scroll.width)
                    readonly property var columns: picker.columns(wide)

                    KitListEmptyState {
                        objectName: "AnalysisRecordingPickerEmpty"
                        visible: picker.rows.count === 0
                        Layout.fillWidth: true
                        Layout.topMargin: 30
                        Layout.preferredHeight: visible ? implicitHeight : 0
                        title: picker.emptyTitle
                        systemImage: picker.emptySymbol
                        detail: picker.emptyDetail
                    }

                    KitPanelCard {
                        objectName: "AnalysisRecordingTable"
                        visible: picker.rows.count > 0
                        Layout.fillWidth: true
                        readonly property bool wide: content.wide

                        // The column titles.
                        Item {
                            objectName: "AnalysisRecordingTableHeader"
                            width: parent ? parent.width : 0
                            height: 30
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 16
                                anchors.rightMargin: 16
                                spacing: 10
                                Repeater {
                                    model: content.columns
                                    delegate: Text {
                                        required property var modelData
                                        objectName: "AnalysisRecordingColumn-" + modelData.title
                                        Layout.fillWidth: modelData.width === undefined
                                        Layout.preferredWidth: modelData.width === undefined ? 1 : modelData.width
                                        text: modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pointSize: KitMetrics.pointSize(10)
                                        font.bold: true
                                        font.letterSpacing: 0.2
                                        color: KitPalette.mutedText
                                    }
                                }
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: KitPalette.workspaceDividerLine
                            }
                        }

                        Repeater {
                            model: picker.rows
                            delegate: AbstractButton {
                                id: row
                                required property var model
                                objectName: row.model.identifier
                                width: parent ? parent.width : 0
                                implicitHeight: Math.max(40, cells.implicitHeight + 12)
                                Accessible.name: row.model.title
                                Accessible.description: row.model.detail
                                background: Item { PointerHighlight {} }
                                onClicked: root.openRow(row.model.id)
                                contentItem: Item {
                                    RowLayout {
                                        id: cells
                                        anchors.left: parent.left
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        anchors.leftMargin: 16
                                        anchors.rightMargin: 16
                                        spacing: 10
                                        // Wide: the name and the anonymised id in their own columns.
                                        Text {
                                            visible: content.wide
                                            Layout.fillWidth: true
                                            Layout.preferredWidth: 1
                                            text: row.model.title
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font.pointSize: KitMetrics.pointSize(13)
                                            font.weight: Font.DemiBold
                                            color: KitPalette.workspaceText
                                        }
                                        Text {
                                            visible: content.wide
                                            Layout.fillWidth: true
                                            Layout.preferredWidth: 1
                                            text: row.model.anonymisedID
                                            textFormat: Text.PlainText
                                            elide: Text.ElideMiddle
                                            maximumLineCount: 1
                                            font.pointSize: KitMetrics.pointSize(13)
                                            color: KitPalette.workspaceSecondaryText
                                        }
                                        // Narrow: the name over its anonymised id.
                                        KitTableTitleCell {
                                            visible: !content.wide
                                            Layout.fillWidth: true
                                            title: row.model.title
                                            detail: row.model.detail
                                            detailLineLimit: 2
                                        }
                                        Text {
                                            Layout.preferredWidth: 76
                                            text: row.model.duration
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            font.pointSize: KitMetrics.pointSize(13)
                                            color: KitPalette.workspaceSecondaryText
                                        }
                                        Text {
                                            Layout.preferredWidth: 70
                                            text: row.model.channels
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            font.pointSize: KitMetrics.pointSize(13)
                                            color: KitPalette.workspaceSecondaryText
                                        }
                                    }
                                }
                                Rectangle {
                                    visible: !row.model.isLast
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 1
                                    color: KitPalette.workspaceDividerLine
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: launcherPage
        StartAnalysisPanel {
            workspace: root.workspace
            isPresented: true
            KitEnvironment.usesWorkspacePanels: true
            onDismiss: stack.pop()
            onLaunched: stack.pop()
        }
    }
}
