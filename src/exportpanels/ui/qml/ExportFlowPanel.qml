import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The frame of an export panel: a 49-point header (leading back control, accent symbol tile,
// title with the content's info notes behind its mark, subtitle, accessory, trailing close
// control), the content with compact controls, and, when `showsFooter`, a footer with a note on
// the left and actions on the right that wrap under the note when both do not fit one line.
//
// Where the panel is shown decides its back and close controls: `isPresented` (a sheet or a
// pushed page), `columnBackTitle` (a workspace column offering its way back), `hasTabClose` (a
// workspace tab offering its close) and `hasClose` (the owner handles `close()`).
Rectangle {
    id: panel
    property string title: ""
    property var subtitle: undefined
    property string systemImage: ""
    property string identifier: ""
    property bool hasClose: false
    property bool isPresented: false
    property var columnBackTitle: undefined
    property bool hasTabClose: false
    property bool showsFooter: false
    readonly property var pageNotes: body.KitInfoHost.notes
    default property alias content: body.data
    property alias accessory: accessorySlot.data
    property alias footerNote: noteColumn.data
    property alias footerActions: actionsFlow.data
    signal close()
    signal dismiss()
    signal columnBack()
    signal tabClose()

    // The column's way back counts only outside a presentation.
    readonly property bool hasColumnBack: !isPresented && columnBackTitle !== undefined && columnBackTitle !== null
    // "columnBack", "dismiss" or "none".
    readonly property string leadingControl: hasColumnBack ? "columnBack"
                                           : (!hasClose && isPresented ? "dismiss" : "none")
    // "close", "tabClose" or "none".
    readonly property string trailingControl: hasClose ? (hasColumnBack ? "none" : "close")
                                            : (!isPresented && hasTabClose ? "tabClose" : "none")
    // The close closes a page tab: it answers no key (a panel's close answers Escape).
    property bool closesTab: trailingControl === "tabClose"

    objectName: identifier
    color: KitPalette.panelGround
    KitEnvironment.workspaceIsInPanel: true
    Accessible.role: Accessible.Pane
    Accessible.name: title

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: panel.identifier + "Header"
            Layout.fillWidth: true
            Layout.preferredHeight: 49
            color: KitPalette.panelHeaderGround
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 10
                KitColumnBackButton {
                    visible: panel.leadingControl === "columnBack"
                    title: visible ? panel.columnBackTitle : ""
                    onClicked: panel.columnBack()
                }
                KitButton {
                    objectName: panel.identifier + "Back"
                    visible: panel.leadingControl === "dismiss"
                    Accessible.name: "Back"
                    contentItem: KitSymbol { name: "chevron.left"; size: 12; color: KitPalette.workspaceText }
                    onClicked: panel.dismiss()
                    Shortcut {
                        sequences: [StandardKey.Cancel]
                        enabled: panel.leadingControl === "dismiss" && panel.visible
                        onActivated: panel.dismiss()
                    }
                }
                Rectangle {
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    radius: 8
                    color: KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.13)
                    Accessible.ignored: true
                    KitSymbol {
                        anchors.centerIn: parent
                        name: panel.systemImage
                        size: 14
                        color: KitPalette.workspaceAccentTint
                    }
                }
                ColumnLayout {
                    spacing: 1
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 6
                        Layout.fillWidth: true
                        Text {
                            objectName: panel.identifier + "Title"
                            text: panel.title
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            font.pointSize: KitMetrics.pointSize(15)
                            font.bold: true
                            color: KitPalette.workspaceText
                            Accessible.role: Accessible.Heading
                        }
                        KitInfoMark {
                            title: panel.title
                            notes: panel.pageNotes
                            tint: KitPalette.workspaceSecondaryText
                            size: 13
                            textSize: 15
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Text {
                        objectName: panel.identifier + "Subtitle"
                        visible: panel.subtitle !== undefined && panel.subtitle !== null && panel.subtitle.length > 0
                        text: visible ? panel.subtitle : ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.platformSecondary
                        Layout.fillWidth: true
                    }
                }
                Item { Layout.preferredWidth: 8 }
                Row { id: accessorySlot; spacing: 8 }
                KitPanelCloseButton {
                    visible: panel.trailingControl !== "none"
                    identifier: panel.identifier + "Close"
                    closesTab: panel.closesTab
                    diameter: 22
                    groundOpacity: 0.08
                    onClicked: panel.trailingControl === "tabClose" ? panel.tabClose() : panel.close()
                }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: KitPalette.line }
        Item {
            id: body
            objectName: panel.identifier + "Content"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            KitEnvironment.compactControls: true
            KitInfoHost.collects: true
        }
        Rectangle {
            visible: panel.showsFooter
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: KitPalette.line
        }
        Rectangle {
            id: footer
            objectName: panel.identifier + "Footer"
            visible: panel.showsFooter
            Layout.fillWidth: true
            readonly property real innerWidth: width - 32
            // Side by side while the note and the actions fit one line; else the note on top
            // and the actions, right-aligned, wrapping under it.
            readonly property bool sideBySide: noteColumn.implicitWidth + 8 + actionsFlow.rowWidth <= innerWidth
            readonly property real contentHeight: sideBySide
                ? Math.max(noteColumn.implicitHeight, actionsFlow.implicitHeight)
                : noteColumn.implicitHeight + (noteColumn.implicitHeight > 0 ? 8 : 0) + actionsFlow.height
            Layout.preferredHeight: Math.max(52, contentHeight + 18)
            color: KitPalette.panelGround
            Column {
                id: noteColumn
                x: 16
                y: footer.sideBySide ? (footer.height - height) / 2 : (footer.height - footer.contentHeight) / 2
                width: footer.sideBySide ? Math.min(implicitWidth, footer.innerWidth) : footer.innerWidth
                spacing: 1
            }
            Flow {
                id: actionsFlow
                readonly property real rowWidth: {
                    var w = 0, n = 0
                    for (var i = 0; i < children.length; ++i)
                        if (children[i].visible) { w += children[i].implicitWidth; ++n }
                    return w + Math.max(0, n - 1) * 8
                }
                width: footer.sideBySide ? rowWidth : Math.min(rowWidth, footer.innerWidth)
                x: footer.width - 16 - width
                y: footer.sideBySide ? (footer.height - height) / 2
                                     : noteColumn.y + noteColumn.implicitHeight + (noteColumn.implicitHeight > 0 ? 8 : 0)
                layoutDirection: Qt.RightToLeft
                spacing: 8
            }
        }
    }
}
