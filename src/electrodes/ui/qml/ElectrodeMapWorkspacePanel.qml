import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Workspace

// The electrode map card in the wide workspace: a header bar with the head glyph and "Electrodes",
// the workspace electrode map page, and a Done bar when the card can be closed (Escape closes it
// too). Given a viewer it is linked to the viewer's rows; given `workspace` and `recordingId` the
// taps only focus.
Item {
    id: card
    property ViewerModel viewer: null
    property WorkspaceWindowModel workspace: null
    property string recordingId: ""
    property bool linked: viewer !== null
    property bool hasClose: true
    property bool canPlaceElectrodes: true
    property var montage: null
    readonly property var page: mapPage
    signal close()

    objectName: "ElectrodeMapPanel"
    KitEnvironment.workspaceIsInPanel: true

    Rectangle {
        id: header
        width: parent.width
        height: 49
        color: KitPalette.workspaceBarBackground
        RowLayout {
            x: 16
            width: parent.width - 32
            height: parent.height
            spacing: 10
            Rectangle {
                width: 28
                height: 28
                radius: 8
                color: KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.13)
                KitSymbol {
                    anchors.centerIn: parent
                    name: "electrodeHead"
                    size: 17
                    color: KitPalette.workspaceAccentTint
                }
            }
            Text {
                text: "Electrodes"
                font.pointSize: KitMetrics.pointSize(15)
                font.weight: Font.Bold
                color: KitPalette.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            KitPanelCloseButton {
                visible: card.hasClose
                identifier: "ElectrodeMapClose"
                Accessible.name: "Close Electrode Map"
                onClicked: card.close()
            }
        }
    }
    Rectangle {
        id: topDivider
        anchors.top: header.bottom
        width: parent.width
        height: 1
        color: KitPalette.workspaceDividerLine
    }
    Rectangle {
        anchors.top: topDivider.bottom
        anchors.bottom: doneBar.visible ? bottomDivider.top : parent.bottom
        width: parent.width
        color: KitPalette.workspacePageBackground
        WorkspaceElectrodeMapPage {
            id: mapPage
            anchors.fill: parent
            viewer: card.viewer
            workspace: card.workspace
            recordingId: card.recordingId
            linked: card.linked
            margin: 16
            canPlaceElectrodes: card.canPlaceElectrodes
            montage: card.montage
        }
    }
    Rectangle {
        id: bottomDivider
        visible: card.hasClose
        anchors.bottom: doneBar.top
        width: parent.width
        height: 1
        color: KitPalette.workspaceDividerLine
    }
    Rectangle {
        id: doneBar
        visible: card.hasClose
        anchors.bottom: parent.bottom
        width: parent.width
        height: 48
        color: KitPalette.panelGround
        KitButton {
            objectName: "ElectrodeMapDone"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: "Done"
            isProminent: true
            onClicked: card.close()
        }
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: card.hasClose && card.visible && mapPage.model.placement === ""
        onActivated: card.close()
    }
}
