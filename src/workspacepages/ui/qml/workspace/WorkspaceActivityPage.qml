import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages
import Nevoscan.WorkspacePages as Analysis
import Nevoscan.WorkspacePages as Research
import Nevoscan.Workspace

// The page of one recent item: a saved analysis run's full column, the preprocessing runs of its
// recording with the run shown, or the Research Handoffs of its recording with the handoff
// shown; the unavailable notice when the saved item is gone. Back returns to the overview.
Rectangle {
    id: itemPage
    property WorkspaceWindowModel workspace
    property var item: ({})
    signal back()
    Analysis.AnalysisSectionStyle { id: looks }
    color: looks.columnGround

    Loader {
        anchors.fill: parent
        sourceComponent: itemPage.item.sourceExists !== true ? unavailablePage
                       : itemPage.item.kind === "preprocessing" ? runPage
                       : itemPage.item.kind === "handoff" ? handoffPage
                       : analysisPage
    }
    // The saved item is gone: said so, and nothing else is shown in its place.
    Component {
        id: unavailablePage
        ColumnLayout {
            spacing: 0
            KitButton {
                objectName: "WorkspaceItemPageBack"
                Layout.margins: 10
                text: "\u2039 Workspace"
                isQuiet: true
                onClicked: itemPage.back()
            }
            KitListEmptyState {
                objectName: "WorkspaceUnavailableReference"
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: itemPage.item.unavailableTitle || ""
                systemImage: "exclamationmark.triangle"
                detail: "The referenced local item is no longer available. No replacement recording or run was guessed."
            }
        }
    }
    Component {
        id: analysisPage
        ColumnLayout {
            spacing: 0
            KitButton {
                objectName: "WorkspaceItemPageBack"
                Layout.margins: 10
                text: "\u2039 Workspace"
                isQuiet: true
                onClicked: itemPage.back()
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                AnalysisSectionModel {
                    id: runs
                    workspace: itemPage.workspace
                    Component.onCompleted: selectRun(itemPage.item.sourceId)
                }
                Analysis.AnalysisRunColumn { anchors.fill: parent; model: runs; fullWidth: true }
            }
        }
    }
    Component {
        id: runPage
        Research.PreprocessingRunsPage {
            workspace: itemPage.workspace
            recordingId: itemPage.item.recordingId || ""
            Component.onCompleted: model.highlightedRunId = itemPage.item.sourceId
            onBack: itemPage.back()
        }
    }
    Component {
        id: handoffPage
        WorkspaceDestinationPage {
            workspace: itemPage.workspace
            destination: "researchHandoffs"
            recordingId: itemPage.item.recordingId || ""
            highlightedRecordId: itemPage.item.sourceId || ""
            onBack: itemPage.back()
        }
    }
}
