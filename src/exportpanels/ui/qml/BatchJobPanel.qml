import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "qrc:/kit/ui/qml"
import Nevoscan.Kit 1.0

// The job in view: its status line and progress in gold, the job history when there are two or
// more jobs, the one action its state offers, the frozen child results (a lazy list, so a job of
// thousands of windows builds only the rows on screen) and what leaving the page does.
KitGroupStack {
    id: panel
    property var batch
    objectName: "BatchJobPanel"
    spacing: 8

    KitPanelHeading { text: "Saved Batch Job" }
    KitPanelCard {
        Column {
            width: parent.width
            padding: 12
            topPadding: 10
            bottomPadding: 10
            spacing: 8
            Text {
                objectName: "PersistentBatchJobStatus"
                width: parent.width - 24
                text: panel.batch.job.jobStatusLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(12)
                color: KitPalette.workspaceText
            }
            Rectangle {
                objectName: "BatchJobProgress"
                readonly property real fraction: Math.max(0, Math.min(1, panel.batch.job.jobProgress))
                width: parent.width - 24
                height: 4
                radius: 2
                color: KitPalette.withOpacity(KitPalette.workspaceText, 0.1)
                Rectangle {
                    width: parent.width * parent.fraction
                    height: parent.height
                    radius: 2
                    color: KitPalette.isDark ? Qt.rgba(0.91, 0.76, 0.38, 1) : Qt.rgba(0.63, 0.47, 0.07, 1)
                }
            }
        }
        Rectangle {
            visible: panel.batch.job.showsJobHistory
            width: parent.width
            height: visible ? 1 : 0
            color: KitPalette.line
        }
        KitPanelRow {
            visible: panel.batch.job.showsJobHistory
            height: visible ? implicitHeight : 0
            width: parent.width
            label: "Job history"
            isLast: true
            BatchPickMenu {
                identifier: "BatchJobHistoryPicker"
                label: "Job history"
                value: panel.batch.job.jobHistoryLabel
                maximumWidth: 150
                choices: panel.batch.job.jobHistory.map(function (j) { return { id: j.id, name: j.text, isOn: j.isOn } })
                onChosen: (id) => panel.batch.job.chooseJob(id)
            }
        }
    }
    Row {
        id: actionRow
        readonly property var action: panel.batch.job.jobAction
        readonly property bool hasAction: action !== undefined && action !== null
        visible: hasAction
        KitButton {
            objectName: actionRow.hasAction ? actionRow.action.identifier : "BatchJobAction"
            text: actionRow.hasAction ? actionRow.action.title : ""
            isQuiet: actionRow.hasAction && actionRow.action.quiet
            enabled: actionRow.hasAction && actionRow.action.enabled
            onClicked: panel.batch.job.runJobAction()
        }
    }
    ExportFlowFootnote {
        visible: panel.batch.job.jobAction !== undefined && panel.batch.job.jobAction !== null
                 && panel.batch.job.jobAction.kind === "rebuild"
        text: "Uses this job’s frozen request and verified successful children. The original Missing export stays in history."
    }
    BatchDisclosureCard {
        title: "Frozen child results"
        summary: String(panel.batch.job.childCount)
        identifier: "BatchFrozenChildResults"
        ListView {
            id: childList
            objectName: "BatchChildList"
            width: parent ? parent.width : 0
            height: Math.min(contentHeight, 420)
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            model: panel.batch.job.childResults
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                width: childList.width
                height: lines.implicitHeight + 16
                ColumnLayout {
                    id: lines
                    x: 12
                    y: 8
                    width: parent.width - 24
                    spacing: 3
                    Text {
                        text: model.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: KitMetrics.pointSize(12)
                        font.weight: Font.Medium
                        color: KitPalette.workspaceText
                        Layout.fillWidth: true
                    }
                    Text {
                        objectName: model.statusIdentifier
                        text: model.status
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(11.5)
                        font.weight: Font.DemiBold
                        color: KitPalette.workspaceText
                    }
                    Text {
                        text: model.range
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.platformSecondary
                        Layout.fillWidth: true
                    }
                    TextEdit {
                        visible: model.path !== ""
                        readOnly: true
                        selectByMouse: true
                        text: model.path
                        wrapMode: TextEdit.Wrap
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.workspaceText
                        Layout.fillWidth: true
                    }
                    TextEdit {
                        visible: model.checksum !== ""
                        readOnly: true
                        selectByMouse: true
                        text: model.checksum
                        wrapMode: TextEdit.WrapAnywhere
                        font.pointSize: KitMetrics.pointSize(10.5)
                        color: KitPalette.platformSecondary
                        Layout.fillWidth: true
                    }
                    Repeater {
                        model: warnings
                        delegate: Text {
                            required property string modelData
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: KitPalette.workspaceOrangeText
                            Layout.fillWidth: true
                        }
                    }
                }
                Rectangle {
                    visible: !model.isLast
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: KitPalette.line
                }
            }
        }
    }
    ExportFlowFootnote { text: panel.batch.job.leavingNote }
}
