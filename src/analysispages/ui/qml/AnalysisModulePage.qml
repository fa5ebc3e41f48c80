import QtQuick
import QtQuick.Controls
import Nevoscan.Kit 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

// An analysis module page in the analysis frame over its view-model (`model`, an
// AnalysisModulePageModel): the frame bound to the model's, the Data & Processing History sheet
// and the footer's history link (when the page names them), the parameters section, the footer's
// Create Handoff, export menu and Save Analysis Run, and the page's appearance: it appears when
// made, and leaving the screen (a page tab stays built while another tab is shown) or going stops
// a running compute. A module's page derives from it, gives its own sections and names the
// shared parts; a page with a footer or parameters of its own sets that component instead.
AnalysisPageFrame {
    id: modulePage
    objectName: "AnalysisModuleWorkspacePage"
    property var model
    // "tab", "inspector" (pushed beside the traces) or "sheet" (a viewer's sheet).
    property string presentation: "tab"
    // The history sheet's objectName; empty: the page has no history sheet.
    property string provenanceSheetName: ""
    // Each showing after the first appears again (it computes afresh).
    property bool appearsOnEveryShowing: false
    // The footer's parts: the history link (none without a name), the handoff and save buttons.
    property string historyButtonName: ""
    property string handoffButtonName
    property string saveButtonName
    // The parameters section.
    property string parametersName: ""
    property string parametersTitle: "Analysis Parameters"
    frame: model ? model.frame : null
    page: model
    Binding { target: modulePage.frame; property: "presentation"; value: modulePage.presentation; when: modulePage.frame !== null }

    // Opens the Data & Processing History of the shown result; nothing without one.
    function openProvenance() {
        if (provenanceSheetName === "" || !model || !model.hasResult || model.provenanceDetail.isEmpty) return
        provenanceSheet.open()
    }

    AnalysisProvenanceSheet {
        id: provenanceSheet
        objectName: modulePage.provenanceSheetName
        within: modulePage
        detail: modulePage.model ? modulePage.model.provenanceDetail : undefined
    }

    parameters: Component {
        AnalysisParametersCard {
            objectName: modulePage.parametersName
            page: modulePage.model
            title: modulePage.parametersTitle
        }
    }
    footerLeading: historyButtonName !== "" ? historyFooter : null
    Component {
        id: historyFooter
        AnalysisHistoryButton {
            objectName: modulePage.historyButtonName
            page: modulePage.model
            onClicked: modulePage.openProvenance()
        }
    }
    footerSecondary: Component {
        Row {
            spacing: 8
            AnalysisHandoffButton {
                objectName: modulePage.handoffButtonName
                page: modulePage.model
            }
            AnalysisWorkspaceExportMenu {
                isDisabled: !(modulePage.model && modulePage.model.canExport)
                items: modulePage.model ? modulePage.model.exportItems : []
                onChosen: (kind) => modulePage.model.exportResult(kind)
            }
        }
    }
    footerPrimary: Component {
        AnalysisSaveRunButton {
            objectName: modulePage.saveButtonName
            page: modulePage.model
        }
    }

    Component.onCompleted: if (model) model.appear()
    Component.onDestruction: if (model) model.disappear()
    onVisibleChanged: {
        if (!model) return
        if (!visible) model.disappear()
        else if (appearsOnEveryShowing) model.appear()
    }
}
