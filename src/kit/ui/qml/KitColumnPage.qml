import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The frame of a page in a column of the wide layout: a header with the way back (a pushed
// page's back title, or the enclosing column's `workspaceColumnBack`), the title with its info
// mark (the page's own `info` first, then the notes its content hands up, repeated texts dropped),
// a one-line detail, the page's actions and, at the root of a presented stack or outside one, a
// close button ("WorkspaceColumnPageClose"). Both the back title and the close button dismiss.
Rectangle {
    id: page
    property string title: ""
    property var detail: undefined
    property var info: undefined
    property var backTitle: undefined
    readonly property var contentNotes: body.KitInfoHost.notes
    // Presented in a sheet or pushed in a navigation stack; a stack tells its pages.
    property bool presented: false
    readonly property bool isPresented: presented || place === "pushed" || stackIsPresented
    property string place: ""
    default property alias content: body.data
    property alias actions: actionRow.data
    readonly property bool hidesNavigationBar: true
    signal dismissed()

    readonly property var stackInfo: placeReader.stackOf(page)
    readonly property bool stackIsPresented: stackInfo !== null && stackInfo.stack.isPresented === true
    readonly property var columnBack: {
        for (let p = page.parent; p; p = p.parent) if (p.workspaceColumnBack) return p.workspaceColumnBack;
        return null;
    }
    readonly property var chrome: KitRules.columnPageChrome(isPresented, place,
                                                                     backTitle !== undefined && backTitle !== null,
                                                                     columnBack !== null)
    readonly property var markNotes: KitRules.distinctNotes("page", info === undefined || info === null ? "" : info,
                                                                     contentNotes)

    function dismiss() {
        const found = placeReader.stackOf(page);
        if (found && place === "pushed") found.stack.pop();
        else if (found && typeof found.stack.dismiss === "function") found.stack.dismiss();
        dismissed();
    }

    color: KitPalette.panelGround

    NavigationPlaceReader {
        id: placeReader
        page: page
        onPlaceChanged: function(place) { page.place = place; }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            objectName: "WorkspaceColumnPageHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 10
            spacing: 10
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                KitColumnBackButton {
                    visible: page.chrome.back !== "none"
                    title: page.chrome.back === "dismiss" ? page.backTitle
                           : page.chrome.back === "columnBack" ? page.columnBack.title : ""
                    onClicked: {
                        if (page.chrome.back === "dismiss") page.dismiss();
                        else if (page.columnBack) page.columnBack.action();
                    }
                }
                RowLayout {
                    spacing: 6
                    Text {
                        objectName: "WorkspaceColumnPageTitle"
                        text: page.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pointSize: KitMetrics.pointSize(16)
                        font.bold: true
                        color: KitPalette.text
                        Accessible.role: Accessible.Heading
                    }
                    KitInfoMark {
                        title: page.title
                        notes: page.markNotes
                        tint: KitPalette.mutedText
                        size: 13
                        textSize: 16
                    }
                }
                Text {
                    visible: page.detail !== undefined && page.detail !== null && page.detail.length > 0
                    text: visible ? page.detail : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.platformSecondary
                    Layout.fillWidth: true
                }
            }
            Item { Layout.minimumWidth: 12; implicitWidth: 12 }
            RowLayout { id: actionRow; spacing: 8 }
            KitPanelCloseButton {
                visible: page.chrome.showsClose
                identifier: "WorkspaceColumnPageClose"
                onClicked: page.dismiss()
            }
        }
        Item {
            id: body
            objectName: "WorkspaceColumnPageContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            KitInfoHost.collects: true
        }
    }
}
