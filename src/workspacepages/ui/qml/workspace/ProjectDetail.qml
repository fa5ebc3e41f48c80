import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages as Analysis

// The chosen project's detail: its note, Add All Recordings, Export Project Record with its
// result, and its recordings, saved analysis runs and exports (only the ids that still resolve).
ColumnLayout {
    id: detail
    property var model
    readonly property var project: model.detail
    Analysis.AnalysisSectionStyle { id: looks }
    spacing: 12
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 2
        Layout.rightMargin: 2
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: detail.project.note || ""
            wrapMode: Text.Wrap
            font.pointSize: looks.pt(12)
            color: looks.secondaryText
            textFormat: Text.PlainText
        }
        Text {
            Layout.fillWidth: true
            text: "Project records use anonymised IDs and include local data and processing history."
            wrapMode: Text.Wrap
            font.pointSize: looks.pt(11.5)
            color: looks.tertiaryText
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        KitButton {
            objectName: "ProjectAddAllRecordingsButton"
            Layout.fillWidth: true
            text: "Add All Recordings"
            onClicked: detail.model.addAllRecordings()
        }
        KitButton {
            objectName: "ExportProjectManifestButton"
            Layout.fillWidth: true
            text: "Export Project Record"
            isProminent: true
            onClicked: detail.model.exportProjectRecord()
        }
        KitExportResult {
            Layout.fillWidth: true
            artifact: detail.project.result ? detail.project.result.artifact : undefined
            status: detail.project.result ? detail.project.result.status : undefined
        }
    }
    Repeater {
        model: [{title: "Recordings", key: "recordings", count: "recordingCount"},
                {title: "Analysis Runs", key: "runs", count: "runCount"},
                {title: "Exports", key: "exports", count: "exportCount"}]
        KitPanelSection {
            required property var modelData
            Layout.fillWidth: true
            title: modelData.title
            trailing: (detail.project[modelData.count] || 0) > 0 ? String(detail.project[modelData.count]) : undefined
            Repeater {
                model: detail.project[modelData.key] || []
                KitCardTextRow {
                    required property var modelData
                    width: parent ? parent.width : 0
                    text: modelData.text
                    detail: modelData.detail !== undefined ? modelData.detail : undefined
                    isSecondary: modelData.isEmpty === true
                    isLast: modelData.isEmpty === true || modelData.isLast === true
                }
            }
        }
    }
}
