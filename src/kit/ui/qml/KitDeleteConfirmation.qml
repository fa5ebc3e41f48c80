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
    footer: DialogButtonBox {
        Button {
            objectName: "WorkspaceDeleteCancel"
            text: "Cancel"
            // A name Qt 6.4's qmllint does not know (its QML types of Qt leave it out).
            // qmllint disable type
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: { alert.answered = true; alert.cancelled(); }
        }
        Button {
            objectName: "WorkspaceDeleteConfirm"
            text: alert.actionTitle
            palette.buttonText: KitPalette.platformRed
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            // qmllint enable type
            onClicked: { alert.answered = true; alert.confirmed(); }
        }
    }
}
