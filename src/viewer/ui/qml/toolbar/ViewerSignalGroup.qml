import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Workspace 1.0
import "qrc:/kit/ui/qml"
import Nevoscan.Viewer 1.0

// The chip of a shown preprocessing run and, for a run with ICA, its "Show Original" switch; or
// the montage button; then the channels and filter buttons.
Row {
    id: group
    property var commands
    property var viewer
    property int density: 0
    spacing: 6
    readonly property bool c: commands !== undefined && commands !== null
    readonly property bool showsCleanedRun: viewer && viewer.showsCleanedRun === true

    // The chip of a shown run: what the traces are and how many components were removed.
    Rectangle {
        objectName: "ViewerCleanedChip"
        visible: group.showsCleanedRun
        anchors.verticalCenter: parent.verticalCenter
        readonly property var run: group.viewer ? group.viewer.cleanedRun : ({})
        readonly property color ink: WorkspacePalette.isDark ? "#73D994" : "#177A44"
        width: chipRow.implicitWidth + 18
        height: 28
        radius: 7
        color: WorkspacePalette.isDark ? Qt.rgba(0.204, 0.780, 0.349, 0.2) : "#E3F4EA"
        Accessible.role: Accessible.StaticText
        Accessible.name: run.spokenChip || ""
        HoverHandler { id: chipHover }
        WorkspaceToolTip { text: parent.run.help || ""; shown: chipHover.hovered }
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 5
            // One element for assistive technologies: the chip's own spoken label.
            WorkspaceSymbol { anchors.verticalCenter: parent.verticalCenter; name: "wand.and.stars"; size: 11; color: parent.parent.ink; Accessible.ignored: true }
            Text {
                objectName: "ViewerCleanedChipText"
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                text: group.density === 2 ? (parent.parent.run.tightChipText || "") : (parent.parent.run.chipText || "")
                font.pointSize: WorkspaceKitMetrics.pointSize(12)
                font.weight: Font.DemiBold
                color: parent.parent.ink
            }
        }
    }

    // A run with an ICA removal: the switch that draws the run without it under each row.
    Row {
        id: showOriginal
        objectName: "ViewerShowOriginalGroup"
        readonly property bool isTight: group.density === 2
        visible: group.showsCleanedRun && group.viewer.cleanedRun.hasICA === true
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        UserGuideMark.mark: "showOriginal"
        UserGuideMark.placement: "corner"
        HoverHandler { id: originalHover }
        WorkspaceToolTip { objectName: "ViewerShowOriginalHelp"; text: "Show Original"; shown: originalHover.hovered }
        WorkspacePanelSwitch {
            anchors.verticalCenter: parent.verticalCenter
            title: "Show Original"
            identifier: "ViewerShowOriginalToggle"
            checked: group.showsCleanedRun && group.viewer.display.showsOriginal === true
            onToggled: {
                group.viewer.display.showsOriginal = checked
                // A tap sets `checked` itself; the switch keeps following the flag after it.
                checked = Qt.binding(function () {
                    return group.showsCleanedRun && group.viewer.display.showsOriginal === true
                })
            }
        }
        Text {
            objectName: "ViewerShowOriginalLabel"
            visible: !showOriginal.isTight
            anchors.verticalCenter: parent.verticalCenter
            text: "Show Original"
            textFormat: Text.PlainText
            font.pointSize: WorkspaceKitMetrics.pointSize(12)
            color: WorkspacePalette.workspaceSecondaryText
            Accessible.ignored: true
        }
    }

    ViewerPickButton {
        objectName: "ViewerMontageButton"
        visible: !group.showsCleanedRun
        anchors.verticalCenter: parent.verticalCenter
        bareSymbol: group.density === 2
        systemImage: "slider.horizontal.3"
        value: group.c ? group.commands.montageName : ""
        maximumWidth: group.density === 0 ? 200 : 150
        help: ViewerKeys.help("Montage", "Shift+Ctrl+M")
        accessibleName: "Montage"
        accessibleValue: value
        onClicked: group.commands.run("showMontage")
    }

    ViewerPickButton {
        objectName: "ViewerChannelsButton"
        anchors.verticalCenter: parent.verticalCenter
        systemImage: "checklist"
        value: group.c ? group.commands.channelsValue : ""
        detail: group.c ? (group.commands.channelsValue, group.commands.channelsDetailFor(group.density)) : ""
        help: ViewerKeys.help("Channels", "Shift+Ctrl+C")
        accessibleName: "Channels"
        accessibleValue: group.c ? group.commands.channelsAccessibleValue : ""
        onClicked: group.commands.run("showChannels")
    }

    ViewerPickButton {
        objectName: "ViewerFilterButton"
        anchors.verticalCenter: parent.verticalCenter
        bareSymbol: group.density === 2
        isOn: group.c && group.commands.filterIsOn
        systemImage: "camera.filters"
        value: group.c ? group.commands.filterText : ""
        maximumWidth: group.density === 0 ? 236 : 200
        help: ViewerKeys.help("Display Filter", "Shift+Ctrl+F")
        accessibleName: "Filter"
        accessibleValue: value
        onClicked: group.commands.run("showFilters")
    }
}
