import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace
import QtQuick.Layouts

// The bar across the top of a workspace window: the sidebar toggle, the tab strip with the
// new-tab menu, the library search field, the import button and the inspector toggle.
Rectangle {
    id: bar

    // The window model, the shell's command router and the tab list
    // (roles: tabKey, title, suffix, hoverText, systemImage, identifier, isPinned, isTemporary,
    // suffixCanShrink, isWide, hasClose, isSelected, kind).
    property WorkspaceWindowModel workspace
    property var commands
    property var tabs
    property var tabDrag
    property real macBarHeight: 32
    property bool showsWindowButtons: false
    property var palette: KitPalette

    readonly property real tabHeight: Math.min(Math.max(macBarHeight - 8, 22), 28)
    readonly property bool homeSelected: tabs ? tabs.selectedKey === "home" : true
    readonly property bool showsInspectorToggle: commands ? commands.canToggleInspector : false

    objectName: "WorkspaceTabBar"
    implicitHeight: macBarHeight
    color: palette.workspaceHighlight
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Tabs"

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: bar.palette.workspaceControlLine
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: bar.showsWindowButtons ? 78 : 10
        anchors.rightMargin: 10
        spacing: 4

        ShellBarButton {
            objectName: "WorkspaceSidebarToggle"
            visible: bar.homeSelected
            systemImage: "sidebar.leading"
            controlHeight: bar.tabHeight
            help: (bar.workspace && bar.workspace.isSidebarVisible ? "Hide Sidebar (" : "Show Sidebar (")
                  + WorkspaceShellRules.nativeText("Meta+Ctrl+S") + ")"
            Accessible.name: bar.workspace && bar.workspace.isSidebarVisible ? "Hide Sidebar" : "Show Sidebar"
            onActivated: bar.workspace.isSidebarVisible = !bar.workspace.isSidebarVisible
            Layout.alignment: Qt.AlignVCenter
        }

        WorkspaceTabStrip {
            id: strip
            workspace: bar.workspace
            tabs: bar.tabs
            tabDrag: bar.tabDrag
            tabHeight: bar.tabHeight
            // Everything else keeps its room: the toggles, the 8-pt gap, the search field at its
            // smallest, the import button.
            availableWidth: row.width - (bar.homeSelected ? bar.tabHeight + 4 : 0) - 8 - 4
                            - (search.visible ? search.Layout.minimumWidth + 4 : 0) - importButton.implicitWidth
                            - (bar.showsInspectorToggle ? bar.tabHeight + 4 : 0)
            Layout.alignment: Qt.AlignVCenter
            Layout.maximumWidth: Math.max(0, availableWidth)
        }

        // The empty stretch of the bar.
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 8
            Layout.fillHeight: true
        }

        WorkspaceSearchField {
            id: search
            visible: bar.homeSelected && bar.workspace && bar.workspace.homeSection === "Library"
            prompt: "Search recordings"
            controlHeight: bar.tabHeight
            text: bar.workspace ? bar.workspace.searchText : ""
            onEdited: (value) => bar.workspace.searchText = value
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 230
            Layout.maximumWidth: 230
            Layout.minimumWidth: 120
            Layout.fillWidth: true
        }

        ShellBarButton {
            id: importButton
            objectName: "WorkspaceImportButton"
            title: "Import"
            systemImage: "square.and.arrow.down"
            controlHeight: bar.tabHeight
            help: "Import (" + WorkspaceShellRules.nativeText("Ctrl+O") + ")"
            enabled: !(bar.workspace && bar.workspace.libraryRecoveryRequired)
            onActivated: bar.workspace.isImporterPresented = true
            Layout.alignment: Qt.AlignVCenter
        }

        ShellBarButton {
            objectName: "WorkspaceInspectorToggle"
            visible: bar.showsInspectorToggle
            systemImage: "sidebar.trailing"
            isOn: bar.workspace ? bar.workspace.isInspectorVisible : false
            controlHeight: bar.tabHeight
            help: (isOn ? "Hide Inspector (" : "Show Inspector (") + WorkspaceShellRules.nativeText("Alt+Ctrl+I") + ")"
            Accessible.name: isOn ? "Hide Inspector" : "Show Inspector"
            onActivated: bar.workspace.isInspectorVisible = !bar.workspace.isInspectorVisible
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
