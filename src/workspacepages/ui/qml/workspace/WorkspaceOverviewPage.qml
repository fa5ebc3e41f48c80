import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import Nevoscan.WorkspacePages 1.0
import "qrc:/kit/ui/qml"
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// The Workspace home section: the overview (top bar, the recovery card, the summary tiles,
// Continue Working and the boxes of destinations) with the selected item's column beside it, or
// a destination page, or an item page, each with a back control titled "Workspace". `workspace`
// is the window; `returnCount` changes when the section is picked again.
Rectangle {
    id: page
    property var workspace
    property int returnCount: 0
    readonly property alias model: overview
    Analysis.AnalysisSectionStyle { id: looks }
    objectName: "WorkspaceOverviewPage"
    color: looks.listGround

    WorkspaceOverviewModel {
        id: overview
        workspace: page.workspace
        width: page.width
        returnCount: page.returnCount
    }

    // A recording column's "Research Handoffs" or "Project Workspace" row: that destination, the
    // handoffs of that recording only.
    readonly property var scope: workspace ? workspace.homeSectionScope : ({})
    property string scopedRecording: ""
    function applyScope() {
        if (!scope || scope.section !== "Workspace") return
        if (scope.page !== "researchHandoffs" && scope.page !== "projectWorkspace") return
        scopedRecording = scope.page === "researchHandoffs" ? scope.recordingId : ""
        overview.openDestination(scope.page)
    }
    onScopeChanged: applyScope()
    Component.onCompleted: applyScope()
    Connections {
        target: overview
        function onPlaceChanged() { if (overview.shown !== "destination") page.scopedRecording = "" }
    }

    Item {
        id: overviewLayer
        anchors.fill: parent
        visible: overview.shown === "overview"

        Rectangle {
            id: mainColumn
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: overview.showsDetail ? Math.max(parent.width - overview.detailColumnWidth - 1, 0) : parent.width
            color: looks.listGround

            OverviewTopBar {
                id: topBar
                width: parent.width
                onBatchHandoff: overview.openDestination("batchHandoff")
            }
            Flickable {
                id: scroll
                objectName: "WorkspaceOverviewScroll"
                anchors.top: topBar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                contentWidth: width
                contentHeight: content.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                Column {
                    id: content
                    width: scroll.width
                    spacing: 0
                    OverviewRecoveryCard {
                        width: parent.width
                        visible: overview.recoveryShown
                        onRetry: overview.retryLoadingSavedData()
                        onRestore: overview.restorePreviousKnownGoodBackup()
                    }
                    OverviewSummary {
                        width: parent.width
                        model: overview
                    }
                    OverviewContinueWorking {
                        width: parent.width
                        model: overview
                    }
                    OverviewBoxes {
                        width: parent.width
                        model: overview
                    }
                }
            }
        }
        Rectangle {
            id: divider
            visible: overview.showsDetail
            anchors.left: mainColumn.right
            width: 1
            height: parent.height
            color: looks.controlBorder
        }
        Loader {
            anchors.left: divider.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            active: overview.showsDetail
            sourceComponent: OverviewItemColumn {
                model: overview
                workspace: page.workspace
            }
        }
    }

    Loader {
        id: destinationHost
        anchors.fill: parent
        visible: overview.shown === "destination"
        active: visible
        sourceComponent: WorkspaceDestinationPage {
            objectName: "WorkspaceListPage-" + overview.destination
            workspace: page.workspace
            destination: overview.destination
            recordingId: page.scopedRecording
            onBack: overview.goBack()
        }
    }
    Loader {
        id: itemHost
        anchors.fill: parent
        visible: overview.shown === "itemPage"
        active: visible
        sourceComponent: WorkspaceActivityPage {
            objectName: "WorkspaceItemPage-" + overview.openedItem.itemId
            workspace: page.workspace
            item: overview.openedItem
            onBack: overview.goBack()
        }
    }
}
