import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The chip of a shown preprocessing run (what the traces are and how many components were
// removed) and, for a run with ICA, its "Show Original" switch. `run` holds the chip's texts
// (the viewer's cleanedRun: chipText, tightChipText, spokenChip, help, hasICA); `showsOriginal`
// is what the switch shows, and a flip is told through `showOriginalToggled`, so the owner
// decides what follows (the viewer writes its display flag; the user guide's picture keeps its
// constant).
Row {
    id: controls
    property var run: ({})
    property bool isTight: false
    property bool showsOriginal: false
    signal showOriginalToggled(bool on)
    spacing: 6
    UserGuideMark.mark: "showOriginal"
    UserGuideMark.placement: "corner"

    Rectangle {
        id: chip
        objectName: "ViewerCleanedChip"
        anchors.verticalCenter: parent.verticalCenter
        readonly property color ink: KitPalette.isDark ? "#73D994" : "#177A44"
        width: chipRow.implicitWidth + 18
        height: 28
        radius: 7
        color: KitPalette.isDark ? Qt.rgba(0.204, 0.780, 0.349, 0.2) : "#E3F4EA"
        Accessible.role: Accessible.StaticText
        Accessible.name: controls.run.spokenChip || ""
        HoverHandler { id: chipHover }
        KitToolTip { text: controls.run.help || ""; shown: chipHover.hovered }
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 5
            // One element for assistive technologies: the chip's own spoken label.
            KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: "wand.and.stars"; size: 11; color: chip.ink; Accessible.ignored: true }
            Text {
                objectName: "ViewerCleanedChipText"
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                text: controls.isTight ? (controls.run.tightChipText || "") : (controls.run.chipText || "")
                font.pointSize: KitMetrics.pointSize(12)
                font.weight: Font.DemiBold
                color: chip.ink
            }
        }
    }

    // A run with an ICA removal: the switch that draws the run without it under each row.
    Row {
        id: showOriginal
        objectName: "ViewerShowOriginalGroup"
        visible: controls.run.hasICA === true
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        HoverHandler { id: originalHover }
        KitToolTip { objectName: "ViewerShowOriginalHelp"; text: "Show Original"; shown: originalHover.hovered }
        KitPanelSwitch {
            anchors.verticalCenter: parent.verticalCenter
            title: "Show Original"
            identifier: "ViewerShowOriginalToggle"
            checked: controls.showsOriginal
            onToggled: {
                const on = checked
                // A tap sets `checked` itself; the switch keeps following the owner's value after it.
                checked = Qt.binding(function () { return controls.showsOriginal })
                controls.showOriginalToggled(on)
            }
        }
        Text {
            objectName: "ViewerShowOriginalLabel"
            visible: !controls.isTight
            anchors.verticalCenter: parent.verticalCenter
            text: "Show Original"
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(12)
            color: KitPalette.workspaceSecondaryText
            Accessible.ignored: true
        }
    }
}
