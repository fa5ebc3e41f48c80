import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Kit
import Nevoscan.Viewer

// The go-to panel: a time such as 1:30 or part of an annotation's text, its message line and
// the matching annotations; Go, Return or a row jumps.
FocusScope {
    id: panel
    objectName: "ViewerGoToPanel"
    // The screen's go-to model (ViewerModel.goTo).
    property ViewerGoToPanelModel goTo: null
    // The model's count follows its rows at once (the list view's waits for its next layout).
    readonly property int matchCount: goTo ? goTo.matches.count : 0

    implicitWidth: 340
    implicitHeight: column.implicitHeight + 28
    Accessible.role: Accessible.Grouping
    Accessible.name: "Go to Time or Annotation"

    function opened() {
        if (goTo) goTo.reset()
        field.forceActiveFocus()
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
                text: goTo ? goTo.text : ""
                onTextEdited: if (goTo) goTo.text = text
                onAccepted: if (goTo) goTo.submit()
                Accessible.name: "Time (1:30) or annotation text"
            }
            KitButton {
                id: go
                objectName: "ViewerGoToButton"
                text: "Go"
                isProminent: true
                enabled: goTo ? goTo.canSubmit : false
                anchors.verticalCenter: parent.verticalCenter
                onClicked: if (goTo) goTo.submit()
            }
        }
        Text {
            objectName: "ViewerGoToMessage"
            visible: goTo ? goTo.message !== "" : false
            x: 2
            width: parent.width - 4
            text: goTo ? goTo.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(12)
            color: goTo && goTo.messageIsError ? KitPalette.workspaceBadRed
                                        : KitPalette.workspaceSecondaryText
        }
        ListView {
            id: list
            objectName: "ViewerGoToList"
            visible: panel.matchCount > 0
            width: parent.width
            height: Math.min(contentHeight, 260)
            clip: true
            model: goTo ? goTo.matches : null
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: ItemDelegate {
                id: match
                required property var model
                required property int index
                objectName: "ViewerGoToMatch" + index
                width: list.width
                padding: 6
                Accessible.name: match.model.onsetText + " " + match.model.text
                contentItem: Row {
                    spacing: 10
                    Text {
                        width: 86
                        text: match.model.onsetText
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(12)
                        color: KitPalette.isDark ? "#A9ADB8" : "#666B78"
                    }
                    Text {
                        width: list.width - 86 - 10 - 12
                        text: match.model.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pointSize: KitMetrics.pointSize(13)
                        color: KitPalette.isDark ? "#F2F3F5" : "#1C1D21"
                    }
                }
                background: Rectangle {
                    color: match.hovered ? KitPalette.withOpacity(KitPalette.platformPrimary, 0.07)
                                          : "transparent"
                    radius: 5
                }
                onClicked: if (panel.goTo) panel.goTo.viewer.paging.jumpTo(match.model.onsetSeconds)
            }
        }
        Text {
            objectName: "ViewerGoToEmpty"
            visible: panel.matchCount === 0
            x: 2
            text: goTo ? goTo.emptyText : ""
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(12)
            color: KitPalette.workspaceSecondaryText
        }
    }
}
