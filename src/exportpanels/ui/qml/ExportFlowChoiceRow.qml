import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A selectable row of a panel's card: the symbol (when it has one), the title over its detail, the trailing detail
// and a tick while on; a rule below unless `isLast`. A click emits `choose`, a double-click or
// Return while it has the focus emits `open`.
FocusScope {
    id: row
    property string title: ""
    property var detail: undefined
    property var trailingDetail: undefined
    property string systemImage: ""
    property bool isOn: false
    property bool isLast: false
    property string identifier: ""
    signal choose()
    signal open()

    objectName: identifier
    implicitHeight: Math.max(46, content.implicitHeight + 16)
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.description: detail !== undefined ? detail : ""
    Accessible.checkable: true
    Accessible.checked: isOn
    // Return on a focused row is the row's, not the panel's default action.
    Keys.onShortcutOverride: (event) => event.accepted = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
    Keys.onReturnPressed: (event) => { event.accepted = true; row.open() }
    Keys.onEnterPressed: (event) => { event.accepted = true; row.open() }

    Rectangle {
        anchors.fill: parent
        color: row.isOn ? KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.10) : "transparent"
    }
    // The keyboard's place: a bar along the leading edge.
    Rectangle {
        objectName: identifier + "Focus"
        visible: row.activeFocus
        width: 3
        height: parent.height
        color: KitPalette.workspaceAccentTint
    }
    PointerHighlight {}
    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onTapped: { row.forceActiveFocus(); row.choose() }
        onDoubleTapped: row.open()
    }

    RowLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10
        Rectangle {
            visible: row.systemImage !== ""
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            radius: 7
            color: KitPalette.withOpacity(KitPalette.workspaceAccentTint, row.isOn ? 0.18 : 0.10)
            KitSymbol {
                anchors.centerIn: parent
                name: row.systemImage
                size: 13
                color: KitPalette.workspaceAccentTint
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceText
            }
            Text {
                Layout.fillWidth: true
                visible: row.detail !== undefined && row.detail !== null
                text: visible ? row.detail : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.platformSecondary
            }
        }
        // The short line only where the title keeps its room.
        Text {
            visible: row.trailingDetail !== undefined && row.trailingDetail !== null && row.width >= 460
            text: visible ? row.trailingDetail : ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            Layout.maximumWidth: 190
            elide: Text.ElideRight
            font.pointSize: KitMetrics.pointSize(11)
            color: KitPalette.mutedText
        }
        KitSymbol {
            Layout.preferredWidth: 14
            name: "checkmark"
            size: 12
            bold: true
            color: KitPalette.workspaceAccentTint
            opacity: row.isOn ? 1 : 0
        }
    }
    Rectangle {
        visible: !row.isLast
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: row.systemImage !== "" ? 48 : 12
        height: 1
        color: KitPalette.workspaceDividerLine
    }
}
