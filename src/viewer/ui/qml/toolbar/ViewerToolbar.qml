import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Viewer 1.0
import Nevoscan.Workspace 1.0
import "qrc:/kit/ui/qml"

// The viewer's toolbar in a workspace tab: the time group, the display menus, the signal group,
// the tool groups and the trailing group, in the widest of six layouts that fits (one row at
// full or medium density, two rows at full, medium or tight density, or a wrapping layout).
// Every control reads and writes the viewer's view-model through `commands`.
Item {
    id: root
    objectName: "ViewerToolbar"

    // The viewer's view-model.
    property var viewer
    // The library's recordings to compare with: [{title, recordingId}].
    property alias compareItems: viewerCommands.compareItems
    // Whether the toolbar registers the viewer's keyboard shortcuts.
    property bool providesShortcuts: true
    readonly property alias commands: viewerCommands
    readonly property var goToAnnotations: viewer && viewer.goToAnnotations !== undefined ? viewer.goToAnnotations : []

    readonly property var layoutWidths: [
        oneRowWidth(measure0), oneRowWidth(measure1),
        twoRowWidth(measure0), twoRowWidth(measure1), twoRowWidth(measure2), 0
    ]
    readonly property int layoutIndex: viewerCommands.layoutIndex(layoutWidths, width)
    readonly property int density: [0, 1, 0, 1, 2, 2][layoutIndex]

    signal pageRequested(var request)
    signal printRequested()
    signal shortcutsRequested()

    function oneRowWidth(m) {
        return 20 + m.time.implicitWidth + m.display.implicitWidth + m.signal.implicitWidth + m.tools.implicitWidth
               + 3 * 6 + 8 + m.trailing.implicitWidth
    }
    function twoRowWidth(m) {
        const first = m.time.implicitWidth + 6 + m.display.implicitWidth + 8 + m.trailing.implicitWidth
        const second = m.signal.implicitWidth + 6 + m.tools.implicitWidth
        return 20 + Math.max(first, second)
    }

    implicitHeight: layoutIndex < 2 ? 44 : content.implicitHeight + 16
    Accessible.role: Accessible.ToolBar
    Accessible.name: "Viewer toolbar"

    ViewerCommands {
        id: viewerCommands
        viewer: root.viewer
        onPageRequested: request => root.pageRequested(request)
        onPrintRequested: root.printRequested()
    }

    Loader {
        active: root.providesShortcuts
        sourceComponent: ViewerCommandShortcuts { commands: viewerCommands }
    }

    Rectangle {
        anchors.fill: parent
        color: WorkspacePalette.isDark ? "#242424" : "#FAFBFC"
    }

    // Hidden copies at each density, measured for the layout choice.
    component Measure: Item {
        id: m
        property int density
        property var commands
        property var viewer
        readonly property alias time: t
        readonly property alias display: d
        readonly property alias signal: s
        readonly property alias tools: o
        readonly property alias trailing: r
        visible: false
        ViewerTimeGroup { id: t; commands: m.commands; measuring: true }
        ViewerDisplayMenus { id: d; commands: m.commands; density: m.density }
        ViewerSignalGroup { id: s; commands: m.commands; viewer: m.viewer; density: m.density }
        ViewerToolGroups { id: o; commands: m.commands }
        ViewerTrailingGroup { id: r; commands: m.commands; density: m.density }
    }
    Measure { id: measure0; density: 0; commands: viewerCommands; viewer: root.viewer }
    Measure { id: measure1; density: 1; commands: viewerCommands; viewer: root.viewer }
    Measure {
        id: measure2
        density: 2
        commands: viewerCommands
        viewer: root.viewer
        WorkspaceEnvironment.workspaceSegmentsAreTight: true
    }

    Loader {
        id: content
        objectName: "ViewerToolbarLayout" + root.layoutIndex
        x: 10
        y: root.layoutIndex < 2 ? 0 : 8
        width: root.width - 20
        height: root.layoutIndex < 2 ? root.height : implicitHeight
        WorkspaceEnvironment.workspaceSegmentsAreTight: root.layoutIndex >= 4
        sourceComponent: root.layoutIndex < 2 ? oneRow : root.layoutIndex < 5 ? twoRows : wrapping
    }

    Component {
        id: oneRow
        Item {
            implicitHeight: 44
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                ViewerTimeGroup { commands: viewerCommands; viewer: root.viewer; goToAnnotations: root.goToAnnotations }
                ViewerDisplayMenus { commands: viewerCommands; density: root.density }
                ViewerSignalGroup { commands: viewerCommands; viewer: root.viewer; density: root.density }
                ViewerToolGroups { commands: viewerCommands }
            }
            ViewerTrailingGroup {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                commands: viewerCommands
                density: root.density
            }
        }
    }
    Component {
        id: twoRows
        Column {
            spacing: root.layoutIndex === 3 ? 4 : 6
            Item {
                width: content.width
                height: Math.max(firstRow.implicitHeight, trailing.implicitHeight)
                Row {
                    id: firstRow
                    spacing: 6
                    ViewerTimeGroup { commands: viewerCommands; viewer: root.viewer; goToAnnotations: root.goToAnnotations }
                    ViewerDisplayMenus { commands: viewerCommands; density: root.density }
                }
                ViewerTrailingGroup { id: trailing; anchors.right: parent.right; commands: viewerCommands; density: root.density }
            }
            Row {
                spacing: 6
                ViewerSignalGroup { commands: viewerCommands; viewer: root.viewer; density: root.density }
                ViewerToolGroups { commands: viewerCommands }
            }
        }
    }
    Component {
        id: wrapping
        Flow {
            width: content.width
            spacing: 6
            ViewerTimeGroup { commands: viewerCommands; viewer: root.viewer; goToAnnotations: root.goToAnnotations }
            ViewerDisplayMenus { commands: viewerCommands; density: 2 }
            ViewerTrailingGroup { commands: viewerCommands; density: 2 }
            ViewerSignalGroup { commands: viewerCommands; viewer: root.viewer; density: 2 }
            ViewerSegmentRow { commands: viewerCommands; entries: viewerCommands.modeSegments }
            ViewerSegmentRow { commands: viewerCommands; entries: viewerCommands.zoomSegments }
            ViewerSegmentRow { commands: viewerCommands; entries: viewerCommands.recordingToolSegments }
        }
    }

    Rectangle {
        objectName: "ViewerToolbarRule"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: WorkspacePalette.isDark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
    }
}
