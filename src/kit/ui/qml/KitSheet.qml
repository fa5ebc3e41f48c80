import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Nevoscan.Kit

// A workspace sheet: a modal, centred Popup whose content gets exactly the frame of `sheetSize` (a
// size class name such as "large", or { width, height }) shrunk to the recorded workspace window
// (KitMetrics.workspaceWindowSize). The content stands outside the workspace panels
// (usesWorkspacePanels false) unless it sets it again. A sheet that can't be swiped away keeps
// `dismissable` false (only its own buttons close it). Opened from the workspace's panels (where
// KitEnvironment.usesWorkspacePanels reads true), it looks like a workspace panel: the sheet
// ground and list rows of at least 37 points (`minimumRowHeight`, for the lists inside); the accent,
// the workspace's text colours and the 12-point corners hold for every sheet here.
Popup {
    id: sheet
    property var sheetSize: "large"
    property bool dismissable: false
    default property alias content: frame.data
    // Where the sheet is declared: opened from the workspace's panels.
    readonly property bool isDense: KitEnvironment.usesWorkspacePanels
    readonly property real minimumRowHeight: isDense ? 37 : 0
    readonly property size frameSize: KitMetrics.sheetFrameIn(sheetSize,
                                                                       KitMetrics.workspaceWindowSize.width,
                                                                       KitMetrics.workspaceWindowSize.height)

    // "WorkspaceClosePanels" closes every open sheet.
    Connections {
        target: KitPanelBus
        function onClosePanels() { sheet.close() }
    }

    modal: true
    focus: true
    padding: 0
    closePolicy: dismissable ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: frameSize.width
    height: frameSize.height

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, KitPalette.isDark ? 0.45 : 0.22) }

    background: Rectangle {
        objectName: "WorkspaceSheetGround"
        radius: 12
        color: sheet.isDense ? KitPalette.workspaceBarBackground : KitPalette.workspacePageBackground
        border.width: 1
        border.color: KitPalette.workspaceControlLine
    }

    contentItem: Item {
        id: frame
        objectName: "WorkspaceSheetFrame"
        implicitWidth: sheet.frameSize.width
        implicitHeight: sheet.frameSize.height
        clip: true
        KitEnvironment.usesWorkspacePanels: false
    }
}
