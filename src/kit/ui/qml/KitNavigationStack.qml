import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// A navigation stack of workspace pages. Inside workspace panels the root page shows no
// navigation bar (panels and column pages draw their own header); elsewhere a plain bar shows
// the top page's title and a back button. With `path` set the stack follows it: each element is
// turned into a page by `pageFor(element)` (a Component or URL); pushing and popping write the
// path back through `pathEdited`.
Item {
    id: nav
    property Component root: null
    property var path: undefined
    property var pageFor: null
    property bool isPresented: false
    readonly property alias depth: stack.depth
    readonly property alias stack: stack
    signal pathEdited(var path)
    signal dismissRequested()

    readonly property Item topPage: stack.currentItem
    readonly property bool showsBar: topPage !== null
        && !(stack.depth === 1 && KitEnvironment.usesWorkspacePanels)
        // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
        // qmllint disable type
        && !(topPage.hidesNavigationBar === true)
        // qmllint enable type

    function push(element) {
        // A function handed in as a property value: qmllint cannot tell that it is one.
        // qmllint disable type
        if (path === undefined) { stack.push(pageFor(element)); return; }
        // qmllint enable type
        const next = path.slice();
        next.push(element);
        pathEdited(next);
    }
    function pop() {
        if (path === undefined) { if (stack.depth > 1) stack.pop(); return; }
        if (path.length > 0) pathEdited(path.slice(0, path.length - 1));
    }
    function dismiss() { dismissRequested(); }
    property bool syncing: false
    function syncPath() {
        if (path === undefined || !pageFor || syncing) return;
        syncing = true;
        while (stack.depth - 1 > path.length) stack.pop(StackView.Immediate);
        for (let i = stack.depth - 1; i < path.length; ++i) stack.push(pageFor(path[i]), {}, StackView.Immediate);
        syncing = false;
    }
    onPathChanged: syncPath()

    Rectangle {
        id: bar
        objectName: "WorkspaceNavigationBar"
        visible: nav.showsBar
        width: nav.width
        height: visible ? 44 : 0
        color: KitPalette.panelHeaderGround
        KitColumnBackButton {
            visible: stack.depth > 1
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            objectName: "WorkspaceNavigationBack"
            title: "Back"
            onClicked: nav.pop()
        }
        Text {
            anchors.centerIn: parent
            // Read through the item that holds it (a parent or a loader): its own properties are out of qmllint's sight.
            // qmllint disable type
            text: nav.topPage && nav.topPage.title !== undefined ? nav.topPage.title : ""
            // qmllint enable type
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(15)
            font.weight: Font.DemiBold
            color: KitPalette.text
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitPalette.line }
    }
    StackView {
        id: stack
        objectName: "WorkspaceNavigationStackView"
        property bool isPresented: nav.isPresented
        function dismiss() { nav.dismiss(); }
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        initialItem: nav.root
        Component.onCompleted: nav.syncPath()
        onDepthChanged: {
            // A page popped by its own back button shortens a bound path.
            if (!nav.syncing && nav.path !== undefined && depth - 1 < nav.path.length)
                nav.pathEdited(nav.path.slice(0, depth - 1));
        }
    }
}
