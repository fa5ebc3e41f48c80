import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Workspace
import Nevoscan.Viewer
import Nevoscan.Prepare
import Nevoscan.Guide

// The user guide's picture of a saved run with ICA: a window's tab strip with the recording's
// cleaned tab selected; under it, on the left, the viewer's cleaned-run chip with Show Original
// and the saved-run card, on the right the cleaned run's inspector; at the foot the sample tag.
// The removed components are the sample decomposition's non-brain ones. Every action does
// nothing; Show Original is bound to `showsOriginal`, which the figure opens at true.
ColumnLayout {
    id: picture
    property bool showsOriginal: true
    objectName: "UserGuideCleanedSignalPicture"
    spacing: 12

    UserGuideCleanedSignalPictureModel { id: values }

    // ---- the tab strip ----
    Rectangle {
        objectName: "UserGuideCleanedSignalTabs"
        Layout.fillWidth: true
        implicitHeight: tabs.implicitHeight + 10
        radius: 9
        color: KitPalette.workspaceHighlight
        Row {
            id: tabs
            x: 5
            y: 5
            spacing: 3
            WorkspaceTabButton {
                title: "Home"
                systemImage: "house"
                isHome: true
            }
            WorkspaceTabButton {
                title: "Sample"
                systemImage: "waveform.path.ecg"
            }
            WorkspaceTabButton {
                objectName: "UserGuideCleanedTab"
                title: "Sample"
                suffix: "| ICA cleaned"
                systemImage: "wand.and.stars"
                isSelected: true
                isTemporary: true
                UserGuideMark.mark: "cleanedTab"
            }
        }
    }

    // ---- the viewer's controls and the saved run beside the inspector ----
    RowLayout {
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        spacing: 14
        ColumnLayout {
            Layout.preferredWidth: 330
            Layout.maximumWidth: 330
            Layout.alignment: Qt.AlignTop
            spacing: 12
            RowLayout {
                spacing: 8
                ViewerCleanedControls {
                    run: values.controls
                    isTight: false
                    showsOriginal: picture.showsOriginal
                    // The switch is bound to the picture's own state; nothing else hears it.
                    onShowOriginalToggled: function (on) { picture.showsOriginal = on }
                }
            }
            ICASavedCard {
                Layout.fillWidth: true
                name: values.runName
                removedLine: values.removedLine
            }
        }
        // Its width fixed from the start, so its texts wrap once and its height is final when the
        // row lays it out.
        CleanedRunInspectorPage {
            implicitWidth: 280
            Layout.preferredWidth: 280
            Layout.maximumWidth: 280
            Layout.alignment: Qt.AlignTop
            run: values.inspector
            scrolls: false
        }
    }

    // ---- the foot ----
    RowLayout {
        Layout.fillWidth: true
        UserGuideSampleTag {}
        Item { Layout.fillWidth: true }
    }
}
