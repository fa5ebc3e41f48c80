import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Viewer 1.0
import Nevoscan.Workspace 1.0
import "qrc:/kit/ui/qml"

// The go-to panel: a time such as 1:30 or part of an annotation's text, its message line and
// the matching annotations; Go, Return or a row jumps.
FocusScope {
    id: panel
    objectName: "ViewerGoToPanel"
    property alias annotations: goTo.annotations
    property alias limit: goTo.limit
    readonly property alias model: goTo
    signal jump(double seconds)

    implicitWidth: 340
    implicitHeight: column.implicitHeight + 28
    Accessible.role: Accessible.Grouping
    Accessible.name: "Go to Time or Annotation"

    function opened() {
        goTo.reset()
        field.forceActiveFocus()
    }

    ViewerGoToPanelModel {
        id: goTo
        onJumpRequested: seconds => panel.jump(seconds)
    }

    Column {
        id: column
        x: 14
        y: 14
        width: panel.width - 28
        spacing: 10

        Row {
            spacing: 8
            width: parent.width
            TextField {
                id: field
                objectName: "ViewerGoToField"
                width: parent.width - go.width - 8
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: "Time (1:30) or annotation text"
                inputMethodHints: Qt.ImhNoPredictiveText
                text: goTo.text
                onTextEdited: goTo.text = text
                onAccepted: goTo.submit()
                Accessible.name: "Time (1:30) or annotation text"
            }
            WorkspaceButton {
                id: go
                objectName: "ViewerGoToButton"
                text: "Go"
                isProminent: true
                enabled: goTo.canSubmit
                anchors.verticalCenter: parent.verticalCenter
                onClicked: goTo.submit()
            }
        }
        Text {
            objectName: "ViewerGoToMessage"
            visible: goTo.message !== ""
            x: 2
            width: parent.width - 4
            text: goTo.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: WorkspaceKitMetrics.pointSize(12)
            color: goTo.messageIsError ? WorkspacePalette.workspaceBadRed
                                        : WorkspacePalette.workspaceSecondaryText
        }
        ListView {
            id: list
            objectName: "ViewerGoToList"
            visible: count > 0
            width: parent.width
            height: Math.min(contentHeight, 260)
            clip: true
            model: goTo.matches
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                objectName: "ViewerGoToMatch" + index
                width: list.width
                padding: 6
                Accessible.name: modelData.onsetText + " " + modelData.text
                contentItem: Row {
                    spacing: 10
                    Text {
                        width: 86
                        text: modelData.onsetText
                        textFormat: Text.PlainText
                        font.pointSize: WorkspaceKitMetrics.pointSize(12)
                        color: WorkspacePalette.isDark ? "#A9ADB8" : "#666B78"
                    }
                    Text {
                        width: list.width - 86 - 10 - 12
                        text: modelData.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pointSize: WorkspaceKitMetrics.pointSize(13)
                        color: WorkspacePalette.isDark ? "#F2F3F5" : "#1C1D21"
                    }
                }
                background: Rectangle {
                    color: parent.hovered ? WorkspacePalette.withOpacity(WorkspacePalette.platformPrimary, 0.07)
                                          : "transparent"
                    radius: 5
                }
                onClicked: panel.jump(modelData.onsetSeconds)
            }
        }
        Text {
            objectName: "ViewerGoToEmpty"
            visible: list.count === 0
            x: 2
            text: goTo.emptyText
            textFormat: Text.PlainText
            font.pointSize: WorkspaceKitMetrics.pointSize(12)
            color: WorkspacePalette.workspaceSecondaryText
        }
    }
}
