import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Workspace

// The read-only details of a recording: its basic metadata, what de-identification did to the
// header, and the research-only boundary. Its only action is to close.
KitPanel {
    id: panel
    // The window, outside a viewer screen: its context gives the application.
    property WorkspaceWindowModel workspace: null
    property var recordingId: ""  // the recording's id (a QUuid, or its text)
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

    component RowsSection: KitPanelSection {
        id: section
        property var rows: null
        width: parent ? parent.width : 0
        Column {
            width: parent.width
            Repeater {
                model: section.rows
                KitPanelRow {
                    id: detailRow
                    required property string rowLabel
                    required property string rowValue
                    required property int index
                    label: detailRow.rowLabel
                    isLast: detailRow.index === section.rows.count - 1
                    KitPanelValue { text: detailRow.rowValue }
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
            KitPanelNote {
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
        KitButton {
            objectName: "RecordingDetailsDone"
            text: "Done"
            isProminent: true
            onClicked: panel.done()
        }
    ]
}
