import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The alert that confirms a deletion: the row's title, the message as plain text, a destructive
// button titled with the action and "Cancel". Shown while `presented` is true.
Dialog {
    id: alert
    property bool presented: false
    property string message: ""
    property string actionTitle: ""
    signal confirmed()
    signal cancelled()
    signal dismissed()
    property bool answered: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(360, parent ? parent.width - 40 : 360)
    closePolicy: Popup.CloseOnEscape
    visible: presented
    onOpened: answered = false
    onClosed: if (!answered) dismissed()

    // The title on one line, cut at its end: its height never follows the width the popup gives
    // it while it settles its own height (the style's label does, a binding loop).
    header: Item {
        visible: alert.title.length > 0
        implicitHeight: visible ? titleText.implicitHeight + 24 : 0
        Text {
            id: titleText
            objectName: "WorkspaceDeleteTitle"
            x: 12
            y: 12
            width: parent.width - 24
            text: alert.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: KitMetrics.pointSize(13)
            font.bold: true
            color: KitPalette.text
        }
    }
    contentItem: Text {
        objectName: "WorkspaceDeleteMessage"
        text: alert.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(13)
        color: KitPalette.text
    }
    // The two answers laid out by hand, the destructive one first and "Cancel" at the right edge;
    // stacked at full width when the action's title leaves no room beside "Cancel". (A
    // DialogButtonBox here dropped "Cancel" from its row the second time the alert was shown,
    // leaving the destructive button where "Cancel" had been.)
    footer: Item {
        id: answers
        readonly property real gap: 6
        // Judged from the alert's own width (set, never derived from its height), not the footer's,
        // which the popup lays out while it settles its height.
        readonly property bool stacked: confirmButton.implicitWidth + gap + cancelButton.implicitWidth
                                        > alert.width - 24
        implicitHeight: 24 + (stacked ? confirmButton.implicitHeight + gap + cancelButton.implicitHeight
                                      : Math.max(confirmButton.implicitHeight, cancelButton.implicitHeight))
        Button {
            id: confirmButton
            objectName: "WorkspaceDeleteConfirm"
            text: alert.actionTitle
            palette.buttonText: KitPalette.platformRed
            width: answers.stacked ? answers.width - 24 : implicitWidth
            x: answers.stacked ? 12 : cancelButton.x - answers.gap - width
            y: 12
            onClicked: { alert.answered = true; alert.confirmed(); }
        }
        Button {
            id: cancelButton
            objectName: "WorkspaceDeleteCancel"
            text: "Cancel"
            width: answers.stacked ? answers.width - 24 : implicitWidth
            x: answers.width - 12 - width
            y: answers.stacked ? confirmButton.y + confirmButton.height + answers.gap : 12
            onClicked: { alert.answered = true; alert.cancelled(); alert.close(); }
        }
    }
}
