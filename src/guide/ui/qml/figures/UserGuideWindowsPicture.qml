import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.WorkspacePages
import Nevoscan.Guide

// The guide's picture of the recording's windows: the Save Window form beside the recording's
// Saved Windows, one of them unavailable because it runs past the recording's end, and its
// Excluded Windows. Every control is inert.
Item {
    id: picture
    implicitHeight: stack.implicitHeight

    UserGuideWindowsPictureModel { id: sample }

    Column {
        id: stack
        width: parent.width
        spacing: 12

        Row {
            width: parent.width
            spacing: 14
            WindowEditorForm {
                id: form
                width: 300
                editor: sample.saved
                UserGuideMark.mark: "saveWindowForm"
            }
            Column {
                width: parent.width - form.width - parent.spacing
                spacing: 8
                WindowEditorList {
                    width: parent.width
                    editor: sample.saved
                    showsNote: false
                    cardMark: (window, index) => window.problem !== "" ? "unavailableWindow"
                                                 : index === 0 ? "savedWindowRow" : ""
                }
                // The Excluded Windows heading sits 8 points further down.
                Item { width: 1; height: 1 }
                WindowEditorList {
                    width: parent.width
                    editor: sample.excluded
                    title: "Excluded Windows"
                    cardMark: (window, index) => index === 0 ? "excludedWindows" : ""
                }
            }
        }

        Item {
            width: parent.width
            implicitHeight: bottom.implicitHeight + 10
            Rectangle {
                width: parent.width
                height: 1
                color: KitPalette.workspaceControlLine
            }
            RowLayout {
                id: bottom
                y: 10
                width: parent.width
                UserGuideSampleTag { Layout.alignment: Qt.AlignVCenter }
                Item { Layout.fillWidth: true }
            }
        }
    }
}
