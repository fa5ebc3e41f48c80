import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages
import Nevoscan.ExportPanels as ExportPanels
import Nevoscan.Workspace

// The Analysis home section: the module column beside the detail column (a module's guided setup
// or a saved run's column), and over both the history or a saved run's full page. `workspace` is
// the window; `returnCount` changes when the section is picked again, which returns to the
// columns.
Rectangle {
    id: page
    property WorkspaceWindowModel workspace
    property int returnCount: 0
    readonly property alias model: section
    AnalysisSectionStyle { id: looks }
    objectName: "AnalysisSectionPage"
    color: looks.barGround

    AnalysisSectionModel {
        id: section
        workspace: page.workspace
        width: page.width
    }
    onReturnCountChanged: section.returnToColumns()
    // A recording column's "Analysis History" row: the history of that recording.
    readonly property var scope: workspace ? workspace.homeSectionScope : ({})
    function applyScope() {
        if (scope && scope.section === "Analysis" && scope.page === "history") section.showRecordingHistory(scope.recordingId)
    }
    onScopeChanged: applyScope()
    Component.onCompleted: applyScope()

    Item {
        anchors.fill: parent
        visible: section.page === ""
        AnalysisModuleColumn {
            id: modules
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: Math.max(parent.width - section.detailColumnWidth - 1, 0)
            model: section
        }
        Rectangle {
            id: divider
            anchors.left: modules.right
            width: 1
            height: parent.height
            color: looks.controlBorder
        }
        Loader {
            anchors.left: divider.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            sourceComponent: section.selectedModule !== "" ? guided : runColumn
        }
    }
    Component { id: guided; AnalysisGuidedColumn { model: section } }
    Component { id: runColumn; AnalysisRunColumn { model: section } }

    AnalysisHistoryPage {
        anchors.fill: parent
        visible: section.page === "history"
        model: section
    }
    Rectangle {
        anchors.fill: parent
        visible: section.page === "run"
        color: looks.columnGround
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            KitButton {
                objectName: "AnalysisRunPageBack"
                Layout.margins: 10
                text: "\u2039 Analysis"
                isQuiet: true
                onClicked: section.closePage()
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: section.page === "run"
                sourceComponent: AnalysisRunColumn { model: section; fullWidth: true }
            }
        }
    }

    // The sheet over the section: the guided Start Analysis panel of the chosen recording with the
    // guided module, or the handoff recording picker (one page tab per recording picked).
    Popup {
        id: panel
        objectName: "AnalysisSectionPanel"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 40 : 980, 980)
        height: Math.min(parent ? parent.height - 40 : 740, 740)
        modal: true
        visible: section.panel !== ""
        onClosed: section.dismissPanel()
        background: Rectangle { color: looks.columnGround; radius: 10; border.color: looks.controlBorder }
        contentItem: Loader {
            sourceComponent: section.panel === "handoff" ? handoffPicker
                           : section.panel !== "" ? guidedPanel : null
        }
    }
    Component {
        id: guidedPanel
        ExportPanels.StartAnalysisPanel {
            workspace: page.workspace
            recordingId: section.panelRecordingId
            isPresented: true
            hasClose: true
            KitEnvironment.usesWorkspacePanels: true
            Component.onCompleted: if (section.panelModule !== "") model.chooseModule(section.panelModule)
            onClose: panel.close()
            onLaunched: panel.close()
        }
    }
    Component {
        id: handoffPicker
        ExportPanels.AnalysisRecordingPickerPage {
            workspace: page.workspace
            picker: "handoff"
        }
    }
}
