import QtQuick
import Nevoscan.Kit
import Nevoscan.Library
import Nevoscan.Workspace
import QtQuick.Controls

// The wide-layout workspace of a window: the tab bar over the selected tab's content, the Home
// tab and every page tab kept alive behind it, the tab-limit note, the shortcuts sheet and the
// window's file intake (drop and picker). The window's keyboard commands are its menu bar's.
Item {
    id: shell

    // The window's workspace model, which the application makes with the window and keeps across
    // rebuilds of the shell; by default the loading context's.
    property WorkspaceWindowModel workspace: typeof rootModel !== "undefined" && rootModel.workspaceModel ? rootModel.workspaceModel : null
    // The top safe-area inset (0 on desktop windows with their own title bar).
    property real topInset: 0
    property var palette: KitPalette

    readonly property var bar: WorkspaceShellRules.shellBarMetrics(topInset)
    readonly property string selectedKey: shell.tabList.selectedKey
    readonly property string selectedCase: selectedKey.split(":")[0]

    objectName: "WorkspaceShell"
    // Shared screens lay themselves out as workspace panels inside the shell.
    KitEnvironment.usesWorkspacePanels: true

    // The shell's view-models, made by the window model for this shell.
    readonly property WorkspaceCommandRouter router: workspace ? workspace.makeCommandRouter(shell) : null
    readonly property WorkspaceSidebarModel sidebarModel: workspace ? workspace.makeSidebar(shell) : null
    readonly property WorkspaceTabBarModel tabList: workspace ? workspace.makeTabBar(shell) : null
    WorkspaceTabDrag {
        id: tabDrag
    }

    readonly property url pageTabHostUrl: "qrc:/qt-project.org/imports/Nevoscan/Workspace/shell/WorkspacePageTabHost.qml"
    readonly property url viewerContentUrl: "qrc:/qt-project.org/imports/Nevoscan/Viewer/ViewerTabContent.qml"
    // Once the shell's first frame is on screen, the screens it reaches by their addresses are
    // compiled in the background, one after the other, so the first recording or page tab opened
    // does not wait for them.
    readonly property var warmUrls: [viewerContentUrl, pageTabHostUrl, homeView.analysisSectionUrl,
                                     homeView.workspaceSectionUrl, homeView.preprocessingRunsUrl]
    property var warmed: []
    function warmNext() {
        // (A component may finish loading after the shell has gone.)
        if (!shell || !shell.warmed || !shell.warmUrls || shell.warmed.length >= shell.warmUrls.length) return
        const component = Qt.createComponent(shell.warmUrls[shell.warmed.length], Component.Asynchronous)
        shell.warmed = shell.warmed.concat([component])
        if (component.status === Component.Loading)
            component.statusChanged.connect(shell.warmNext)
        else
            // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
            // qmllint disable type
            Qt.callLater(shell.warmNext)
            // qmllint enable type
    }
    Connections {
        target: shell.Window.window
        enabled: shell.warmed.length === 0
        function onFrameSwapped() { shell.warmNext() }
    }

    // The last measured shell size, which the wide layout's sheets shrink to.
    onWidthChanged: KitMetrics.workspaceWindowSize = Qt.size(width, height)
    onHeightChanged: KitMetrics.workspaceWindowSize = Qt.size(width, height)

    Rectangle {
        anchors.fill: parent
        color: shell.palette.workspaceWindowBackground
    }

    // ---- the tab content ----
    Item {
        id: content
        objectName: "WorkspaceContent"
        anchors.fill: parent
        anchors.topMargin: shell.bar.barHeight

        WorkspaceHomeView {
            id: homeView
            objectName: "WorkspaceHomeView"
            anchors.fill: parent
            workspace: shell.workspace
            sidebarModel: shell.sidebarModel
            tabs: shell.tabList
            readonly property bool shown: shell.selectedKey === "home"
            opacity: shown ? 1 : 0
            enabled: shown
            visible: shown
            Accessible.ignored: !shown
        }

        // Recording, selection and comparison content exists only while its tab is selected.
        Loader {
            id: tabContent
            anchors.fill: parent
            active: shell.selectedCase === "recording" || shell.selectedCase === "selection" || shell.selectedCase === "compare"
            sourceComponent: Component {
                Item {
                    readonly property var info: shell.tabList.contentFor(shell.selectedKey, shell.tabList.revision)
                    objectName: info.available ? "WorkspaceRecordingContent" : "WorkspaceRecordingUnavailable"
                    KitUnavailablePage {
                        anchors.fill: parent
                        visible: !parent.info.available
                        title: parent.info.title
                        message: parent.info.title
                        detail: "The referenced local item is no longer available. No replacement recording or run was guessed."
                        systemImage: "exclamationmark.triangle"
                    }
                    // The viewer by its address: the shell compiles none of the viewer's pages.
                    Loader {
                        id: viewerContent
                        anchors.fill: parent
                        visible: parent.info.available
                        Component.onCompleted: setSource(shell.viewerContentUrl, {
                            active: viewerContent.parent.info.available,
                            workspace: shell.workspace,
                            tabKey: shell.selectedKey
                        })
                        onLoaded: {
                            item.active = Qt.binding(() => viewerContent.parent.info.available)
                            item.workspace = Qt.binding(() => shell.workspace)
                            item.tabKey = Qt.binding(() => shell.selectedKey)
                        }
                    }
                }
            }
        }

        // Every page tab stays built while hidden (its rows move, so opening or closing another
        // page keeps it). The tab's host is loaded by its address, so the pages it can show are
        // compiled when the first page tab opens (or once the shell is on screen, below), not
        // with the shell.
        Repeater {
            model: shell.workspace ? shell.workspace.pageTabs : null
            delegate: Item {
                id: pageTab
                required property string tabKey
                required property string kind
                required property string module
                required property string identifierKey
                required property string recordingName
                required property bool isShown
                required property string title
                required property string systemImage
                readonly property bool shown: isShown
                objectName: "WorkspacePageTab-" + identifierKey
                anchors.fill: parent
                opacity: shown ? 1 : 0
                enabled: shown
                visible: shown
                Accessible.ignored: !shown
                Loader {
                    anchors.fill: parent
                    // Made with the tab's values, then bound to them.
                    Component.onCompleted: setSource(shell.pageTabHostUrl, {
                        workspace: shell.workspace, tabKey: pageTab.tabKey, kind: pageTab.kind,
                        module: pageTab.module, title: pageTab.title, systemImage: pageTab.systemImage,
                        subtitle: pageTab.recordingName
                    })
                    onLoaded: {
                        item.workspace = Qt.binding(() => shell.workspace)
                        item.tabKey = Qt.binding(() => pageTab.tabKey)
                        item.kind = Qt.binding(() => pageTab.kind)
                        item.module = Qt.binding(() => pageTab.module)
                        item.title = Qt.binding(() => pageTab.title)
                        item.systemImage = Qt.binding(() => pageTab.systemImage)
                        item.subtitle = Qt.binding(() => pageTab.recordingName)
                    }
                }
            }
        }

        WorkspaceTabLimitNote {
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            z: 10
            noticeId: shell.workspace ? shell.workspace.tabLimitNoticeId : ""
            message: shell.workspace ? shell.workspace.tabLimitMessage : ""
            glass: shell.workspace ? shell.workspace.usesGlassControls : false
            onDismissRequested: shell.workspace.dismissTabLimitNotice()
        }
    }

    WorkspaceTabBar {
        id: tabBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: shell.bar.barHeight
        macBarHeight: shell.bar.barHeight
        showsWindowButtons: shell.bar.showsWindowButtons
        workspace: shell.workspace
        commands: shell.router
        tabs: shell.tabList
        tabDrag: tabDrag
    }

    // ---- file intake ----
    WorkspaceFileIntake { anchors.fill: parent; workspace: shell.workspace }

    // ---- the keyboard shortcuts sheet ----
    Popup {
        id: shortcutsSheet
        objectName: "WorkspaceShortcutsSheet"
        parent: Overlay.overlay
        modal: true
        // Focused while shown, so Escape reaches it.
        focus: true
        closePolicy: Popup.CloseOnEscape
        visible: shell.workspace ? shell.workspace.isShowingShortcuts : false
        onClosed: if (shell.workspace) shell.workspace.isShowingShortcuts = false
        readonly property size sheet: KitMetrics.sheetFrameIn("large", shell.width, shell.height)
        width: sheet.width
        height: sheet.height
        anchors.centerIn: parent
        padding: 0
        background: Rectangle {
            radius: 12
            color: shell.palette.workspacePageBackground
            border.width: 1
            border.color: shell.palette.workspaceControlLine
        }
        // The card is made as the sheet opens (in the frame that shows it), by its address, and
        // let go once the sheet has closed: the shell neither compiles nor makes it at launch.
        contentItem: Loader {
            id: shortcutsContent
            readonly property bool shown: shortcutsSheet.visible
            function load() {
                if (shown) setSource("qrc:/qt-project.org/imports/Nevoscan/Workspace/shell/WorkspaceShortcutsPanel.qml",
                                     { router: shell.router })
                else source = ""
            }
            onShownChanged: load()
            Component.onCompleted: load()
            onLoaded: {
                item.router = Qt.binding(() => shell.router)
                item.closeRequested.connect(() => shell.workspace.isShowingShortcuts = false)
            }
            // The modal sheet holds back the window's shortcuts; Import still works from it and
            // the sheet makes way for the importer. Enabled only while shown, so it never
            // competes with the window's own Ctrl+O.
            Shortcut {
                sequence: "Ctrl+O"
                enabled: shortcutsSheet.visible
                onActivated: {
                    shell.workspace.isShowingShortcuts = false
                    shell.router.importFiles()
                }
            }
        }
    }
    // Opening a page in this window asks every open panel and sheet to close, in every window.
    Connections {
        target: shell.workspace
        ignoreUnknownSignals: true
        function onClosePanelsPosted() { KitPanelBus.post() }
    }
    Connections {
        target: KitPanelBus
        function onClosePanels() {
            if (shell.workspace && shell.workspace.isShowingShortcuts) shell.workspace.isShowingShortcuts = false
        }
    }
}
