import QtQuick
import QtQuick.Controls
import Nevoscan.Viewer

// The annotation pieces of one viewer page, placed into the page's plug-in points: the gestures
// that make quick-annotation drafts (a secondary click, and a click or sideways drag while
// annotating) for the screen's annotation actions, the draft layer over the traces and the
// annotation editor in the page's sheet host.
Item {
    id: pieces

    property var page: null
    readonly property var viewer: page ? page.viewer : null
    // The screen's one actions model, which the annotation list shares.
    readonly property AnnotationActionsModel screenActions: viewer ? viewer.annotations.actions : null
    readonly property real labelWidth: 104

    visible: false

    Connections {
        target: pieces.viewer ? pieces.viewer.annotations : null
        function onNewAnnotationRequested() { pieces.screenActions.addAnnotationAtRedLine() }
    }
    // Gestures and the draft over the plot.
    ViewerAnnotationInput {
        parent: pieces.page ? pieces.page.traceOverlays : null
        anchors.fill: parent
        viewer: pieces.viewer
        labelWidth: pieces.labelWidth
    }

    // While annotating: the banner centred over the plot, 8 points below its top.
    ViewerAnnotateHint {
        parent: pieces.page ? pieces.page.traceOverlays : null
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        y: 8
        z: 1
        visible: pieces.screenActions ? pieces.screenActions.annotateHintShown : false
        text: pieces.screenActions ? pieces.screenActions.annotateHintText : ""
        onShowList: if (pieces.viewer) pieces.viewer.annotations.openAnnotationsPanel()
        onDone: if (pieces.viewer) pieces.viewer.annotations.isAnnotating = false
    }

    // The editor as a sheet over the page while it is open.
    Popup {
        id: editorSheet
        objectName: "AnnotationEditorSheet"
        parent: pieces.page ? pieces.page.sheetHost : null
        anchors.centerIn: parent
        width: Math.min(560, parent ? parent.width - 40 : 560)
        height: Math.min(500, parent ? parent.height - 40 : 500)
        modal: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        visible: pieces.screenActions ? pieces.screenActions.editor.isOpen : false
        onVisibleChanged: if (pieces.viewer) pieces.viewer.setModalFlag("hasAnnotationEditor", visible)
        onClosed: if (pieces.screenActions) pieces.screenActions.editor.close()
        // Made only while open: the panel's text field takes the keys as it appears.
        contentItem: Loader {
            active: pieces.screenActions ? pieces.screenActions.editor.isOpen : false
            // Inside a workspace tab the editor is a workspace panel; elsewhere its sheet layout.
            sourceComponent: pieces.viewer && pieces.viewer.isWorkspaceTab === false ? editorSheetLayout
                                                                                     : editorPanelLayout
        }
    }
    Component {
        id: editorPanelLayout
        AnnotationEditorPanel { editor: pieces.screenActions.editor }
    }
    Component {
        id: editorSheetLayout
        AnnotationEditorSheet { editor: pieces.screenActions.editor }
    }
}
