import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Nevoscan.Kit

// The information mark beside a title: absent without notes; otherwise an "info.circle" button
// that opens the notes in a small window anchored to it.
T.AbstractButton {
    id: mark
    property string title
    property var notes: []
    property color tint: KitPalette.workspaceSecondaryText
    property real size: 13
    property real textSize: 13
    property bool isShown: false

    objectName: "InfoMark-" + title
    visible: notes.length > 0
    implicitWidth: visible ? size + 2 : 0
    implicitHeight: visible ? size + 2 : 0
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: KitMetrics.infoMarkLabel(title)
    Accessible.description: "Shows this note in a small window"
    Accessible.onPressAction: mark.isShown = !mark.isShown
    readonly property string accessibleValue: KitMetrics.infoMarkValue(notes)
    onClicked: isShown = !isShown


    contentItem: Item {
        // Baseline at the centre plus half the cap height of semibold text of `textSize`, so a
        // row aligned on baselines centres the mark on that text's capitals.
        baselineOffset: height / 2 + KitMetrics.capHeight(mark.textSize, Font.DemiBold) / 2
        KitSymbol {
            anchors.centerIn: parent
            name: "info.circle"
            size: mark.size + 2
            weight: 1.92
            color: mark.isShown ? KitPalette.workspaceAccentFill : mark.tint
        }
    }
    background: Item {}

    // A hit area 5 pt larger on every side.
    MouseArea {
        anchors.fill: parent
        anchors.margins: -5
        onClicked: mark.isShown = !mark.isShown
    }

    Popup {
        id: window
        objectName: "InfoNotePopover-" + mark.title
        visible: mark.isShown && mark.notes.length > 0
        y: mark.height + 6
        x: Math.round((mark.width - width) / 2)
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: mark.isShown = false
        background: Rectangle {
            radius: 10
            color: KitPalette.workspaceSurfaceFill
            border.width: 1
            border.color: KitPalette.workspaceControlLine
        }
        contentItem: KitInfoNoteWindow {
            title: mark.title
            notes: mark.notes
        }
    }
}
