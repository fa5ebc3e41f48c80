import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Workspace

// The waveform viewer of one workspace tab (a recording, a selection, or one side of a
// comparison): the toolbar and time strip, the uncalibrated-units notice, the trace area and the
// recording timeline, over the tab's view-model. The keys Space, the arrows, Page Up/Down,
// Home/End and Escape reach the viewer through this focus scope while nothing modal is up; they
// are never window-wide shortcuts, so text fields keep their keys.
FocusScope {
    id: page

    property WorkspaceWindowModel workspace: null
    property string tabKey: ""
    property string compareSide: ""
    property var palette: KitPalette
    readonly property alias viewer: model
    // The layer over the traces and the side panel host (the plug-in points below).
    readonly property alias traceOverlays: traceArea.overlays
    readonly property alias sidePanelHost: sidePanelHost
    readonly property alias sheetHost: sheetHost
    readonly property AnnotationActionsModel annotationActions: model.annotations.actions

    objectName: "ViewerPage"
    clip: true

    ViewerModel {
        id: model
        workspace: page.workspace
        tabKey: page.tabKey
        compareSide: page.compareSide
        rowsItem: traceArea.rowsItem
        tabWidth: page.width
    }

    // A page or tab the viewer asks the window for (see ViewerCommands.pageRequested), and
    // printing the view.
    signal pageRequested(var request)
    signal printRequested()
    onPageRequested: (request) => model.openRequestedPage(request)
    onPrintRequested: model.printCurrentView()
    Connections {
        target: model.commands
        function onPageRequested(request) { page.pageRequested(request) }
        function onPrintRequested() { page.printRequested() }
    }

    // The window's menu bar reaches the viewer in front: this one while it is shown, in a
    // comparison only while it is the active pane. The menu's Actions own the modifier keys.
    readonly property bool inFront: page.visible && (!model.isComparePane || model.isActiveComparePane)
    onInFrontChanged: page.publishFront()
    function publishFront() {
        if (page.started && page.workspace && typeof page.workspace.publishMenuViewer === "function")
            page.workspace.publishMenuViewer(model.commands, page.inFront)
    }

    // Appearing marks the recording opened, an edit of the library: not inside the bindings
    // that build the page.
    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    // qmllint disable type
    Component.onCompleted: Qt.callLater(page.start)
    // qmllint enable type
    // True once the screen appeared with its stored settings.
    property bool started: false
    function start() {
        model.appear()
        page.started = true
        page.publishFront()
        page.takeKeys()
    }
    Component.onDestruction: {
        if (page.workspace && typeof page.workspace.publishMenuViewer === "function")
            page.workspace.publishMenuViewer(model.commands, false)
        model.disappear()
    }

    // The keys come back to the viewer when the last modal closes, unless a text field has them.
    function takeKeys() {
        if (!model.keyboardActive) return
        const item = Window.activeFocusItem
        if (item && item !== page && item.hasOwnProperty("cursorPosition")) return
        page.forceActiveFocus()
    }
    Connections {
        target: model
        function onKeyboardRequestTokenChanged() { page.takeKeys() }
    }
    // A text field that ends editing (its focus goes to something that takes no text) gives the
    // keys back to the traces, a turn later.
    property Item lastFocusItem: null
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const now = page.Window.activeFocusItem
            const was = page.lastFocusItem
            page.lastFocusItem = now
            if (!page.visible || !was || !was.hasOwnProperty("cursorPosition")) return
            if (now && now.hasOwnProperty("cursorPosition")) return
            // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
            // qmllint disable type
            Qt.callLater(page.takeKeys)
            // qmllint enable type
        }
    }

    Keys.onPressed: (event) => {
        if (!model.keyboardActive) return
        const plain = (event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) === 0
        if (!plain) return
        switch (event.key) {
        case Qt.Key_Space: model.paging.toggleAutoPaging(); break
        case Qt.Key_Left: model.paging.stepBackward(); break
        case Qt.Key_Right: model.paging.stepForward(); break
        case Qt.Key_PageUp: model.paging.pageBackward(); break
        case Qt.Key_PageDown: model.paging.pageForward(); break
        case Qt.Key_Home: model.paging.jumpToStart(); break
        case Qt.Key_End: model.paging.jumpToEnd(); break
        case Qt.Key_Escape:
            if (!model.annotations.isAnnotating && !model.tools.isZoomAreaArmed) return
            model.handleEscape()
            break
        default: return
        }
        event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: page.palette.workspacePageBackground
    }

    // A click anywhere makes this side the active one of a comparison.
    TapHandler {
        enabled: model.isComparePane
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        gesturePolicy: TapHandler.DragThreshold
        onPressedChanged: if (pressed) { model.activateComparePane(); page.forceActiveFocus() }
    }

    Column {
        id: column
        anchors.fill: parent
        spacing: 0

        Item {
            id: toolbarBlock
            objectName: "ViewerWorkspaceToolbar"
            width: column.width
            height: model.controlsVisible ? toolbarLoader.height : 0
            visible: model.controlsVisible
            clip: true
            Accessible.role: Accessible.ToolBar
            Accessible.name: "ViewerWorkspaceToolbar"
            Rectangle {
                anchors.fill: parent
                color: page.palette.toolbarGround
            }
            Loader {
                id: toolbarLoader
                width: parent.width
                height: status === Loader.Ready ? Math.max((item as Item).implicitHeight, 0) : 0
                source: "toolbar/ViewerToolbar.qml"
                onLoaded: {
                    item.viewer = model
                }
            }
            // Only showing or hiding the controls animates; the toolbar settling its own height
            // as it loads takes its height at once, so the rows below are laid out once.
            readonly property bool shown: model.controlsVisible
            property bool toggling: false
            onShownChanged: {
                if (!page.started) return
                toggling = true
                toggleEnd.restart()
            }
            Timer {
                id: toggleEnd
                interval: 200
                onTriggered: toolbarBlock.toggling = false
            }
            Behavior on height {
                enabled: toolbarBlock.toggling
                NumberAnimation { duration: 180; easing.type: Easing.InOutQuad }
            }
        }

        // The drawing tools under the toolbar while drawing mode is on.
        ViewerDrawingBar {
            width: column.width
            visible: model.tools.drawingOn
            height: visible ? 38 : 0
            tools: model.tools
            onDone: model.tools.toggleDrawingMode()
        }

        ViewerTimeStrip {
            width: column.width
            height: model.controlsVisible ? 24 : 0
            visible: model.controlsVisible
            viewer: model
            palette: page.palette
        }

        Rectangle {
            id: notice
            objectName: "ViewerUncalibratedUnitsNotice"
            property bool hidden: false
            width: column.width
            height: visible ? noticeText.implicitHeight + 8 : 0
            visible: model.showsUncalibratedNotice && !hidden
            color: page.palette.workspaceGroupedBackground
            Accessible.role: Accessible.Button
            Accessible.name: noticeText.text
            Accessible.description: "Closes this notice"
            Text {
                id: noticeText
                x: 8
                y: 4
                width: parent.width - 16
                text: "Uncalibrated channels show shape only; each is auto-fit. Original units appear beside labels. Shared µV ruler unavailable."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: page.palette.workspaceSecondaryText
            }
            TapHandler { onTapped: notice.hidden = true }
            Timer {
                running: notice.visible
                interval: 6000
                onTriggered: notice.hidden = true
            }
        }

        Item {
            id: body
            width: column.width
            height: column.height - y - (bottomBar.visible ? bottomBar.height : 0)

            ViewerTraceArea {
                id: traceArea
                width: body.width - sidePanelHost.width
                height: body.height
                viewer: model
                palette: page.palette
            }

            // ==== Plug-in point: side panels ====
            // Panels beside the rows (inspector, annotation list, electrode map) go inside this
            // row, right of the traces and between the time strip and the timeline; each sets
            // its width and `height: parent.height`. Only visible panels take room, and the
            // traces narrow by what they take.
            Row {
                id: sidePanelHost
                objectName: "viewerSidePanelHost"
                anchors.right: parent.right
                height: parent.height
                readonly property var viewer: model
                readonly property var palette: page.palette
                ViewerInspector {
                    visible: !model.isComparePane && page.workspace !== null
                             && model.display.inspectorShownAt(page.width, page.workspace.isInspectorVisible)
                    width: visible ? model.display.inspectorWidthAt(page.width, model.display.inspectorWide) : 0
                    height: parent.height
                    viewer: model
                    annotationsPage: Component { AnnotationListPanel { viewer: model } }
                    onTabChosen: (name) => tab = name
                    onToggleWidth: model.display.inspectorWide = !model.display.inspectorWide
                    onOpenModuleRow: (module) => analysisModule = module
                    onAnalysisBack: analysisModule = ""
                    onRunModuleOnSelection: (module) => page.pageRequested({ kind: "module", module: module, traceIds: model.selectedTraceIds })
                    onOpenExport: model.setModalFlag("showExport", true)
                }
            }
            // ==== end of the plug-in point ====
        }

        Rectangle {
            id: bottomBar
            objectName: "ViewerBottomBar"
            width: column.width
            height: visible ? sliderRow.height + timeline.implicitHeight + 14 : 0
            visible: model.controlsVisible
            color: page.palette.toolbarGround
            Rectangle {
                width: parent.width
                height: 1
                color: page.palette.line
            }
            // The window start as a slider beside the recording's length; a drag moves the
            // window at the timeline's rate, letting go always lands it.
            Row {
                id: sliderRow
                x: 12
                y: 5
                width: parent.width - 24
                height: 22
                spacing: 8
                Slider {
                    id: startSlider
                    objectName: "ViewerTimelineSlider"
                    width: sliderRow.width - durationLabel.width - sliderRow.spacing
                    height: parent.height
                    from: 0
                    to: Math.max(model.paging.latestWindowStart, 0)
                    value: model.paging.windowStart
                    enabled: to > 0
                    Accessible.name: "Window start"
                    onMoved: model.paging.sliderMoved(value)
                    onPressedChanged: if (!pressed) model.paging.sliderReleased(value)
                }
                Text {
                    id: durationLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.paging.durationText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: page.palette.workspaceSecondaryText
                }
            }
            ViewerTimelineBar {
                id: timeline
                x: 12
                y: sliderRow.y + sliderRow.height + 4
                width: parent.width - 24
                viewer: model
                palette: page.palette
                accent: page.palette.workspaceAccentColor
            }
        }
    }

    // ==== Plug-in point: sheets and popups ====
    // The screen's sheets, popovers and dialogs go inside this item, which fills the page
    // above everything else; it takes no input itself. While one is up the panel calls
    // `viewer.setModalFlag(name, true)` so the viewer's keys and commands stand aside.
    Item {
        id: sheetHost
        objectName: "viewerSheetHost"
        anchors.fill: parent
        z: 100
        readonly property var viewer: model
        readonly property var palette: page.palette
        ViewerPanelSheets {
            anchors.fill: parent
            viewer: model
            annotationsPanel: Component { AnnotationListPanel { viewer: model } }
        }
        // The selected rows, enlarged, while the viewer's flag is up; closing it clears the flag.
        ViewerSelectedRowsSheet {
            id: selectedRows
            viewer: model
            property int revision: 0
            Connections {
                target: model
                function onModesChanged() { selectedRows.revision++ }
            }
            // Reads the revision so that the flag is read again when the modes change (compiled ahead,
            // a `void` read would be dropped and the binding never re-evaluated).
            visible: selectedRows.revision >= 0 && model.modalFlag("showSelectedTraceViewer")
            onClosed: if (model.modalFlag("showSelectedTraceViewer")) model.setModalFlag("showSelectedTraceViewer", false)
        }
    }
    // ==== end of the plug-in point ====

    // The annotation actions, quick-annotation gestures and draft, and the editor sheet.
    ViewerAnnotations { id: annotationPieces; page: page }
}
