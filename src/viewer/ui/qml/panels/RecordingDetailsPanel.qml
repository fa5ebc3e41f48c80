import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Workspace 1.0
import Nevoscan.Viewer 1.0
import "qrc:/kit/ui/qml"

// The read-only details of a recording: its basic metadata, what de-identification did to the
// header, and the research-only boundary. Its only action is to close.
WorkspacePanel {
    id: panel
    // The window, outside a viewer screen: its context gives the application.
    property var workspace: null
    property string recordingId: ""
    // The viewer screen the panel belongs to (its application and recording), when it has one.
    property ViewerModel viewer: null
    readonly property alias model: details
    signal done()

    objectName: "RecordingDetailsPanel"
    title: "Recording Details"
    subtitle: details.displayName
    systemImage: "list.bullet.rectangle"
    closeIdentifier: "RecordingDetailsClose"
    onClose: panel.done()

    RecordingDetailsModel {
        id: details
        workspace: panel.workspace
        recordingId: panel.recordingId
        viewer: panel.viewer
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: panel.done()
    }

    component RowsSection: WorkspacePanelSection {
        id: section
        property var rows: []
        width: parent ? parent.width : 0
        Column {
            width: parent.width
            Repeater {
                model: section.rows
                WorkspacePanelRow {
                    required property var modelData
                    required property int index
                    label: modelData.label
                    isLast: index === section.rows.length - 1
                    WorkspacePanelValue { text: modelData.value }
                }
            }
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        Column {
            x: 16
            y: 16
            width: scroll.availableWidth - 32
            spacing: 16
            bottomPadding: 16

            RowsSection {
                objectName: "RecordingDetailsBasic"
                title: "Basic Metadata"
                footnote: details.skippedRecordsNote.length > 0 ? details.skippedRecordsNote : undefined
                rows: details.basicRows
            }
            RowsSection {
                objectName: "RecordingDetailsAnonymisation"
                title: "Anonymisation"
                rows: details.anonymisationRows
            }
            WorkspacePanelNote {
                width: parent.width
                systemImage: "graduationcap"
                title: "Boundary"
                text: details.boundaryText
                tone: "neutral"
                keeps: "statement"
            }
        }
    }

    footer: [
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        WorkspaceButton {
            objectName: "RecordingDetailsDone"
            text: "Done"
            isProminent: true
            onClicked: panel.done()
        }
    ]
}
