import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.WorkspacePages 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// The detail column of the selected recent item: a saved analysis run's column, a preprocessing
// run's (its reports, Open Recording in Tab, a handoff from the run), a handoff's (its files'
// state, verify-then-share, Open Recording in Tab), the placeholder of an item that is gone, or
// "No Longer Saved" for a selection that left the recent items.
Rectangle {
    id: column
    property var model
    property var workspace
    readonly property var item: model.selected
    readonly property string kind: item.columnKind || ""
    Analysis.AnalysisSectionStyle { id: looks }
    objectName: "WorkspaceItemColumn"
    color: looks.columnGround

    KitListEmptyState {
        anchors.fill: parent
        visible: column.kind === "noLongerSaved"
        title: "No Longer Saved"
        systemImage: "tray"
        detail: "This item was removed."
    }
    KitListEmptyState {
        anchors.fill: parent
        anchors.topMargin: 16
        visible: column.kind === "unavailable"
        title: column.item.unavailableTitle || ""
        systemImage: "exclamationmark.triangle"
        detail: "The referenced local item is no longer available. No replacement recording or run was guessed."
    }

    // A saved analysis run: the Analysis section's own column; its Open Run opens the item page.
    Loader {
        anchors.fill: parent
        active: column.kind === "analysis"
        sourceComponent: Item {
            AnalysisSectionModel {
                id: runs
                workspace: column.workspace
                Component.onCompleted: selectRun(column.item.sourceId)
                onPlaceChanged: if (page === "run") { returnToColumns(); column.model.openItemPage() }
            }
            Analysis.AnalysisRunColumn { anchors.fill: parent; model: runs }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        visible: column.kind === "preprocessing" || column.kind === "handoff"
        contentWidth: availableWidth
        clip: true
        ColumnLayout {
            width: scroll.availableWidth
            spacing: 0
            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 12
                spacing: 6
                Text {
                    objectName: "WorkspaceItemColumnTitle"
                    Layout.fillWidth: true
                    text: column.item.title || ""
                    font.pointSize: looks.pt(18); font.weight: 650
                    color: looks.primaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.Heading
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: column.item.chips || []
                        KitChip {
                            required property var modelData
                            text: modelData.text
                            tone: modelData.tone
                            HoverHandler { id: chipHover }
                            KitToolTip { text: modelData.tip; shown: chipHover.hovered }
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 6
                spacing: 6
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle {
                        objectName: "WorkspaceItemOpenButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 32
                        radius: 7
                        color: looks.accent
                        Accessible.role: Accessible.Button
                        Accessible.name: column.item.mainTitle || ""
                        Row {
                            anchors.centerIn: parent
                            spacing: 7
                            KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: column.item.mainSymbol || ""; size: 13; color: looks.accentForeground }
                            Text { text: column.item.mainTitle || ""; font.pointSize: looks.pt(13); font.weight: Font.Medium; color: looks.accentForeground }
                        }
                        TapHandler { onTapped: column.model.openItemPage() }
                    }
                    Rectangle {
                        id: reportButton
                        objectName: "WorkspaceItemReportMenu"
                        visible: column.kind === "preprocessing"
                        Layout.preferredWidth: 38
                        Layout.preferredHeight: 32
                        radius: 7
                        color: looks.controlGround
                        border.color: looks.controlBorder
                        opacity: reportTap.pressed ? 0.72 : 1
                        Accessible.role: Accessible.Button
                        Accessible.name: "Export Report"
                        HoverHandler { id: reportHover }
                        KitToolTip { text: "Export Report"; shown: reportHover.hovered }
                        KitSymbol { anchors.centerIn: parent; name: "square.and.arrow.up"; size: 13; color: looks.primaryText }
                        TapHandler { id: reportTap; onTapped: reportMenu.popup(reportButton, 0, reportButton.height + 4) }
                        Menu {
                            id: reportMenu
                            MenuItem { objectName: "PreprocessingRunReportCSV"; text: "Export Report as CSV"; onTriggered: column.model.exportReport("csv") }
                            MenuItem { objectName: "PreprocessingRunReportJSON"; text: "Export Report as JSON"; onTriggered: column.model.exportReport("json") }
                            MenuItem { objectName: "PreprocessingRunReportPNG"; text: "Export Report as PNG"; onTriggered: column.model.exportReport("png") }
                            MenuItem { objectName: "PreprocessingRunReportAll"; text: "Export All Results"; onTriggered: column.model.exportReport("complete") }
                        }
                    }
                    VerifiedExportShareButton {
                        visible: column.kind === "handoff"
                        workspace: column.workspace
                        recordId: column.kind === "handoff" ? column.item.sourceId : ""
                        iconOnly: true
                    }
                }
                KitExportResult {
                    Layout.fillWidth: true
                    visible: column.kind === "preprocessing" && (hasArtifact || hasStatus)
                    artifact: column.item.result ? column.item.result.artifact : undefined
                    status: column.item.result ? column.item.result.status : undefined
                }
            }

            KitGroupTitle {
                Layout.fillWidth: true
                text: column.kind === "handoff" ? "Saved with the Handoff" : "Saved with the Run"
            }
            KitColumnCard {
                Layout.fillWidth: true
                Repeater {
                    model: column.item.facts || []
                    Item {
                        required property var modelData
                        width: parent ? parent.width : 0
                        implicitHeight: Math.max(34, factStack.implicitHeight + 12)
                        ColumnLayout {
                            id: factStack
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.leftMargin: 11
                            anchors.rightMargin: 11
                            spacing: 3
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 9
                                KitSymbol { name: modelData.symbol; size: 14; color: looks.accent; Layout.preferredWidth: 16 }
                                Text { text: modelData.label; font.pointSize: looks.pt(13); color: looks.primaryText }
                                Text {
                                    visible: !modelData.stacked
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 6
                                    text: modelData.value
                                    horizontalAlignment: Text.AlignRight
                                    font.pointSize: looks.pt(12)
                                    color: looks.tertiaryText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    textFormat: Text.PlainText
                                }
                            }
                            TextEdit {
                                visible: modelData.stacked
                                Layout.fillWidth: true
                                Layout.leftMargin: 25
                                text: modelData.value
                                readOnly: true
                                selectByMouse: true
                                wrapMode: TextEdit.Wrap
                                font.pointSize: looks.pt(12)
                                color: looks.tertiaryText
                                textFormat: TextEdit.PlainText
                            }
                        }
                        Rectangle { visible: !modelData.isLast; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }
                    }
                }
            }
            OverviewCaution {
                Layout.fillWidth: true
                visible: (column.item.availabilityReason || "") !== ""
                text: column.item.availabilityReason || ""
            }
            OverviewCaution {
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: column.kind === "preprocessing" && (column.item.caution || "") !== ""
                text: column.item.caution || ""
            }
            KitGroupTitle {
                Layout.fillWidth: true
                visible: column.item.hasActions === true
                text: "Actions"
            }
            KitColumnCard {
                Layout.fillWidth: true
                visible: column.item.hasActions === true
                KitColumnRow {
                    width: parent ? parent.width : 0
                    visible: column.workspace !== undefined && column.workspace !== null
                    title: "Open Recording in Tab"
                    icon: "waveform.path.ecg"
                    showsChevron: true
                    isLast: column.kind === "handoff"
                    identifier: "WorkspaceItemOpenRecordingEntry"
                    actionable: true
                    onActivated: column.model.openRecording()
                }
                KitColumnRow {
                    width: parent ? parent.width : 0
                    visible: column.kind === "preprocessing"
                    title: "Create Research Handoff from This Run"
                    icon: "shippingbox"
                    showsChevron: true
                    isLast: true
                    identifier: column.item.handoffIdentifier || ""
                    actionable: true
                    onActivated: column.model.createHandoffFromRun()
                }
            }
        }
    }
}
