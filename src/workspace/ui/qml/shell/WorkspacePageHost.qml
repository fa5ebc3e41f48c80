import QtQuick
import Nevoscan.Workspace 1.0
import QtQuick.Controls

// Hosts a screen's content and lets it show a page either in its place, with a back link, or in
// a panel sheet. `open(request)` takes {placement: "section" | "panel", size: sheet size name,
// page: a Component}; a section request where section pages are not shown opens as a panel.
Item {
    id: host

    property string backTitle
    property bool showsSectionPages: false
    property int returnCount: 0
    property var panelBus: WorkspacePanelBus
    default property alias content: contentArea.data
    property var palette: WorkspacePalette

    property var sectionRequest: null
    property var panelRequest: null

    function open(request) {
        if (WorkspaceShellRules.pageGoesToSection(request.placement, host.showsSectionPages))
            host.sectionRequest = request
        else
            host.panelRequest = request
    }

    onReturnCountChanged: host.sectionRequest = null

    Item {
        id: contentArea
        anchors.fill: parent
        visible: host.sectionRequest === null
    }

    Rectangle {
        objectName: "WorkspaceSectionPage"
        visible: host.sectionRequest !== null
        anchors.fill: parent
        color: host.palette.workspaceBarBackground
        Item {
            id: back
            objectName: "WorkspaceColumnBack"
            x: 16
            y: 12
            width: backRow.width + 12
            height: 26
            Accessible.role: Accessible.Button
            Accessible.name: host.backTitle
            Accessible.onPressAction: host.sectionRequest = null
            Row {
                id: backRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                ShellSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow.left"
                    size: 13
                    color: host.palette.workspaceAccentColor
                }
                Text {
                    text: host.backTitle
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: host.palette.workspaceAccentColor
                }
            }
            TapHandler { onTapped: host.sectionRequest = null }
        }
        Loader {
            anchors.fill: parent
            anchors.topMargin: 44
            sourceComponent: host.sectionRequest ? host.sectionRequest.page : null
            onLoaded: if (item && item.hasOwnProperty("closeAction")) item.closeAction = () => host.sectionRequest = null
        }
    }

    Popup {
        id: panel
        objectName: "WorkspacePanelSheet"
        parent: Overlay.overlay
        modal: true
        visible: host.panelRequest !== null
        closePolicy: Popup.CloseOnEscape
        readonly property size sheet: WorkspaceKitMetrics.sheetFrame(host.panelRequest ? host.panelRequest.size : "page")
        width: sheet.width
        height: sheet.height
        anchors.centerIn: parent
        padding: 0
        onClosed: host.panelRequest = null
        background: Rectangle {
            radius: 12
            color: host.palette.workspacePageBackground
            border.width: 1
            border.color: host.palette.workspaceControlLine
        }
        contentItem: Loader {
            sourceComponent: host.panelRequest ? host.panelRequest.page : null
            onLoaded: if (item && item.hasOwnProperty("closeAction")) item.closeAction = () => host.panelRequest = null
        }
    }
    Connections {
        target: host.panelBus
        function onClosePanels() { host.panelRequest = null }
    }
}
