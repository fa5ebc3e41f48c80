import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace
import QtQuick.Controls

// The column at the leading edge of the Home tab: the home sections, the tabs open besides Home,
// and the shortcuts entry at the bottom.
Rectangle {
    id: root

    // The selected section's raw value, the Library row's count ("" for none), and the rows of
    // the open tabs (a list model with the roles `title` and `tabKey`).
    property string homeSection: "Library"
    property string libraryDetail
    property var openTabs
    property bool showsOpenTabs: false
    property var palette: KitPalette

    signal sectionChosen(string section)
    signal tabChosen(string tabKey)
    signal shortcutsRequested()

    objectName: "WorkspaceSidebar"
    color: palette.workspaceSidebarBackground
    Accessible.role: Accessible.Pane
    Accessible.name: "Sidebar"

    readonly property var sections: [
        {title: "Library", symbol: "waveform.path.ecg"},
        {title: "Analysis", symbol: "chart.xyaxis.line"},
        {title: "Workspace", symbol: "folder"},
        {title: "Settings", symbol: "gearshape"},
        {title: "User Guide", symbol: "book"}
    ]

    Column {
        id: sectionColumn
        x: 10
        y: 12
        width: parent.width - 20
        spacing: 2
        Repeater {
            model: root.sections
            WorkspaceSidebarRow {
                required property var modelData
                objectName: "WorkspaceSidebar-" + modelData.title
                width: sectionColumn.width
                title: modelData.title
                systemImage: modelData.symbol
                detail: modelData.title === "Library" ? root.libraryDetail : ""
                isSelected: root.homeSection === modelData.title
                onActivated: root.sectionChosen(modelData.title)
            }
        }
        Text {
            visible: root.showsOpenTabs
            text: "OPEN IN TABS"
            leftPadding: 8
            rightPadding: 8
            topPadding: 14
            bottomPadding: 4
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.44
            color: root.palette.workspaceTertiaryText
        }
    }
    ListView {
        id: openList
        objectName: "WorkspaceSidebarOpenTabs"
        visible: root.showsOpenTabs
        x: 10
        width: parent.width - 20
        anchors.top: sectionColumn.bottom
        anchors.bottom: shortcuts.top
        anchors.bottomMargin: 12
        spacing: 2
        clip: true
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        model: root.openTabs
        ScrollBar.vertical: ScrollBar {}
        delegate: WorkspaceSidebarRow {
            required property var model
            width: openList.width
            title: model.title
            showsOpenDot: true
            onActivated: root.tabChosen(model.tabKey)
        }
    }
    Item {
        id: shortcuts
        objectName: "WorkspaceSidebar-KeyboardShortcuts"
        x: 10
        width: parent.width - 20
        height: 30
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12 + 6
        Accessible.role: Accessible.Button
        Accessible.name: "Shortcuts"
        Accessible.onPressAction: root.shortcutsRequested()
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: shortcutsHover.hovered ? root.palette.workspacePressedWash : "transparent"
        }
        HoverHandler { id: shortcutsHover }
        TapHandler { onTapped: root.shortcutsRequested() }
        Row {
            x: 9
            spacing: 9
            anchors.verticalCenter: parent.verticalCenter
            Item {
                width: 18
                height: 18
                KitSymbol {
                    anchors.centerIn: parent
                    name: "keyboard"
                    size: 15
                    color: root.palette.workspaceSecondaryText
                }
            }
            Text {
                text: "Shortcuts"
                font.pixelSize: 13
                color: root.palette.workspaceSecondaryText
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 9
            anchors.verticalCenter: parent.verticalCenter
            text: WorkspaceShellRules.nativeText("Ctrl+/")
            font.pointSize: KitMetrics.pointSize(11.5)
            color: root.palette.workspaceTertiaryText
        }
    }
}
