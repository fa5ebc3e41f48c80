import QtQuick
import Nevoscan.Workspace 1.0

// The viewer content of a recording, selection or comparison tab: one viewer, or the two sides
// of a comparison next to each other. A new tab key builds the viewers anew.
Item {
    id: content

    property var app: null
    property var workspace: null
    property string tabKey: ""
    property bool active: true
    readonly property bool isComparison: tabKey.split(":")[0] === "compare"

    objectName: "ViewerTabContent"

    Loader {
        id: single
        anchors.fill: parent
        active: content.active && !content.isComparison && content.tabKey !== ""
        sourceComponent: Component {
            ViewerPage {
                app: content.app
                workspace: content.workspace
                tabKey: content.tabKey
                focus: true
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: content.active && content.isComparison
        sourceComponent: Component {
            Row {
                ViewerPage {
                    objectName: "ViewerCompareLeft"
                    width: (parent.width - 1) / 2
                    height: parent.height
                    app: content.app
                    workspace: content.workspace
                    compareSide: "left"
                    tabKey: content.tabKey
                }
                Rectangle {
                    width: 1
                    height: parent.height
                    color: WorkspacePalette.line
                }
                ViewerPage {
                    objectName: "ViewerCompareRight"
                    width: (parent.width - 1) / 2
                    height: parent.height
                    app: content.app
                    workspace: content.workspace
                    compareSide: "right"
                    tabKey: content.tabKey
                }
            }
        }
    }
}
