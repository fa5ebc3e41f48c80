import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Workspace 1.0
import "qrc:/kit/ui/qml"
import Nevoscan.Viewer 1.0

// The raw/cleaned switch of a shown preprocessing run, or the montage button; then the channels
// and filter buttons.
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
        ToolTip.text: run.help || ""
        ToolTip.visible: chipHover.hovered && (run.help || "").length > 0
        HoverHandler { id: chipHover }
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 5
            WorkspaceSymbol { anchors.verticalCenter: parent.verticalCenter; name: "wand.and.stars"; size: 11; color: parent.parent.ink }
            Text {
                objectName: "ViewerCleanedChipText"
                anchors.verticalCenter: parent.verticalCenter
                text: group.density === 2 ? (parent.parent.run.tightChipText || "") : (parent.parent.run.chipText || "")
                font.pointSize: WorkspaceKitMetrics.pointSize(12)
                font.weight: Font.DemiBold
                color: parent.parent.ink
            }
        }
    }

    // A shown run: raw or cleaned traces (the switch's own drawing belongs to the cleaned-signal
    // controls; this is its place in the bar).
    WorkspaceSegmentedButtons {
        objectName: "ViewerCleanedControls"
        visible: group.showsCleanedRun
        anchors.verticalCenter: parent.verticalCenter
        WorkspaceSegment {
            objectName: "ViewerShowsCleaned"
            text: group.density === 2 ? "Clean" : "Cleaned"
            isOn: !(group.viewer && group.viewer.display.showsOriginal === true)
            showsDivider: true
            onClicked: if (group.viewer && group.viewer.display.showsOriginal === true) group.viewer.display.showsOriginal = false
        }
        WorkspaceSegment {
            objectName: "ViewerShowsOriginal"
            text: "Raw"
            isOn: group.viewer && group.viewer.display.showsOriginal === true
            onClicked: if (group.viewer && group.viewer.display.showsOriginal !== true) group.viewer.display.showsOriginal = true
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
