import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer

// The viewer's toolbar in a workspace tab: the time group, the display menus, the signal group,
// the tool groups and the trailing group, in the widest of six layouts that fits (one row at
// full or medium density, two rows at full, medium or tight density, or a wrapping layout).
// Every control reads and writes the viewer's view-model through `commands`.
Item {
    id: root
    objectName: "ViewerToolbar"

    // The viewer's view-model.
    property ViewerModel viewer: null
    readonly property ViewerCommands commands: viewer ? viewer.commands : null

    // A copy that is not built (its layouts are not needed, see below) is too wide for any room.
    readonly property var firstWidths: [
        oneRowWidth(measure0), oneRowWidth(measure1.item), twoRowWidth(measure0), twoRowWidth(measure1.item)
    ]
    readonly property var layoutWidths: firstWidths.concat([twoRowWidth(measure2.item), 0])
    readonly property int layoutIndex: commands ? commands.layoutIndex(layoutWidths, width) : 0
    readonly property int density: [0, 1, 0, 1, 2, 2][layoutIndex]

    signal shortcutsRequested()

    function oneRowWidth(m) {
        if (!m) return Infinity
        return 20 + m.time.implicitWidth + m.display.implicitWidth + m.signal.implicitWidth + m.tools.implicitWidth
               + 3 * 6 + 8 + m.trailing.implicitWidth
    }
    function twoRowWidth(m) {
        if (!m) return Infinity
        const first = m.time.implicitWidth + 6 + m.display.implicitWidth + 8 + m.trailing.implicitWidth
        const second = m.signal.implicitWidth + 6 + m.tools.implicitWidth
        return 20 + Math.max(first, second)
    }

    implicitHeight: layoutIndex < 2 ? 44 : content.implicitHeight + 16
    Accessible.role: Accessible.ToolBar
    Accessible.name: "Viewer toolbar"

    Rectangle {
        anchors.fill: parent
        color: KitPalette.isDark ? "#242424" : "#FAFBFC"
    }

    // Hidden copies at each density, measured for the layout choice.
    component Measure: Item {
        id: m
        property int density
        property ViewerCommands commands: null
        property ViewerModel viewer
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
    // The layouts are tried in order and the first that fits is taken, so the medium copy is
    // built only while the full one-row layout does not fit, and the tight copy only while no
    // layout before it fits.
    Measure { id: measure0; density: 0; commands: root.commands; viewer: root.viewer }
    Loader {
        id: measure1
        active: root.width > 0 && root.oneRowWidth(measure0) > root.width
        visible: false
        sourceComponent: Component {
            Measure { density: 1; commands: root.commands; viewer: root.viewer }
        }
    }
    Loader {
        id: measure2
        active: root.width > 0 && root.firstWidths.every((w) => w > root.width)
        visible: false
        KitEnvironment.workspaceSegmentsAreTight: true
        sourceComponent: Component {
            Measure { density: 2; commands: root.commands; viewer: root.viewer }
        }
    }

    // Built once the toolbar has its width: before it, the layout picked for no width would be
    // built only to be replaced by the one that fits.
    Loader {
        id: content
        objectName: "ViewerToolbarLayout" + root.layoutIndex
        active: root.width > 0
        x: 10
        y: root.layoutIndex < 2 ? 0 : 8
        width: root.width - 20
        height: root.layoutIndex < 2 ? root.height : implicitHeight
        KitEnvironment.workspaceSegmentsAreTight: root.layoutIndex >= 4
        sourceComponent: root.layoutIndex < 2 ? oneRow : root.layoutIndex < 5 ? twoRows : wrapping
    }

    Component {
        id: oneRow
        Item {
            implicitHeight: 44
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                ViewerTimeGroup { commands: root.commands; viewer: root.viewer }
                ViewerDisplayMenus { commands: root.commands; density: root.density }
                ViewerSignalGroup { commands: root.commands; viewer: root.viewer; density: root.density }
                ViewerToolGroups { commands: root.commands }
            }
            ViewerTrailingGroup {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                commands: root.commands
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
                    ViewerTimeGroup { commands: root.commands; viewer: root.viewer }
                    ViewerDisplayMenus { commands: root.commands; density: root.density }
                }
                ViewerTrailingGroup { id: trailing; anchors.right: parent.right; commands: root.commands; density: root.density }
            }
            Row {
                spacing: 6
                ViewerSignalGroup { commands: root.commands; viewer: root.viewer; density: root.density }
                ViewerToolGroups { commands: root.commands }
            }
        }
    }
    Component {
        id: wrapping
        Flow {
            width: content.width
            spacing: 6
            ViewerTimeGroup { commands: root.commands; viewer: root.viewer }
            ViewerDisplayMenus { commands: root.commands; density: 2 }
            ViewerTrailingGroup { commands: root.commands; density: 2 }
            ViewerSignalGroup { commands: root.commands; viewer: root.viewer; density: 2 }
            ViewerSegmentRow { commands: root.commands; entries: root.commands.modeSegments }
            ViewerSegmentRow { commands: root.commands; entries: root.commands.zoomSegments }
            ViewerSegmentRow { commands: root.commands; entries: root.commands.recordingToolSegments }
        }
    }

    Rectangle {
        objectName: "ViewerToolbarRule"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: KitPalette.isDark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
    }
}
