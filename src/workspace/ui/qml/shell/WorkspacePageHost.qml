import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace
import QtQuick.Controls

// Hosts a screen's content and lets it show a page either in its place, with a back link, or in
// a panel sheet. `open(request)` takes {placement: "section" | "panel", size: sheet size name,
// page: a Component}; a section request where section pages are not shown opens as a panel of
// the page size. Every request builds its page anew, even from the same component.
Item {
    id: host

    property string backTitle
    property bool showsSectionPages: false
    property int returnCount: 0
    property var panelBus: KitPanelBus
    default property alias content: contentArea.data
    property var palette: KitPalette

    property var sectionRequest: null
    property var panelRequest: null
    // The sheet size of the panel: the panel request's own, "page" for a refused section request.
    readonly property string panelSize: panelRequest && panelRequest.placement === "panel" && panelRequest.size
                                        ? panelRequest.size : "page"

    function open(request) {
        if (WorkspaceShellRules.pageGoesToSection(request.placement, host.showsSectionPages))
            host.sectionRequest = request
        else
            host.panelRequest = request
    }

    onReturnCountChanged: host.sectionRequest = null
    // A new request is a new page: the old one goes before the new one is built.
    onSectionRequestChanged: {
        sectionLoader.sourceComponent = undefined
        sectionLoader.sourceComponent = host.sectionRequest ? host.sectionRequest.page : undefined
    }
    onPanelRequestChanged: {
        panelLoader.sourceComponent = undefined
        panelLoader.sourceComponent = host.panelRequest ? host.panelRequest.page : undefined
        if (host.panelRequest !== null) panel.open()
        else panel.close()
    }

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
                KitSymbol {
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
            id: sectionLoader
            anchors.fill: parent
            anchors.topMargin: 44
            onLoaded: if (item && item.hasOwnProperty("closeAction")) item.closeAction = () => host.sectionRequest = null
        }
    }

    Popup {
        id: panel
        objectName: "WorkspacePanelSheet"
        parent: Overlay.overlay
        modal: true
        // Escape reaches the sheet only while it has the focus.
        focus: true
        closePolicy: Popup.CloseOnEscape
        readonly property size sheet: KitMetrics.sheetFrame(host.panelSize)
        width: sheet.width
        height: sheet.height
        anchors.centerIn: parent
        padding: 0
        onClosed: if (host.panelRequest !== null) host.panelRequest = null
        background: Rectangle {
            radius: 12
            color: host.palette.workspacePageBackground
            border.width: 1
            border.color: host.palette.workspaceControlLine
        }
        contentItem: Loader {
            id: panelLoader
            // Pages shown in a panel lay themselves out as workspace panels.
            KitEnvironment.usesWorkspacePanels: true
            onLoaded: if (item && item.hasOwnProperty("closeAction")) item.closeAction = () => host.panelRequest = null
        }
    }
    Connections {
        target: host.panelBus
        function onClosePanels() { host.panelRequest = null }
    }
}
