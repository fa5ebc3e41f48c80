import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The frame of a workspace panel: a 49-point header (accent icon tile, title with the content's
// info notes behind its mark, subtitle, close button), the content with compact controls, and a
// 48-point footer strip when `footer` holds anything.
Rectangle {
    id: panel
    property string title: ""
    property var subtitle: undefined
    property var systemImage: undefined
    property string closeIdentifier: ""
    readonly property var pageNotes: body.KitInfoHost.notes
    default property alias content: body.data
    property alias footer: footerRow.data
    readonly property bool hasFooter: footerRow.children.length > 0
    signal close()

    color: KitPalette.panelGround
    KitEnvironment.workspaceIsInPanel: true
    Accessible.role: Accessible.Pane
    Accessible.name: title

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "WorkspacePanelHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: 49
            color: KitPalette.panelHeaderGround
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 10
                Rectangle {
                    visible: panel.systemImage !== undefined && panel.systemImage !== null
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    radius: 8
                    color: KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.13)
                    KitSymbol {
                        anchors.centerIn: parent
                        // Not tied to the tile's visibility: a panel built hidden (in a closed
                        // sheet) keeps its symbol once shown.
                        name: panel.systemImage !== undefined && panel.systemImage !== null ? panel.systemImage : ""
                        size: 14
                        color: KitPalette.workspaceAccentTint
                    }
                }
                ColumnLayout {
                    spacing: 1
                    Layout.fillWidth: true
                    // The title row fills the column, so that without a subtitle the column still
                    // takes the width between the icon and the close button.
                    RowLayout {
                        spacing: 6
                        Layout.fillWidth: true
                        Text {
                            objectName: "WorkspacePanelTitle"
                            text: panel.title
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            font.pointSize: KitMetrics.pointSize(15)
                            font.bold: true
                            color: KitPalette.text
                            Accessible.role: Accessible.Heading
                            Layout.fillWidth: false
                        }
                        KitInfoMark {
                            title: panel.title
                            notes: panel.pageNotes
                            tint: KitPalette.mutedText
                            size: 13
                            textSize: 15
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Text {
                        objectName: "WorkspacePanelSubtitle"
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
                KitPanelCloseButton {
                    identifier: panel.closeIdentifier
                    diameter: 22
                    groundOpacity: 0.08
                    onClicked: panel.close()
                }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: KitPalette.line }
        Item {
            id: body
            objectName: "WorkspacePanelContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            KitEnvironment.compactControls: true
            KitInfoHost.collects: true
        }
        Rectangle {
            visible: panel.hasFooter
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: KitPalette.line
        }
        Rectangle {
            objectName: "WorkspacePanelFooter"
            visible: panel.hasFooter
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            color: KitPalette.panelGround
            RowLayout {
                id: footerRow
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: 8
            }
        }
    }
}
