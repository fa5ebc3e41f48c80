import QtQuick
import Nevoscan.Viewer

// The chip of a shown preprocessing run and, for a run with ICA, its "Show Original" switch; or
// the montage button; then the channels and filter buttons.
Row {
    id: group
    property ViewerCommands commands: null
    property ViewerModel viewer
    property int density: 0
    spacing: 6
    readonly property bool c: commands !== undefined && commands !== null
    readonly property bool showsCleanedRun: viewer && viewer.showsCleanedRun === true

    // The chip of a shown run and, for a run with ICA, the switch that draws the run without it
    // under each row.
    ViewerCleanedControls {
        visible: group.showsCleanedRun
        anchors.verticalCenter: parent.verticalCenter
        run: group.viewer ? group.viewer.cleanedRun : ({})
        isTight: group.density === 2
        showsOriginal: group.showsCleanedRun && group.viewer.display.showsOriginal === true
        onShowOriginalToggled: function (on) { group.viewer.display.showsOriginal = on }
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
        // The detail changes with the channels: read them first so the binding follows them.
        detail: group.c && group.commands.channelsValue.length >= 0 ? group.commands.channelsDetailFor(group.density) : ""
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
