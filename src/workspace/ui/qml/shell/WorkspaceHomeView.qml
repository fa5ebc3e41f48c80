import QtQuick
import Nevoscan.Kit
import Nevoscan.Library
import Nevoscan.Workspace

// The Home tab: the sidebar and, beside it, the page of the chosen home section. A section's page
// is built the first time it shows and then kept, hidden, while other sections show.
Item {
    id: home

    property WorkspaceWindowModel workspace
    property var sidebarModel
    property var tabs
    property var palette: KitPalette

    readonly property string section: workspace ? workspace.homeSection : "Library"
    readonly property bool sidebarShown: workspace ? workspace.isSidebarVisible : true
    property var visited: ({"Library": true})

    function visit(name) {
        if (visited[name]) return
        const next = Object.assign({}, visited)
        next[name] = true
        visited = next
    }
    onSectionChanged: visit(section)
    Component.onCompleted: visit(section)

    // Narrow (below 1100 pt) hides the sidebar, wide shows it, only when the width class changes.
    onWidthChanged: if (width > 0 && sidebarModel) sidebarModel.measureWidth(width)

    WorkspaceSidebar {
        id: sidebar
        x: home.sidebarShown ? 0 : -width - 1
        visible: x > -width - 1
        width: 212
        height: parent.height
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        homeSection: home.section
        libraryDetail: home.sidebarModel ? home.sidebarModel.libraryDetail : ""
        openTabs: home.sidebarModel
        showsOpenTabs: home.sidebarModel ? home.sidebarModel.count > 0 : false
        onSectionChosen: (name) => home.workspace.showHomeSection(name)
        onTabChosen: (key) => home.tabs.select(key)
        onShortcutsRequested: home.workspace.isShowingShortcuts = true
    }
    Rectangle {
        id: separator
        visible: sidebar.visible
        x: sidebar.x + sidebar.width
        width: 1
        height: parent.height
        color: home.palette.workspaceControlLine
    }

    Item {
        id: sections
        anchors.left: separator.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Repeater {
            model: [
                {name: "Library", symbol: "waveform.path.ecg"},
                {name: "Analysis", symbol: "chart.xyaxis.line"},
                {name: "Workspace", symbol: "folder"},
                {name: "Settings", symbol: "gearshape"},
                {name: "User Guide", symbol: "book"}
            ]
            delegate: Loader {
                id: sectionLoader
                required property var modelData
                readonly property bool current: home.section === modelData.name
                objectName: "WorkspaceHomeSection-" + modelData.name
                anchors.fill: parent
                active: home.visited[modelData.name] === true || current
                opacity: current ? 1 : 0
                enabled: current
                visible: current
                Accessible.ignored: !current
                sourceComponent: modelData.name === "Library" ? libraryPage
                               : modelData.name === "Settings" ? settingsPage
                               : modelData.name === "Analysis" ? analysisPage
                               : modelData.name === "Workspace" && home.scopedRunsRecording !== "" ? preprocessingRunsPage
                               : modelData.name === "Workspace" ? workspacePage
                               : guidePage
            }
        }
    }

    Component {
        id: libraryPage
        WorkspacePageHost {
            backTitle: "Library"
            showsSectionPages: true
            returnCount: home.workspace ? (home.workspace.homeSectionReturns, home.workspace.homeSectionReturnCount("Library")) : 0
            LibraryPage {
                anchors.fill: parent
                workspace: home.workspace
            }
        }
    }
    // The application's settings host, reached by its address: the page and its view-model belong
    // to the application, which the shell does not include. Choosing Settings again while it shows
    // returns it to its first page.
    Component {
        id: settingsPage
        Loader {
            id: settingsHost
            readonly property int token: home.workspace
                ? (home.workspace.homeSectionReturns, home.workspace.homeSectionReturnCount("Settings")) : 0
            Component.onCompleted: setSource("qrc:/qt-project.org/imports/Nevoscan/App/SettingsView.qml", {firstPageToken: token})
            onLoaded: item.firstPageToken = Qt.binding(() => settingsHost.token)
        }
    }
    // The Analysis and Workspace sections by their addresses: a launch compiles only the section
    // it shows (the shell warms the others once its first frame is on screen).
    readonly property url analysisSectionUrl: "qrc:/qt-project.org/imports/Nevoscan/WorkspacePages/analysis/AnalysisSectionPage.qml"
    readonly property url workspaceSectionUrl: "qrc:/qt-project.org/imports/Nevoscan/WorkspacePages/workspace/WorkspaceOverviewPage.qml"
    readonly property url preprocessingRunsUrl: "qrc:/qt-project.org/imports/Nevoscan/WorkspacePages/research/PreprocessingRunsPage.qml"
    Component {
        id: analysisPage
        Loader {
            id: analysisHost
            readonly property int token: home.workspace
                ? (home.workspace.homeSectionReturns, home.workspace.homeSectionReturnCount("Analysis")) : 0
            Component.onCompleted: setSource(home.analysisSectionUrl, {workspace: home.workspace, returnCount: token})
            onLoaded: item.returnCount = Qt.binding(() => analysisHost.token)
        }
    }
    // The User Guide, reached by its address (the shell includes none of the guide's Qt code).
    // Choosing the section again while it shows sends the guide back to its start page.
    Component {
        id: guidePage
        Loader {
            id: guideHost
            readonly property int token: home.workspace
                ? (home.workspace.homeSectionReturns, home.workspace.homeSectionReturnCount("User Guide")) : 0
            Component.onCompleted: setSource("qrc:/qt-project.org/imports/Nevoscan/Guide/UserGuidePage.qml", {workspace: home.workspace, returnCount: token})
            onLoaded: item.returnCount = Qt.binding(() => guideHost.token)
        }
    }
    // A recording column's "Preprocessing Runs" row: that recording's runs in the Workspace section.
    readonly property var sectionScope: workspace ? workspace.homeSectionScope : ({})
    readonly property string scopedRunsRecording: sectionScope && sectionScope.section === "Workspace"
        && sectionScope.page === "preprocessingRuns" ? sectionScope.recordingKey : ""
    Component {
        id: preprocessingRunsPage
        Loader {
            id: runsHost
            Component.onCompleted: setSource(home.preprocessingRunsUrl, {workspace: home.workspace, recordingId: home.scopedRunsRecording})
            onLoaded: {
                item.recordingId = Qt.binding(() => home.scopedRunsRecording)
                item.back.connect(() => home.workspace.showHomeSection("Workspace"))
            }
        }
    }
    Component {
        id: workspacePage
        Loader {
            id: workspaceHost
            readonly property int token: home.workspace
                ? (home.workspace.homeSectionReturns, home.workspace.homeSectionReturnCount("Workspace")) : 0
            Component.onCompleted: setSource(home.workspaceSectionUrl, {workspace: home.workspace, returnCount: token})
            onLoaded: item.returnCount = Qt.binding(() => workspaceHost.token)
        }
    }
}
